#include "platform/UsbWatcher.h"

#include <QFileInfo>
#include <QSocketNotifier>

#include <libudev.h>

namespace {

// Reads the udev monitor when its socket has something, on the watcher's thread, and
// turns each device event that passes the filter into the watcher's device-change step.
class UdevMonitorSource : public QObject
{
public:
    UdevMonitorSource(TUsbClass* watcher, udev* context, udev_monitor* monitor)
        : QObject(watcher)
        , m_watcher(watcher)
        , m_udev(context)
        , m_monitor(monitor)
    {
        m_notifier = new QSocketNotifier(udev_monitor_get_fd(monitor), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &UdevMonitorSource::readEvent);
    }

    ~UdevMonitorSource() override
    {
        delete m_notifier;
        udev_monitor_unref(m_monitor);
        udev_unref(m_udev);
    }

private:
    // One message per wake-up: the notifier fires again while more are waiting. A
    // message the filter rejects (a kernel message of another subsystem) gives no device.
    void readEvent()
    {
        udev_device* device = udev_monitor_receive_device(m_monitor);
        if (!device)
            return;
        const std::optional<TUsbClass::Change> change =
            udevActionChange(QByteArray(udev_device_get_action(device)));
        udev_device_unref(device);
        if (change)
            m_watcher->DeviceChange(*change);
    }

    TUsbClass* m_watcher;
    udev* m_udev;
    udev_monitor* m_monitor;
    QSocketNotifier* m_notifier = nullptr;
};

// Without a udev daemon the "udev" group carries nothing, while the kernel's own
// messages still arrive.
QByteArray chooseSource(const QString& requested)
{
    if (!requested.isEmpty())
        return requested.toUtf8();
    return QFileInfo::exists(QStringLiteral("/run/udev/control")) ? "udev" : "kernel";
}

} // namespace

QObject* createUsbNotificationSource(TUsbClass* watcher, const UsbDeviceFilter& filter,
                                     QString* whyNot)
{
    udev* context = udev_new();
    if (!context) {
        *whyNot = QStringLiteral("udev is not available");
        return nullptr;
    }
    const QByteArray source = chooseSource(filter.source);
    udev_monitor* monitor = udev_monitor_new_from_netlink(context, source.constData());
    if (!monitor) {
        *whyNot =
            QStringLiteral("no netlink socket for %1 device events").arg(QString::fromUtf8(source));
        udev_unref(context);
        return nullptr;
    }
    const QByteArray subsystem = filter.subsystem.toUtf8();
    const QByteArray devtype = filter.devtype.toUtf8();
    if (udev_monitor_filter_add_match_subsystem_devtype(
            monitor, subsystem.constData(), devtype.isEmpty() ? nullptr : devtype.constData()) <
            0 ||
        udev_monitor_enable_receiving(monitor) < 0) {
        *whyNot = QStringLiteral("device events cannot be received");
        udev_monitor_unref(monitor);
        udev_unref(context);
        return nullptr;
    }
    return new UdevMonitorSource(watcher, context, monitor);
}
