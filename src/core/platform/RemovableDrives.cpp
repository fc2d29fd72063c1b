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

QString GetDiskDrives()
{
    return source() ? source()() : systemDiskDrives();
}

void setDiskDrivesSource(std::function<QString()> s)
{
    source() = std::move(s);
}
