#pragma once

#include <QDateTime>

// The date of the last completed update check, kept in the setting "Version Check".
namespace VersionCheckDate {

// The stored last check; invalid when none is stored or its text cannot be read as a
// date and time (after a change of the regional format, say), which counts as none.
QDateTime stored();
// Stores when as the last completed check.
void store(const QDateTime& when);

} // namespace VersionCheckDate
