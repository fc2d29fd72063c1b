#include "platform/UsbWatcher.h"

// Built where the system offers no device notifications to this program (no libudev):
// the log file page then follows the drive lookup at start and when it is opened.
QObject* createUsbNotificationSource(TUsbClass*, const UsbDeviceFilter&, QString* whyNot)
{
    *whyNot = QStringLiteral("built without device notifications");
    return nullptr;
}
