#include "platform/RemovableDrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>

// Reading the mount table and sysfs is plain text and folder work, so it is built on
// every system; only Linux feeds it the real tables.

namespace {

QByteArray readSmallFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(256).trimmed();
}

// mountinfo writes blanks, tabs, newlines and backslashes in paths as \ooo.
QString unescapeMountPath(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QString::fromUtf8(out);
}

// "major:minor" of every block device of the tree, to its folder there.
QHash<QByteArray, QString> devicesByNumber(const QString& sysBlockRoot)
{
    QHash<QByteArray, QString> devices;
    const QDir root(sysBlockRoot);
    const QStringList names = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString& name : names) {
        const QString folder = root.filePath(name);
        const QByteArray number = readSmallFile(folder + QStringLiteral("/dev"));
        if (!number.isEmpty())
            devices.insert(number, folder);
    }
    return devices;
}

// A partition's own folder says nothing about removability; its disk, the folder
// above it in the resolved sysfs path, does.
bool isRemovableOrUsb(const QString& deviceFolder)
{
    const QString resolved = QFileInfo(deviceFolder).canonicalFilePath();
    if (resolved.isEmpty())
        return false;
    if (resolved.contains(QStringLiteral("/usb")))
        return true;
    QString disk = resolved;
    if (QFileInfo::exists(resolved + QStringLiteral("/partition")))
        disk = QFileInfo(resolved).path();
    return readSmallFile(disk + QStringLiteral("/removable")) == "1";
}

} // namespace

QString firstRemovableMount(const QByteArray& mountInfo, const QString& sysBlockRoot)
{
    const QStringList mounts = removableMounts(mountInfo, sysBlockRoot);
    return mounts.isEmpty() ? QStringLiteral("-") : mounts.first();
}

QStringList removableMounts(const QByteArray& mountInfo, const QString& sysBlockRoot)
{
    QStringList mounts;
    const QHash<QByteArray, QString> devices = devicesByNumber(sysBlockRoot);
    const QList<QByteArray> lines = mountInfo.split('\n');
    for (const QByteArray& line : lines) {
        // id parent major:minor root mount-point options [optional...] - type source ...
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 5)
            continue;
        const auto device = devices.constFind(fields[2]);
        if (device == devices.constEnd())
            continue;
        if (isRemovableOrUsb(*device))
            mounts.append(unescapeMountPath(fields[4]));
    }
    return mounts;
}
