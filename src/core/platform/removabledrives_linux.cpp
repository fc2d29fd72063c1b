#include "platform/RemovableDrives.h"

#include <QFile>

namespace {

QByteArray mountTable()
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    // A procfs file reports size 0, so it is read to its end rather than by size.
    return table.readAll();
}

const QString kSysBlock = QStringLiteral("/sys/class/block");

} // namespace

QString systemDiskDrives()
{
    return firstRemovableMount(mountTable(), kSysBlock);
}

QStringList systemRemovableDrives()
{
    return removableMounts(mountTable(), kSysBlock);
}
