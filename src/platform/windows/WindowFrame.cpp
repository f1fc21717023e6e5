#include "platform/widgets/WindowFrame.h"

#include <QWidget>

#include "platform/windows/WindowsApi.h"

namespace tvt {

QSize wholeFrameOf(const QWidget& window)
{
    const auto handle = reinterpret_cast<HWND>(window.winId());
    RECT whole{};
    RECT client{};
    if (GetWindowRect(handle, &whole) && GetClientRect(handle, &client)) {
        // The platform counts physical pixels, Qt device-independent ones.
        const qreal ratio = window.devicePixelRatioF();
        return {qRound((whole.right - whole.left - client.right) / ratio),
                qRound((whole.bottom - whole.top - client.bottom) / ratio)};
    }
    return window.frameGeometry().size() - window.size();
}

} // namespace tvt
