#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class TUsbClass;

// A handler of the drive watcher's events; Sender is the watcher that saw the change.
using TOnUsbChangeEvent = std::function<void(TUsbClass* Sender)>;

// Which system events the watcher listens to. The defaults are the program's own: every
// whole USB device. Only the Linux side reads them; tests use another subsystem and the
// kernel's own event source where the machine has no USB bus or no udev daemon.
struct UsbDeviceFilter
{
    // "udev" (events after the udev daemon handled them) or "kernel"; empty: "udev"
    // when a udev daemon runs, otherwise "kernel".
    QString source;
    QString subsystem = QStringLiteral("usb");
    // Empty: any device type of the subsystem.
    QString devtype = QStringLiteral("usb_device");
};

// The drive watcher: tells its two handlers when any USB device is plugged in or pulled
// out (a mouse counts as much as a stick). Notifications arrive on the thread that
// created it, through the event loop.
class TUsbClass : public QObject
{
    Q_OBJECT

public:
    enum class Change
    {
        Arrival,
        Removal
    };

    explicit TUsbClass(QObject* parent = nullptr);
    explicit TUsbClass(const UsbDeviceFilter& filter, QObject* parent = nullptr);
    ~TUsbClass() override;

    const TOnUsbChangeEvent& OnUsbInsertion() const { return FOnUsbInsertion; }
    void setOnUsbInsertion(TOnUsbChangeEvent handler) { FOnUsbInsertion = std::move(handler); }
    const TOnUsbChangeEvent& OnUsbRemoval() const { return FOnUsbRemoval; }
    void setOnUsbRemoval(TOnUsbChangeEvent handler) { FOnUsbRemoval = std::move(handler); }

    // True when the system delivers device notifications to this watcher.
    bool isWatching() const { return FHandle != nullptr; }
    // Why it does not, when isWatching() is false (for the error log and tests).
    const QString& notWatchingReason() const { return m_notWatchingReason; }

    // The device-change step: calls the handler of change, if one is set. The system
    // side feeds it; tests inject arrivals and removals through it.
    void DeviceChange(Change change);

private:
    TOnUsbChangeEvent FOnUsbInsertion;
    TOnUsbChangeEvent FOnUsbRemoval;
    // The system's notification source (hidden window, udev monitor), a child of this
    // object; null when the system offers none.
    QObject* FHandle = nullptr;
    QString m_notWatchingReason;
};

// The change a Windows device broadcast stands for: arrival (0x8000) or removal complete
// (0x8004) of a device interface (device type 5); nothing for every other broadcast.
std::optional<TUsbClass::Change> deviceBroadcastChange(quint32 event, quint32 deviceType);

// The change a udev action stands for: "add" or "remove"; nothing for every other action.
std::optional<TUsbClass::Change> udevActionChange(const QByteArray& action);

// Defined once per system: starts delivering device notifications of filter to watcher
// (as watcher->DeviceChange) and returns the source, a child of watcher; null, with the
// reason in whyNot, when the system offers none.
QObject* createUsbNotificationSource(TUsbClass* watcher, const UsbDeviceFilter& filter,
                                     QString* whyNot);
