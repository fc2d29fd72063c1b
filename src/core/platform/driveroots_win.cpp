/*
 * Windows drives are letters: "e" gives root "E:/" and display name "e:"; the system drive is "C".
 */
#include "platform/DriveRoots.h"

QString systemDrive()
{
    return QStringLiteral("C");
}

QString driveRoot(const QString& drive)
{
    return drive.left(1).toUpper() + QStringLiteral(":/");
}

QString driveDisplayName(const QString& drive)
{
    return drive.left(1).toLower() + QLatin1Char(':');
}
