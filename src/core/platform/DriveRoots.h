#pragma once

#include <QString>

// A "drive" is what the drive lookups return: a letter on Windows, a mount folder on
// Linux.

// The drive standing for drive C, the system drive: "C" on Windows, "/" on Linux.
QString systemDrive();

// The root folder of drive, in Qt's '/' form ("E:/" on Windows, the mount folder on Linux).
QString driveRoot(const QString& drive);

// The drive as the drive chooser shows it ("E:" on Windows, the mount folder on Linux).
QString driveDisplayName(const QString& drive);
