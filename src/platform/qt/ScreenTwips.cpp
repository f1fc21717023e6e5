#include "platform/qt/ScreenTwips.h"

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
    return TwipsScale::fromDotsPerInch(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
}

} // namespace tvt
