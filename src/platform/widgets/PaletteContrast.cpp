#include "platform/widgets/PaletteContrast.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <array>
#include <vector>

namespace tvt {

Rgb toRgb(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return {std::uint8_t(rgb.red()), std::uint8_t(rgb.green()), std::uint8_t(rgb.blue())};
}

QColor toQColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

PaletteTone paletteTone(const QPalette& palette)
{
    return paletteTone(toRgb(palette.color(QPalette::Active, QPalette::Window)),
                       toRgb(palette.color(QPalette::Active, QPalette::WindowText)));
}

QColor readableColour(const QColor& colour, const QColor& background, const QPalette& palette,
                      std::initializer_list<QPalette::ColorRole> roles)
{
    std::vector<Rgb> candidates;
    for (const QPalette::ColorRole role : roles)
        candidates.push_back(toRgb(palette.color(QPalette::Active, role)));
    const Rgb chosen =
        readableColour(toRgb(colour), toRgb(background), paletteTone(palette), candidates);
    // The layout's own colour stays exactly as it was given where it is kept.
    return chosen == toRgb(colour) ? colour : toQColor(chosen);
}

QColor focusIndicatorColour(const QColor& background, const QPalette& palette)
{
    const Rgb colour = toRgb(background);
    return focusIndicatorColour(std::span<const Rgb>(&colour, 1), palette);
}

QColor focusIndicatorColour(std::span<const Rgb> background, const QPalette& palette)
{
    const std::array<Rgb, 4> candidates{
        toRgb(palette.color(QPalette::Active, QPalette::WindowText)),
        toRgb(palette.color(QPalette::Active, QPalette::ButtonText)),
        Rgb{0, 0, 0},
        Rgb{255, 255, 255},
    };
    return toQColor(firstContrasting(background, candidates, kIndicatorContrast));
}

namespace {

// The colours a picture shows along the edges of a rectangle, a pixel of it transparent taken
// over the window's colour; those that lie outside the picture are the window's.
void addEdgeColours(const QImage& picture, const QRect& edges, const QColor& window,
                    std::vector<Rgb>& colours)
{
    const qreal ratio = picture.devicePixelRatio();
    const auto device = [ratio](QPoint point) { return (QPointF(point) * ratio).toPoint(); };
    const QRect pixels(device(edges.topLeft()), device(edges.bottomRight()));
    const auto add = [&](int x, int y) {
        if (!picture.valid(x, y)) {
            colours.push_back(toRgb(window));
            return;
        }
        const QColor drawn = picture.pixelColor(x, y);
        const qreal alpha = drawn.alphaF();
        colours.push_back(
            toRgb(QColor::fromRgbF(float(drawn.redF() * alpha + window.redF() * (1 - alpha)),
                                   float(drawn.greenF() * alpha + window.greenF() * (1 - alpha)),
                                   float(drawn.blueF() * alpha + window.blueF() * (1 - alpha)))));
    };
    for (int x = pixels.left(); x <= pixels.right(); ++x)
        for (const int y : {pixels.top(), pixels.bottom()})
            add(x, y);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (const int x : {pixels.left(), pixels.right()})
            add(x, y);
}

// Over the style of the control: under a dark palette the focus is drawn as a frame of its own
// (showFocusInContrast).
class ContrastingFocusStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const SubElement frame = element == CE_PushButton    ? SE_PushButtonFocusRect
                                 : element == CE_CheckBox    ? SE_CheckBoxFocusRect
                                 : element == CE_RadioButton ? SE_RadioButtonFocusRect
                                                             : SE_CustomBase;
        if (!button || frame == SE_CustomBase || !(option->state & State_KeyboardFocusChange) ||
            !framesFocus(*option)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // Drawn as without the focus, and without the default button's look: Enter presses a
        // focused button all the same, and in a dialog that look moves with the focus from button
        // to button, where it would change with it in the style's faint colour.
        QStyleOptionButton plain = *button;
        plain.state &= ~State_HasFocus;
        plain.features &= ~QStyleOptionButton::DefaultButton;
        const auto draw = [&](QPainter* on) {
            QProxyStyle::drawControl(element, &plain, on, widget);
        };
        draw(painter);
        // The frame stands out from the control as drawn along it and just outside it.
        const QRect lines = subElementRect(frame, button, widget);
        drawFrame(painter, *option, draw, {lines, lines.adjusted(-1, -1, 1, 1)});
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const auto* field = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (element != PE_PanelLineEdit || !field || field->lineWidth <= 0 ||
            !framesFocus(*option)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        QStyleOptionFrame plain = *field;
        plain.state &= ~State_HasFocus;
        const auto draw = [&](QPainter* on) {
            QProxyStyle::drawPrimitive(element, &plain, on, widget);
        };
        draw(painter);
        // Along the field's edge: it stands out from the edge as drawn, from the field inside it
        // and from the window outside it.
        const QRect lines = option->rect;
        drawFrame(painter, *option, draw,
                  {lines, lines.adjusted(1, 1, -1, -1), lines.adjusted(-1, -1, 1, 1)});
    }

private:
    static bool framesFocus(const QStyleOption& option)
    {
        return (option.state & State_HasFocus) && paletteTone(option.palette) == PaletteTone::Dark;
    }

    // Draws the frame along lines, in a colour that stands out from what draw paints along each
    // of the rectangles beside.
    template <typename Draw>
    static void drawFrame(QPainter* painter, const QStyleOption& option, const Draw& draw,
                          std::initializer_list<QRect> beside)
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QImage drawn(option.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        {
            QPainter on(&drawn);
            // A painter on an image starts in the application's font, not the control's own.
            on.setFont(painter->font());
            on.translate(-option.rect.topLeft());
            draw(&on);
        }
        const QColor window = option.palette.color(QPalette::Window);
        std::vector<Rgb> colours;
        for (const QRect& edges : beside)
            addEdgeColours(drawn, edges.translated(-option.rect.topLeft()), window, colours);
        const QRect lines = *beside.begin();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(focusIndicatorColour(colours, option.palette), 0));
        painter->drawRect(lines.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

} // namespace

void showFocusInContrast(QWidget* control)
{
    // Over a style of the kind the control has, which the proxy owns; the proxy is the control's.
    auto* style = new ContrastingFocusStyle(QStyleFactory::create(control->style()->name()));
    style->setParent(control);
    control->setStyle(style);
}

} // namespace tvt
