#include "find/FindButton.h"

#include "platform/qt/PaletteContrast.h"

#include <QPainter>

namespace tvt {

namespace {

// How far inside the button's edge the frame runs, as a button's focus rectangle does on Windows.
constexpr int kFrameInset = 3;

} // namespace

FindButton::FindButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void FindButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(focusIndicatorColour(palette().color(QPalette::Button), palette()), 0));
    painter.drawRect(rect().adjusted(kFrameInset, kFrameInset, -kFrameInset - 1, -kFrameInset - 1));
}

} // namespace tvt
