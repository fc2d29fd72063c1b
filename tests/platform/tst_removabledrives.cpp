/*
 * Builds a made-up sysfs once for the whole test case: four disks, each with a device number, a
 * removable flag and partitions, all linked from class/block. Mount tables in the
 * /proc/self/mountinfo line format are then passed to firstRemovableMount and removableMounts
 * along with that block root. The rows show which mounts count: a partition whose disk is
 * removable or sits on a USB path does, a disk that is neither does not, and a number absent from
 * sysfs never does. The result "-" means no mount counted.
 */
#include "platform/RemovableDrives.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// A made-up sysfs: /sys/devices holds the real device folders, /sys/class/block links
// to them, as on a running system.
class TstRemovableDrives : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_sys;

    // The folder of links the functions under test are given to find devices.
    QString blockRoot() const { return m_sys.path() + QStringLiteral("/class/block"); }

    void write(const QString& file, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text + '\n');
    }

    // A disk below devicePath with its number and removable flag, and its partitions.
    void addDisk(const QString& devicePath, const QString& name, int major, int minor,
                 bool removable, int partitions)
    {
        const QString disk = m_sys.path() + "/devices/" + devicePath + "/block/" + name;
        // The dev file holds "major:minor", for example "8:16" for sdb.
        write(disk + "/dev", QByteArray::number(major) + ':' + QByteArray::number(minor));
        write(disk + "/removable", removable ? "1" : "0");
        QDir().mkpath(blockRoot());
        // The class/block entry is a link to the real device folder, as on a running system.
        QVERIFY(QFile::link(disk, blockRoot() + '/' + name));
        for (int p = 1; p <= partitions; ++p) {
            const QString part = disk + '/' + name + QString::number(p);
            // Partition p takes minor + p, so sdb's one partition is 8:17, sdc's is 8:33 and sdd's
            // is 8:49.
            write(part + "/dev", QByteArray::number(major) + ':' + QByteArray::number(minor + p));
            write(part + "/partition", QByteArray::number(p));
            QVERIFY(QFile::link(part, blockRoot() + '/' + name + QString::number(p)));
        }
    }

    static QByteArray mountLine(int id, const char* number, const char* folder, const char* type)
    {
        // Fields: mount id, parent id, device number, root, mount point, options, an optional tag,
        // "-", file system type, source, super options.
        return QByteArray::number(id) + " 1 " + number + " / " + folder +
               " rw,nosuid,relatime shared:" + QByteArray::number(id) + " - " + type +
               " /dev/x rw\n";
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_sys.isValid());
        // sda is neither removable nor on USB, so its partitions 8:1 and 8:2 never count.
        addDisk("pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0", "sda", 8, 0, false, 2);
        addDisk("pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/host6/target6:0:0/6:0:0:0", "sdb", 8, 16,
                true, 1);
        // A card reader wired inside the machine: removable, not on USB.
        addDisk("pci0000:00/0000:00:17.0/ata2/host1/target1:0:0/1:0:0:0", "sdc", 8, 32, true, 1);
        // A USB hard disk: not removable media, but on USB.
        addDisk("pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host7/target7:0:0/7:0:0:0", "sdd", 8, 48,
                false, 1);
    }

    void firstRemovableMount_data()
    {
        QTest::addColumn<QByteArray>("mountInfo");
        QTest::addColumn<QString>("expected");

        const QByteArray system = mountLine(22, "8:2", "/", "ext4") +
                                  mountLine(23, "0:22", "/proc", "proc") +
                                  mountLine(24, "8:1", "/boot/efi", "vfat");
        // "\040" is how mountinfo writes a space; the expected mount point has it decoded.
        const QByteArray stick = mountLine(40, "8:17", "/media/op/LOGGER\\040STICK", "vfat");
        const QByteArray reader = mountLine(41, "8:33", "/media/op/CARD", "vfat");
        const QByteArray usbDisk = mountLine(42, "8:49", "/media/op/BACKUP", "ext4");

        QTest::newRow("none") << system << "-";
        QTest::newRow("empty table") << QByteArray() << "-";
        QTest::newRow("one stick") << system + stick << "/media/op/LOGGER STICK";
        // The first counting mount in table order wins, whatever the device.
        QTest::newRow("card reader before the stick")
            << system + reader + stick << "/media/op/CARD";
        QTest::newRow("stick before the card reader")
            << system + stick + reader << "/media/op/LOGGER STICK";
        // sdd is not removable but sits on a USB path, so its partition counts.
        QTest::newRow("partition of a USB disk") << system + usbDisk << "/media/op/BACKUP";
        QTest::newRow("device missing from sysfs")
            << system + mountLine(50, "9:1", "/media/op/GONE", "vfat") << "-";
        QTest::newRow("short and blank lines")
            << "\n12 1\n" + system + "\n" + stick << "/media/op/LOGGER STICK";
    }

    void firstRemovableMount()
    {
        QFETCH(QByteArray, mountInfo);
        QFETCH(QString, expected);
        QCOMPARE(::firstRemovableMount(mountInfo, blockRoot()), expected);
    }

    void everyRemovableMount()
    {
        const QByteArray table = mountLine(22, "8:2", "/", "ext4") +
                                 mountLine(41, "8:33", "/media/op/CARD", "vfat") +
                                 mountLine(42, "8:49", "/media/op/BACKUP", "ext4") +
                                 mountLine(40, "8:17", "/media/op/STICK", "vfat");
        QCOMPARE(::removableMounts(table, blockRoot()),
                 (QStringList{"/media/op/CARD", "/media/op/BACKUP", "/media/op/STICK"}));
        // Only system mounts give an empty list, not "-".
        QCOMPARE(::removableMounts(mountLine(22, "8:2", "/", "ext4"), blockRoot()), QStringList());
    }

    void missingSysfsGivesNone()
    {
        // A block root that does not exist gives "-" rather than an error.
        QCOMPARE(::firstRemovableMount(mountLine(40, "8:17", "/media/op/STICK", "vfat"),
                                       m_sys.path() + "/nothing-here"),
                 QStringLiteral("-"));
    }

    void installedSourceAnswers()
    {
        setDiskDrivesSource([] { return QStringLiteral("/media/op/STICK"); });
        QCOMPARE(GetDiskDrives(), QStringLiteral("/media/op/STICK"));
        setDiskDrivesSource({});
        // Once the source is cleared, the answer comes from the real machine, so only that it is
        // not empty is checked.
        const QString system = GetDiskDrives();
        QVERIFY(!system.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstRemovableDrives)
#include "tst_removabledrives.moc"
