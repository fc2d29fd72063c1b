/*
 * Watches USB arrivals and removals on Windows through a hidden message-only window. The factory
 * builds a HiddenWindowSource as a child of the watcher and calls start. That registers the window
 * class, creates the window, stores the object pointer in it and registers for notifications.
 * windowProc maps each WM_DEVICECHANGE through deviceBroadcastChange to the watcher's
 * DeviceChange.
 */
#include "platform/UsbWatcher.h"

#include <windows.h>

#include <dbt.h>

namespace {

// The device interface class of every USB device, {A5DCBF10-6530-11D2-901F-00C04FB951ED}:
// a mouse is announced as much as a stick.
constexpr GUID kUsbDeviceInterface = {
    0xA5DCBF10, 0x6530, 0x11D2, {0x90, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x51, 0xED}};
// One class name is shared by every watcher in the process, so a second registration finds it
// already present.
constexpr wchar_t kWindowClass[] = L"GustrelUsbWatcher";

// A hidden message-only window registered for the USB device notifications. Windows
// delivers them through the thread's message loop, which Qt's event loop runs, so the
// watcher's handlers run on the user-interface thread.
class HiddenWindowSource : public QObject
{
public:
    // The watcher is also the QObject parent, so this source never outlives it.
    explicit HiddenWindowSource(TUsbClass* watcher)
        : QObject(watcher)
        , m_watcher(watcher)
    {}

    // Notifications are unregistered before their window goes; each step runs only if start got
    // that far.
    ~HiddenWindowSource() override
    {
        if (m_notification)
            UnregisterDeviceNotification(m_notification);
        if (m_window)
            DestroyWindow(m_window);
    }

    bool start(QString* whyNot)
    {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW windowClass = {};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &HiddenWindowSource::windowProc;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = kWindowClass;
        // ERROR_CLASS_ALREADY_EXISTS means an earlier watcher registered the class, which is
        // reused.
        if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
            *whyNot = QStringLiteral("the watcher's window class cannot be registered");
            return false;
        }
        // HWND_MESSAGE makes a window that is never shown and only receives messages.
        m_window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   instance, nullptr);
        if (!m_window) {
            *whyNot = QStringLiteral("the watcher's window cannot be created");
            return false;
        }
        // The static window procedure finds this object again through the window's user data.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

        DEV_BROADCAST_DEVICEINTERFACE_W filter = {};
        filter.dbcc_size = sizeof(filter);
        filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        filter.dbcc_classguid = kUsbDeviceInterface;
        // The filter limits notifications to the USB device interface class declared above.
        m_notification =
            RegisterDeviceNotificationW(m_window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
        if (!m_notification) {
            *whyNot = QStringLiteral("USB device notifications cannot be registered");
            return false;
        }
        return true;
    }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != WM_DEVICECHANGE)
            return DefWindowProcW(window, message, wParam, lParam);
        // Messages that arrive before the user data is set yield a null self and are ignored.
        auto* self =
            reinterpret_cast<HiddenWindowSource*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // Some broadcasts (DBT_DEVNODES_CHANGED) carry no header at all.
        const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
        if (self && header) {
            const std::optional<TUsbClass::Change> change =
                deviceBroadcastChange(quint32(wParam), quint32(header->dbch_devicetype));
            if (change)
                self->m_watcher->DeviceChange(*change);
        }
        // Returning TRUE for every device-change message also grants any query it carries.
        return TRUE;
    }

    TUsbClass* m_watcher;
    HWND m_window = nullptr;
    HDEVNOTIFY m_notification = nullptr;
};

} // namespace

QObject* createUsbNotificationSource(TUsbClass* watcher, const UsbDeviceFilter&, QString* whyNot)
{
    auto* source = new HiddenWindowSource(watcher);
    if (source->start(whyNot))
        return source;
    // Deleting the half-started source undoes whatever start had already set up.
    delete source;
    return nullptr;
}
