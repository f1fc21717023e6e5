#pragma once

#include "hyperlink/ColourValue.h"
#include "hyperlink/FontSettings.h"
#include "hyperlink/PictureData.h"

#include <cstdint>
#include <string_view>

namespace tvt {

// `WebLink`, the visible surface of a link: a drawing surface that keeps what was drawn on it
// in a backing image, and takes the pointer capture. Coordinates and sizes are twips.
class WebLinkSurface {
public:
    virtual ~WebLinkSurface() = default;

    virtual ColourValue backColour() const = 0;
    virtual void setBackColour(ColourValue colour) = 0;
    virtual ColourValue foreColour() const = 0;
    virtual void setForeColour(ColourValue colour) = 0;
    // While false, the surface receives no pointer input.
    virtual bool inputEnabled() const = 0;
    virtual void setInputEnabled(bool enabled) = 0;
    virtual FontSettings fontSettings() const = 0;
    virtual void setFontSettings(const FontSettings& font) = 0;
    // Drawn under the text from the next clear on.
    virtual OptionalPicture picture() const = 0;
    virtual void setPicture(const OptionalPicture& picture) = 0;
    // 0 no border, 1 fixed single.
    virtual std::int16_t borderStyle() const = 0;
    virtual void setBorderStyle(std::int16_t style) = 0;

    // The drawing area inside the border.
    virtual double widthTwips() const = 0;
    virtual double heightTwips() const = 0;
    virtual void place(double left, double top, double width, double height) = 0;

    // Fills the backing image with the back colour (and the picture) and puts the text
    // position at the top-left corner.
    virtual void clear() = 0;
    // Draws one line at the text position, left-aligned, in the current colour and font, and
    // moves the text position one line height down.
    virtual void printLine(std::u16string_view text) = 0;
    // Shows the backing image again without drawing anything new.
    virtual void repaintFromImage() = 0;

    // While the surface holds the pointer capture, every pointer move is reported to it in its
    // own coordinates, also outside it.
    virtual bool holdsCapture() const = 0;
    virtual void takeCapture() = 0;
    virtual void releaseCapture() = 0;
};

} // namespace tvt
