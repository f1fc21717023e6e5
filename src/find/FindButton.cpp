#include "find/FindButton.h"

#include "platform/widgets/PaletteContrast.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <vector>

namespace tvt {

namespace {

// How far inside the button's edge the frame runs, as a button's focus rectangle does on Windows.
constexpr int kFrameInset = 3;

} // namespace

FindButton::FindButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void FindButton::paintEvent(QPaintEvent* event)
{
    if (!hasFocus()) {
        QPushButton::paintEvent(event);
        return;
    }
    // The button as the style draws it, where the frame can be matched against what lies under
    // it: a platform's theme may draw the face in its own colours, whatever the palette says.
    const qreal ratio = devicePixelRatioF();
    QImage face(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    face.setDevicePixelRatio(ratio);
    face.fill(palette().color(QPalette::Button));
    {
        QStylePainter painter(&face, this);
        // A painter on an image starts in the application's font, not the button's own.
        painter.setFont(font());
        QStyleOptionButton option;
        initStyleOption(&option);
        painter.drawControl(QStyle::CE_PushButton, option);
    }
    // The frame's lines run along the edges of this rectangle, both sides included.
    const QRect lines = rect().adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset);
    const auto device = [ratio](QPoint point) { return (QPointF(point) * ratio).toPoint(); };
    const QRect pixels(device(lines.topLeft()), device(lines.bottomRight()));
    std::vector<Rgb> under;
    for (int x = pixels.left(); x <= pixels.right(); ++x)
        for (const int y : {pixels.top(), pixels.bottom()})
            if (face.valid(x, y))
                under.push_back(toRgb(face.pixelColor(x, y)));
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (const int x : {pixels.left(), pixels.right()})
            if (face.valid(x, y))
                under.push_back(toRgb(face.pixelColor(x, y)));

    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), face);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(focusIndicatorColour(under, palette()), 0));
    painter.drawRect(lines.adjusted(0, 0, -1, -1));
}

} // namespace tvt
