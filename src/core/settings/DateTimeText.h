#pragma once

#include <QDateTime>
#include <QString>

// Date and time as the settings keep them ("Version Check"): the locale's short date
// and long time, always with a four-digit year and without a time zone, so that the
// text reads back to the same moment.
QString DateTimeToStr(const QDateTime& when);

// The moment DateTimeToStr wrote; an invalid QDateTime when text is not such a text.
QDateTime StrToDateTime(const QString& text);
