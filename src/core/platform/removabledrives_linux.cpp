#include "platform/RemovableDrives.h"

#include <QFile>

QString systemDiskDrives()
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return QStringLiteral("-");
    // A procfs file reports size 0, so it is read to its end rather than by size.
    return firstRemovableMount(table.readAll(), QStringLiteral("/sys/class/block"));
}
