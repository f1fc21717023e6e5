#include "platform/widgets/TaskbarButton.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if defined(Q_OS_WIN)
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include "platform/windows/WindowsApi.h"
#elif QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <memory>
#endif

namespace tvt {

#if defined(Q_OS_WIN)

namespace {

// Gives the window its owner each time it is about to be shown, after Qt has set the owner it
// knows of (none). The shell then gives it no taskbar button, while to Qt it stays a window of
// its own, one that keeps the program running while it is open (an owner Qt knew of would make
// it a secondary window, which does not).
class OwnerWhenShown final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit OwnerWhenShown(QWidget* window)
        : QObject(window), m_window(reinterpret_cast<HWND>(window->winId())),
          m_owner(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~OwnerWhenShown() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        if (m_owner)
            DestroyWindow(m_owner);
    }

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override
    {
        const auto* msg = static_cast<const MSG*>(message);
        if (m_owner && msg->hwnd == m_window && msg->message == WM_SHOWWINDOW && msg->wParam)
            SetWindowLongPtrW(m_window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_owner));
        return false;
    }

private:
    HWND m_window;
    HWND m_owner;
};

} // namespace

void keepOffTaskbar(QWidget* window) { new OwnerWhenShown(window); }

bool isKeptOffTaskbar(const QWidget* window)
{
    const auto handle = reinterpret_cast<HWND>(window->winId());
    const HWND owner = GetWindow(handle, GW_OWNER);
    const LONG_PTR extended = GetWindowLongPtrW(handle, GWL_EXSTYLE);
    return owner && !IsWindowVisible(owner) && !(extended & WS_EX_APPWINDOW);
}

#elif QT_CONFIG(xcb)

namespace {

xcb_connection_t* x11Connection()
{
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(qstrlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

void keepOffTaskbar(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    const xcb_atom_t state = atomNamed(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = atomNamed(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    // Set on the window before it is mapped; Qt adds its own states to it as it shows the window.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND,
                        static_cast<xcb_window_t>(window->winId()), state, XCB_ATOM_ATOM, 32, 1,
                        &skipTaskbar);
    xcb_flush(connection);
}

bool isKeptOffTaskbar(const QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return false;
    const xcb_atom_t state = atomNamed(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = atomNamed(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, static_cast<xcb_window_t>(window->winId()), state, XCB_ATOM_ATOM, 0, 64);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i)
        if (atoms[i] == skipTaskbar)
            return true;
    return false;
}

#else

void keepOffTaskbar(QWidget*) {}

bool isKeptOffTaskbar(const QWidget*) { return false; }

#endif

} // namespace tvt
