#pragma once

#include "hyperlink/ColourValue.h"
#include "hyperlink/FontSettings.h"
#include "hyperlink/PictureData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tvt {

class HyperLinkHost;
class PropertyBag;
class TextLineBreaker;
class UrlOpener;
class WebLinkSurface;

// The link control: a text that looks like a web link, changes its look while the pointer is
// over it and hands its address to the desktop when clicked. It holds its own state; the six
// mapped properties (BackColor, ForeColor, Enabled, Font, Picture, BorderStyle) live in
// `WebLink`, the font also in `txtHidden`.
class HyperLink {
public:
    struct Parts {
        WebLinkSurface& webLink;
        TextLineBreaker& txtHidden;
        HyperLinkHost& host;
        UrlOpener& urls;
    };

    // What a new instance shows and opens.
    static constexpr std::u16string_view kPlaceholderUrl = u"https://example.com/";
    static constexpr std::u16string_view kDefaultUserText = u"My Web Page";
    static constexpr ColourValue kDefaultHighlightBackColour = 0x00FFC0C0;
    static constexpr ColourValue kDefaultHighlightForeColour = 0x00FF8080;
    static constexpr std::int32_t kDefaultHoverHighlight = 1;
    // `WebLink`'s settings when it is created (its font is also `txtHidden`'s).
    static constexpr ColourValue kCreationForeColour = 0x00FF0000;
    static constexpr ColourValue kCreationBackColour = kButtonFace;
    static FontSettings creationFont();
    // The default of a stored text colour, which a new instance's blue differs from.
    static constexpr ColourValue kDefaultStoredForeColour = kButtonText;

    explicit HyperLink(Parts parts);

    // Reading records the colour as the resting one.
    ColourValue BackColor();
    void setBackColor(ColourValue New_BackColor);
    ColourValue ForeColor();
    void setForeColor(ColourValue New_ForeColor);
    bool Enabled() const;
    void setEnabled(bool New_Enabled);
    FontSettings Font() const;
    void setFont(const FontSettings& New_Font);
    void Refresh();
    const std::u16string& URL() const { return m_URL; }
    void setURL(std::u16string New_URL);
    const std::u16string& UserText() const { return m_UserText; }
    void setUserText(std::u16string New_UserText);
    std::int32_t VisualStyle() const { return m_VisualStyle; }
    void setVisualStyle(std::int32_t New_VisualStyle);
    OptionalPicture Picture() const;
    void setPicture(const OptionalPicture& New_Picture);
    std::int16_t BorderStyle() const;
    // Throws std::overflow_error, before anything changes, outside -32768 to 32767.
    void setBorderStyle(std::int32_t New_BorderStyle);
    std::int32_t TextFormat() const { return m_TextFormat; }
    void setTextFormat(std::int32_t New_TextFormat);
    ColourValue HighlightBackColour() const { return m_HighlightBackColour; }
    void setHighlightBackColour(ColourValue New_HighlightBackColour);
    ColourValue HighlightForeColour() const { return m_HighlightForeColour; }
    void setHighlightForeColour(ColourValue New_HighlightForeColour);
    std::int32_t HoverHighlight() const { return m_HoverHighlight; }
    void setHoverHighlight(std::int32_t New_HoverHighlight);
    // Clears `WebLink` and draws the text again.
    void RefreshWeblink();
    void About();

    // Lifecycle calls of the host. A failing read or write passes its exception on; the steps
    // after it are not carried out.
    void InitProperties();
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag);
    // The host's inner area in twips: both inner parts are given it, then the text is drawn.
    void Resize(double left, double top, double width, double height);

    // Input reported by `WebLink` (X and Y in twips of its coordinates).
    void WebLink_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void WebLink_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void WebLink_MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void WebLink_Click();

    bool isHovered() const { return m_hovered; }
    ColourValue restingForeColour() const { return m_restingForeColour; }
    ColourValue restingBackColour() const { return m_restingBackColour; }

private:
    void setUnderline(bool underline);
    void recordRestingColours();
    void applyRestingLook();

    Parts m_parts;
    ColourValue m_HighlightBackColour = kDefaultHighlightBackColour;
    ColourValue m_HighlightForeColour = kDefaultHighlightForeColour;
    ColourValue m_restingForeColour = kCreationForeColour;
    ColourValue m_restingBackColour = kCreationBackColour;
    std::int32_t m_HoverHighlight = kDefaultHoverHighlight;
    std::int32_t m_TextFormat = 0;
    std::int32_t m_VisualStyle = 0;
    std::u16string m_URL{kPlaceholderUrl};
    std::u16string m_UserText{kDefaultUserText};
    bool m_hovered = false;
};

} // namespace tvt
