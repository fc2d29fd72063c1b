#include "platform/UsbWatcher.h"

#include <QFile>
#include <QtTest>

// The kernel's device events, made on demand: writing an action to a device's uevent
// file makes the kernel announce that device again with the action written. The
// loopback device belongs to the machine's (or container's) own network namespace, so
// only this namespace hears about it, and nothing changes on the device.
namespace {

const QString kLoopbackUevent = QStringLiteral("/sys/class/net/lo/uevent");

struct Counts
{
    int insertions = 0;
    int removals = 0;
};

void countInto(TUsbClass& watcher, Counts& counts)
{
    watcher.setOnUsbInsertion([&counts](TUsbClass*) { ++counts.insertions; });
    watcher.setOnUsbRemoval([&counts](TUsbClass*) { ++counts.removals; });
}

UsbDeviceFilter kernelFilter(const QString& subsystem, const QString& devtype = {})
{
    UsbDeviceFilter filter;
    filter.source = QStringLiteral("kernel");
    filter.subsystem = subsystem;
    filter.devtype = devtype;
    return filter;
}

bool announce(const QByteArray& action)
{
    QFile uevent(kLoopbackUevent);
    return uevent.open(QIODevice::WriteOnly) && uevent.write(action) == action.size();
}

// The kernel has queued its message on every listening socket by the time the write
// returns; a few turns of the event loop let the socket notifiers deliver it.
void deliver()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

// Under CI the kernel side must be tested; elsewhere a machine without netlink or a
// writable sysfs skips it.
#define REQUIRE_KERNEL_EVENTS(watcher)                                                             \
    do {                                                                                           \
        QString why;                                                                               \
        if (!kernelEventsAvailable(watcher, &why)) {                                               \
            if (qEnvironmentVariableIsSet("GUSTREL_TEST_PG_REQUIRED"))                             \
                QFAIL(qPrintable(QStringLiteral("kernel device events are needed under CI: ") +    \
                                 why));                                                            \
            QSKIP(qPrintable(why));                                                                \
        }                                                                                          \
    } while (false)

class TstUsbWatcher : public QObject
{
    Q_OBJECT

private:
    static bool kernelEventsAvailable(const TUsbClass& watcher, QString* why)
    {
        if (!watcher.isWatching())
            *why = watcher.notWatchingReason();
        else if (!QFileInfo(kLoopbackUevent).isWritable())
            *why = kLoopbackUevent + QStringLiteral(" cannot be written");
        else
            return true;
        return false;
    }

private slots:
    void deviceBroadcasts_data()
    {
        QTest::addColumn<quint32>("event");
        QTest::addColumn<quint32>("deviceType");
        QTest::addColumn<int>("expected"); // -1 none, 0 arrival, 1 removal
        QTest::newRow("arrival of an interface") << 0x8000u << 5u << 0;
        QTest::newRow("removal complete of an interface") << 0x8004u << 5u << 1;
        QTest::newRow("arrival of a volume") << 0x8000u << 2u << -1;
        QTest::newRow("removal of a port") << 0x8004u << 3u << -1;
        QTest::newRow("query remove") << 0x8001u << 5u << -1;
        QTest::newRow("remove pending") << 0x8003u << 5u << -1;
        QTest::newRow("nodes changed") << 0x0007u << 5u << -1;
    }

    void deviceBroadcasts()
    {
        QFETCH(quint32, event);
        QFETCH(quint32, deviceType);
        QFETCH(int, expected);
        const auto change = deviceBroadcastChange(event, deviceType);
        QCOMPARE(change.has_value(), expected >= 0);
        if (change)
            QCOMPARE(int(*change), expected);
    }

    void udevActions_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<int>("expected"); // -1 none, 0 arrival, 1 removal
        QTest::newRow("add") << QByteArray("add") << 0;
        QTest::newRow("remove") << QByteArray("remove") << 1;
        QTest::newRow("change") << QByteArray("change") << -1;
        QTest::newRow("bind") << QByteArray("bind") << -1;
        QTest::newRow("unbind") << QByteArray("unbind") << -1;
        QTest::newRow("none") << QByteArray() << -1;
    }

