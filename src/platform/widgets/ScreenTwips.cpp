#include "platform/widgets/ScreenTwips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tvt {

TwipsScale screenTwips(const QWidget* widget)
{
    const QScreen* screen = widget ? widget->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return TwipsScale::fromDotsPerInch(screen->logicalDotsPerInchX(),
                                       screen->logicalDotsPerInchY());
}

PixelRect availableScreenArea(const QWidget* widget, QPoint at)
{
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen && widget)
        screen = widget->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

void moveOntoScreen(QWidget* window, PixelRect frame)
{
    const PixelRect area =
        availableScreenArea(window, QPoint(frame.x + frame.width / 2, frame.y + frame.height / 2));
    const PixelRect fitted = area.width > 0 ? fitOnScreen(frame, area) : frame;
    // move() places the frame's top-left corner. A window already where it fits is not moved:
    // one placed by its client area before it is shown keeps that placing.
    if (fitted.x != window->frameGeometry().x() || fitted.y != window->frameGeometry().y())
        window->move(fitted.x, fitted.y);
}

} // namespace tvt
