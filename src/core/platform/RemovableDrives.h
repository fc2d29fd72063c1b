#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// The first removable drive, where the logger's USB stick is expected: on Windows its
// upper-case letter, on Linux its mount folder; "-" when there is none. Raises
// EOSError when the system's drive list does not fit the lookup's buffer.
QString GetDiskDrives();

// Every removable drive in the system's order (the first is GetDiskDrives' answer);
// empty when there is none. While a test source is installed, only that source's drive.
QStringList GetRemovableDrives();

// Replaces the lookup behind GetDiskDrives (tests play a drive being present or not);
// an empty function restores the system's own lookup.
void setDiskDrivesSource(std::function<QString()> source);

// The mount folder of the first filesystem in mountInfo (the text of a
// /proc/self/mountinfo table, in its order) whose block device, looked up under
// sysBlockRoot (a /sys/class/block tree), is removable or sits on USB; "-" when none.
QString firstRemovableMount(const QByteArray& mountInfo, const QString& sysBlockRoot);
// The mount folders of all such filesystems, in the table's order.
QStringList removableMounts(const QByteArray& mountInfo, const QString& sysBlockRoot);