    void udevActions()
    {
        QFETCH(QByteArray, action);
        QFETCH(int, expected);
        const auto change = udevActionChange(action);
        QCOMPARE(change.has_value(), expected >= 0);
        if (change)
            QCOMPARE(int(*change), expected);
    }

    void injectedChangesReachTheirHandler()
    {
        TUsbClass watcher;
        // Without handlers a change is simply dropped.
        watcher.DeviceChange(TUsbClass::Change::Arrival);
        watcher.DeviceChange(TUsbClass::Change::Removal);

        Counts counts;
        TUsbClass* sender = nullptr;
        countInto(watcher, counts);
        watcher.setOnUsbInsertion([&](TUsbClass* s) {
            sender = s;
            ++counts.insertions;
        });
        watcher.DeviceChange(TUsbClass::Change::Arrival);
        QCOMPARE(counts.insertions, 1);
        QCOMPARE(counts.removals, 0);
        QCOMPARE(sender, &watcher);
        watcher.DeviceChange(TUsbClass::Change::Removal);
        watcher.DeviceChange(TUsbClass::Change::Removal);
        QCOMPARE(counts.insertions, 1);
        QCOMPARE(counts.removals, 2);
    }

    void kernelEvents_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<int>("insertions");
        QTest::addColumn<int>("removals");
        QTest::newRow("add") << QByteArray("add") << 1 << 0;
        QTest::newRow("remove") << QByteArray("remove") << 0 << 1;
        QTest::newRow("change") << QByteArray("change") << 0 << 0;
    }

    // The notifier wiring and the filter against the real kernel: a watcher on the
    // loopback device's subsystem hears the action, one on the USB subsystem (the
    // program's own filter) hears nothing of it.
    void kernelEvents()
    {
        QFETCH(QByteArray, action);
        QFETCH(int, insertions);
        QFETCH(int, removals);

        TUsbClass net(kernelFilter(QStringLiteral("net")));
        TUsbClass usb(kernelFilter(QStringLiteral("usb"), QStringLiteral("usb_device")));
        REQUIRE_KERNEL_EVENTS(net);
        QVERIFY(usb.isWatching());
        Counts netCounts;
        Counts usbCounts;
        countInto(net, netCounts);
        countInto(usb, usbCounts);

        QVERIFY(announce(action));
        deliver();
        QCOMPARE(netCounts.insertions, insertions);
        QCOMPARE(netCounts.removals, removals);
        QCOMPARE(usbCounts.insertions, 0);
        QCOMPARE(usbCounts.removals, 0);

        // Messages keep coming one by one after the first.
        QVERIFY(announce("add"));
        QVERIFY(announce("remove"));
        deliver();
        QCOMPARE(netCounts.insertions, insertions + 1);
        QCOMPARE(netCounts.removals, removals + 1);
        QCOMPARE(usbCounts.insertions + usbCounts.removals, 0);
    }

    // A device type filter that does not match the device keeps it out as well.
    void kernelEventsOfAnotherDeviceType()
    {
        TUsbClass net(kernelFilter(QStringLiteral("net"), QStringLiteral("wlan")));
        REQUIRE_KERNEL_EVENTS(net);
        Counts counts;
        countInto(net, counts);
        QVERIFY(announce("add"));
        deliver();
        QCOMPARE(counts.insertions, 0);
    }

    // The program's own watcher starts on this machine (the kernel's events where no
    // udev daemon runs), or says why it cannot.
    void defaultWatcher()
    {
        TUsbClass watcher;
        QCOMPARE(watcher.isWatching(), watcher.notWatchingReason().isEmpty());
        if (qEnvironmentVariableIsSet("GUSTREL_TEST_PG_REQUIRED"))
            QVERIFY2(watcher.isWatching(), qPrintable(watcher.notWatchingReason()));
    }
};

QTEST_GUILESS_MAIN(TstUsbWatcher)
#include "tst_usbwatcher.moc"
