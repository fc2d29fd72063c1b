/*
 * Routes the drive lookups either to an installed test source, held in a function-local static, or
 * to the system's own lookup. setDiskDrivesSource swaps that source, and an empty function means
 * none is installed.
 */
#include "platform/RemovableDrives.h"

namespace {
std::function<QString()>& source()
{
    static std::function<QString()> s;
    return s;
}
} // namespace

// Defined once per system in removabledrives_<system>.cpp.
QString systemDiskDrives();
QStringList systemRemovableDrives();

QString GetDiskDrives()
{
    return source() ? source()() : systemDiskDrives();
}

QStringList GetRemovableDrives()
{
    if (!source())
        return systemRemovableDrives();
    const QString drive = source()();
    // The source answers in GetDiskDrives' form, so its "-" becomes an empty list.
    return drive == QLatin1String("-") ? QStringList() : QStringList{drive};
}

void setDiskDrivesSource(std::function<QString()> s)
{
    source() = std::move(s);
}
