#pragma once

#include "hyperlink/WebLinkSurface.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

namespace tvt {

// `WebLink`: the surface a link draws on. What is drawn goes into a backing image, which every
// paint shows again; pointer input goes out as signals in twips of the drawing area.
class WebLinkView final : public QWidget, public WebLinkSurface {
    Q_OBJECT

public:
    explicit WebLinkView(QWidget* parent = nullptr);

    ColourValue backColour() const override { return m_backColour; }
    void setBackColour(ColourValue colour) override { m_backColour = colour; }
    ColourValue foreColour() const override { return m_foreColour; }
    void setForeColour(ColourValue colour) override { m_foreColour = colour; }
    bool inputEnabled() const override;
    void setInputEnabled(bool enabled) override;
    FontSettings fontSettings() const override { return m_font; }
    void setFontSettings(const FontSettings& font) override;
    OptionalPicture picture() const override { return m_picture; }
    void setPicture(const OptionalPicture& picture) override;
    std::int16_t borderStyle() const override { return m_borderStyle; }
    void setBorderStyle(std::int16_t style) override;
    double widthTwips() const override;
    double heightTwips() const override;
    void place(double left, double top, double width, double height) override;
    void clear() override;
    void printLine(std::u16string_view text) override;
    void repaintFromImage() override;
    bool holdsCapture() const override;
    void takeCapture() override;
    void releaseCapture() override;

    // Whether the control that holds the surface has the keyboard focus: then a focus rectangle
    // is drawn round the text, in a colour that stands out from the back colour.
    void setFocusShown(bool shown);

    // What has been drawn, the size of the drawing area.
    const QImage& backingImage() const { return m_image; }
    // The drawing area inside the border, in this widget's coordinates.
    QRect drawingArea() const;

Q_SIGNALS:
    // Button and Shift as the link's events carry them; X and Y in twips.
    void MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y);
    // A left press and release, both over the drawing area.
    void Click();
    // The palette has changed: what is drawn from it must be drawn again.
    void PaletteChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int borderWidth() const;
    QImage focusFrame(const QRect& frame) const;
    void fitImage();
    QPointF twipsAt(const QPointF& position) const;

    ColourValue m_backColour;
    ColourValue m_foreColour;
    FontSettings m_font;
    QFont m_qfont;
    OptionalPicture m_picture;
    QImage m_pictureImage;
    std::int16_t m_borderStyle = 0;
    QImage m_image;
    double m_textY = 0; // pixels from the top of the drawing area
    QRectF m_textArea;  // where the lines printed since the last clear lie in the drawing area
    bool m_focusShown = false;
    bool m_pressedInside = false;
};

} // namespace tvt
