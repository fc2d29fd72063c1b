#pragma once

#include <QDateTime>
#include <QString>

// The date of the last completed update check, kept in the setting "Version Check" as
// text in the locale's short date and long time format.
namespace VersionCheckDate {

// The format the text is written in: the locale's short date, a space, its long time
// without the time zone (local time is meant, and zone names do not read back reliably).
QString format();
QString toText(const QDateTime& when);
// The date and time in text; invalid when text is empty or cannot be read as a date.
QDateTime fromText(const QString& text);

// The stored last check; invalid when none is stored or the text cannot be read.
QDateTime stored();
// Stores when as the last completed check.
void store(const QDateTime& when);
// At start-up: stores the current date and time unless a readable date is stored, so
// a first start does not check until the next calendar day.
void initialise();

} // namespace VersionCheckDate
