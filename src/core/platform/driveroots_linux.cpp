/*
 * On Linux a drive already is its mount folder and is returned unchanged.
 */
#include "platform/DriveRoots.h"

QString systemDrive()
{
    return QStringLiteral("/");
}

QString driveRoot(const QString& drive)
{
    return drive;
}

QString driveDisplayName(const QString& drive)
{
    return drive;
}
