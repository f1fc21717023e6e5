#include "hyperlink/WebLinkView.h"

#include "hyperlink/HandCursor.h"
#include "hyperlink/HyperLink.h"
#include "hyperlink/LinkColours.h"
#include "hyperlink/LinkFonts.h"
#include "hyperlink/MouseEventArgs.h"
#include "platform/widgets/PaletteContrast.h"
#include "platform/widgets/QtInput.h"
#include "platform/widgets/QtStrings.h"
#include "platform/widgets/ScreenTwips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace tvt {

namespace {

constexpr double kInchesPerMetre = 1.0 / 0.0254;

} // namespace

WebLinkView::WebLinkView(QWidget* parent)
    : QWidget(parent), m_backColour(HyperLink::kCreationBackColour),
      m_foreColour(HyperLink::kCreationForeColour)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button held are what the hover look follows.
    setMouseTracking(true);
    setCursor(handCursor());
    setFontSettings(HyperLink::creationFont());
}

bool WebLinkView::inputEnabled() const { return isEnabled(); }

void WebLinkView::setInputEnabled(bool enabled) { setEnabled(enabled); }

void WebLinkView::setFontSettings(const FontSettings& font)
{
    m_font = font;
    m_qfont = toQFont(font);
}

void WebLinkView::setPicture(const OptionalPicture& picture)
{
    m_picture = picture;
    m_pictureImage = QImage();
    if (picture && !picture->bytes.empty())
        m_pictureImage.loadFromData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(picture->bytes.data()),
                                    qsizetype(picture->bytes.size())));
}

void WebLinkView::setBorderStyle(std::int16_t style)
{
    m_borderStyle = style;
    fitImage();
    update();
}

int WebLinkView::borderWidth() const
{
    return m_borderStyle == 1 ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this)
                              : 0;
}

QRect WebLinkView::drawingArea() const
{
    const int border = borderWidth();
    return rect().adjusted(border, border, -border, -border);
}

double WebLinkView::widthTwips() const
{
    return screenTwips(this).toTwipsX(std::max(0, drawingArea().width()));
}

double WebLinkView::heightTwips() const
{
    return screenTwips(this).toTwipsY(std::max(0, drawingArea().height()));
}

void WebLinkView::place(double left, double top, double width, double height)
{
    const TwipsScale twips = screenTwips(this);
    setGeometry(toPixels(twips, {left, top, width, height}));
    fitImage();
}

// The backing image follows the drawing area; what it held stays at its top-left.
void WebLinkView::fitImage()
{
    const QSize size = drawingArea().size().expandedTo(QSize(0, 0));
    const qreal ratio = devicePixelRatioF();
    if (!m_image.isNull() && m_image.deviceIndependentSize().toSize() == size &&
        m_image.devicePixelRatio() == ratio)
        return;
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // Points become pixels on the image exactly as on the screen the line breaker measures on.
    image.setDotsPerMeterX(int(std::lround(logicalDpiX() * kInchesPerMetre)));
    image.setDotsPerMeterY(int(std::lround(logicalDpiY() * kInchesPerMetre)));
    image.fill(resolveColour(m_backColour, palette()));
    if (!m_image.isNull()) {
        QPainter painter(&image);
        painter.drawImage(QPointF(0, 0), m_image);
    }
    m_image = std::move(image);
}

void WebLinkView::clear()
{
    fitImage();
    m_image.fill(resolveColour(m_backColour, palette()));
    if (!m_pictureImage.isNull()) {
        QPainter painter(&m_image);
        painter.drawImage(QPointF(0, 0), m_pictureImage);
    }
    m_textY = 0;
    m_textArea = QRectF();
    update();
}

void WebLinkView::printLine(std::u16string_view text)
{
    fitImage();
    QPainter painter(&m_image);
    painter.setFont(m_qfont);
    // The layout's text colour, unless a dark palette would hide it behind the link's back
    // colour: then the palette's link colour, or its text colour.
    painter.setPen(readableColour(resolveColour(m_foreColour, palette()),
                                  resolveColour(m_backColour, palette()), palette(),
                                  {QPalette::Link, QPalette::WindowText, QPalette::ButtonText}));
    const QFontMetricsF metrics(m_qfont, &m_image);
    const QString line = toQString(text);
    painter.drawText(QPointF(0, m_textY + metrics.ascent()), line);
    m_textArea |= QRectF(0, m_textY, metrics.horizontalAdvance(line), metrics.height());
    m_textY += metrics.height();
    update();
}

