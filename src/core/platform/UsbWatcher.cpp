/*
 * Holds the system-independent half of the drive watcher. Construction asks the per-system factory
 * for a notification source, and that source later calls DeviceChange. The two mapping functions
 * turn raw Windows or udev events into a Change.
 */
#include "platform/UsbWatcher.h"

namespace {
// Kept as plain numbers, so this file needs no system header.
constexpr quint32 kDeviceArrival = 0x8000;
constexpr quint32 kDeviceRemoveComplete = 0x8004;
constexpr quint32 kDeviceTypeDeviceInterface = 5;
} // namespace

TUsbClass::TUsbClass(QObject* parent)
    : TUsbClass(UsbDeviceFilter(), parent)
{}

TUsbClass::TUsbClass(const UsbDeviceFilter& filter, QObject* parent)
    : QObject(parent)
{
    // On failure FHandle stays null and the reason is kept; a source, when made, is a child
    // QObject and is deleted with this object.
    FHandle = createUsbNotificationSource(this, filter, &m_notWatchingReason);
}

TUsbClass::~TUsbClass() = default;

void TUsbClass::DeviceChange(Change change)
{
    // An unset handler for the chosen change makes the event a no-op.
    const TOnUsbChangeEvent& handler = change == Change::Arrival ? FOnUsbInsertion : FOnUsbRemoval;
    if (handler)
        handler(this);
}

std::optional<TUsbClass::Change> deviceBroadcastChange(quint32 event, quint32 deviceType)
{
    // The device type is checked first, so even an arrival event of another device type gives
    // nothing.
    if (deviceType != kDeviceTypeDeviceInterface)
        return std::nullopt;
    if (event == kDeviceArrival)
        return TUsbClass::Change::Arrival;
    if (event == kDeviceRemoveComplete)
        return TUsbClass::Change::Removal;
    return std::nullopt;
}

std::optional<TUsbClass::Change> udevActionChange(const QByteArray& action)
{
    // Exact byte matches only: "change", "bind" and others give nothing.
    if (action == "add")
        return TUsbClass::Change::Arrival;
    if (action == "remove")
        return TUsbClass::Change::Removal;
    return std::nullopt;
}