void WebLinkView::repaintFromImage() { repaint(); }

void WebLinkView::setFocusShown(bool shown)
{
    if (shown == m_focusShown)
        return;
    m_focusShown = shown;
    update();
}

bool WebLinkView::holdsCapture() const { return QWidget::mouseGrabber() == this; }

void WebLinkView::takeCapture() { grabMouse(); }

void WebLinkView::releaseCapture() { releaseMouse(); }

void WebLinkView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = drawingArea();
    if (area != rect())
        painter.fillRect(rect(), resolveColour(m_backColour, palette()));
    painter.drawImage(area.topLeft(), m_image);
    if (m_borderStyle == 1) {
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.lineWidth = borderWidth();
        frame.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
    }
    if (m_focusShown && !m_textArea.isEmpty()) {
        // Just round the text where it can be seen: the box a link sits in may cut it off.
        const QRect frame = m_textArea.toAlignedRect()
                                .adjusted(-1, -1, 1, 1)
                                .translated(area.topLeft())
                                .intersected(area) &
                            visibleRegion().boundingRect();
        if (!frame.isEmpty())
            painter.drawImage(area.topLeft(), focusFrame(frame.translated(-area.topLeft())));
    }
}

// A one-pixel frame in a colour that stands out from the back colour, on a clear image the size
// of the drawing area. Where the text reaches the edge of the drawing area the frame runs along
// the text's first or last column: the text stays in front of it there.
QImage WebLinkView::focusFrame(const QRect& frame) const
{
    QImage layer(m_image.size(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(m_image.devicePixelRatio());
    layer.fill(Qt::transparent);
    const QColor back = resolveColour(m_backColour, palette());
    {
        QPainter painter(&layer);
        painter.setPen(QPen(focusIndicatorColour(back, palette()), 0));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    }
    const qreal ratio = m_image.devicePixelRatio();
    const QRect text =
        QRectF(m_textArea.topLeft() * ratio, m_textArea.size() * ratio).toAlignedRect() &
        layer.rect();
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = text.left(); x <= text.right(); ++x)
            if (qAlpha(layer.pixel(x, y)) != 0 && m_image.pixel(x, y) != back.rgb())
                layer.setPixel(x, y, 0);
    return layer;
}

void WebLinkView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        Q_EMIT PaletteChanged();
}

void WebLinkView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitImage();
}

QPointF WebLinkView::twipsAt(const QPointF& position) const
{
    const TwipsScale twips = screenTwips(this);
    const QPoint origin = drawingArea().topLeft();
    return {twips.toTwipsX(position.x() - origin.x()), twips.toTwipsY(position.y() - origin.y())};
}

void WebLinkView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = twipsAt(event->position());
    Q_EMIT MouseMove(buttonMask(event->buttons()), shiftMask(event->modifiers()), float(at.x()),
                     float(at.y()));
}

void WebLinkView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressedInside = drawingArea().contains(event->position().toPoint());
    const QPointF at = twipsAt(event->position());
    Q_EMIT MouseDown(buttonMask(event->button()), shiftMask(event->modifiers()), float(at.x()),
                     float(at.y()));
}

// The second press of a double click has come as a press already; what follows is one more
// notice of it. A double click is one click: the release that ends it clicks no more.
void WebLinkView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressedInside = false;
    event->accept();
}

void WebLinkView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = twipsAt(event->position());
    Q_EMIT MouseUp(buttonMask(event->button()), shiftMask(event->modifiers()), float(at.x()),
                   float(at.y()));
    if (event->button() != Qt::LeftButton)
        return;
    const bool click = m_pressedInside && drawingArea().contains(event->position().toPoint());
    m_pressedInside = false;
    if (click)
        Q_EMIT Click();
}

} // namespace tvt
