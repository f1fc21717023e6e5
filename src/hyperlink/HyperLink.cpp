#include "hyperlink/HyperLink.h"

#include "hyperlink/HoverLook.h"
#include "hyperlink/HyperLinkHost.h"
#include "hyperlink/MouseEventArgs.h"
#include "hyperlink/PropertyBag.h"
#include "hyperlink/TextLineBreaker.h"
#include "hyperlink/WebAddress.h"
#include "hyperlink/WebLinkSurface.h"
#include "platform/UrlOpener.h"

#include <limits>
#include <stdexcept>

namespace tvt {

namespace {

// The defaults given with the stored settings, on load and on save alike.
const PropertyValue kBorderStyleDefault{std::int16_t{0}};
const PropertyValue kBackColorDefault = colourProperty(kButtonFace);
const PropertyValue kForeColorDefault = colourProperty(HyperLink::kDefaultStoredForeColour);
const PropertyValue kEnabledDefault{true};
const PropertyValue kHighlightBackColourDefault =
    colourProperty(HyperLink::kDefaultHighlightBackColour);
const PropertyValue kHighlightForeColourDefault =
    colourProperty(HyperLink::kDefaultHighlightForeColour);
const PropertyValue kHoverHighlightDefault{std::int16_t{1}};
const PropertyValue kVisualStyleDefault{std::int16_t{0}};
const PropertyValue kPictureDefault{OptionalPicture{}};
const PropertyValue kTextFormatDefault{std::int16_t{0}};

PropertyValue int32Property(std::int32_t value) { return PropertyValue{value}; }

} // namespace

FontSettings HyperLink::creationFont()
{
    FontSettings font;
    font.face = u"MS Sans Serif";
    font.size = 8.25;
    font.weight = 400;
    font.underline = true;
    font.charset = 0;
    return font;
}

HyperLink::HyperLink(Parts parts) : m_parts(parts) {}

ColourValue HyperLink::BackColor()
{
    m_restingBackColour = m_parts.webLink.backColour();
    return m_restingBackColour;
}

void HyperLink::setBackColor(ColourValue New_BackColor)
{
    m_parts.webLink.setBackColour(New_BackColor);
    m_restingBackColour = m_parts.webLink.backColour();
    m_parts.host.propertyChanged(u"BackColor");
    RefreshWeblink();
}

ColourValue HyperLink::ForeColor()
{
    m_restingForeColour = m_parts.webLink.foreColour();
    return m_restingForeColour;
}

void HyperLink::setForeColor(ColourValue New_ForeColor)
{
    m_parts.webLink.setForeColour(New_ForeColor);
    m_restingForeColour = m_parts.webLink.foreColour();
    m_parts.host.propertyChanged(u"ForeColor");
    RefreshWeblink();
}

bool HyperLink::Enabled() const { return m_parts.webLink.inputEnabled(); }

void HyperLink::setEnabled(bool New_Enabled)
{
    m_parts.webLink.setInputEnabled(New_Enabled);
    m_parts.host.propertyChanged(u"Enabled");
}

FontSettings HyperLink::Font() const { return m_parts.webLink.fontSettings(); }

void HyperLink::setFont(const FontSettings& New_Font)
{
    m_parts.webLink.setFontSettings(New_Font);
    m_parts.txtHidden.setFontSettings(New_Font);
    m_parts.host.propertyChanged(u"Font");
    RefreshWeblink();
}

void HyperLink::Refresh() { m_parts.webLink.repaintFromImage(); }

void HyperLink::setURL(std::u16string New_URL)
{
    m_URL = std::move(New_URL);
    m_parts.host.propertyChanged(u"URL");
}

void HyperLink::setUserText(std::u16string New_UserText)
{
    m_UserText = std::move(New_UserText);
    m_parts.host.propertyChanged(u"UserText");
    RefreshWeblink();
}

void HyperLink::setVisualStyle(std::int32_t New_VisualStyle)
{
    m_VisualStyle = New_VisualStyle;
    m_parts.host.propertyChanged(u"VisualStyle");
    setUnderline(underlinedAtRest(m_VisualStyle));
    RefreshWeblink();
}

OptionalPicture HyperLink::Picture() const { return m_parts.webLink.picture(); }

void HyperLink::setPicture(const OptionalPicture& New_Picture)
{
    m_parts.webLink.setPicture(New_Picture);
    m_parts.host.propertyChanged(u"Picture");
}

std::int16_t HyperLink::BorderStyle() const { return m_parts.webLink.borderStyle(); }

void HyperLink::setBorderStyle(std::int32_t New_BorderStyle)
{
    if (New_BorderStyle < std::numeric_limits<std::int16_t>::min() ||
        New_BorderStyle > std::numeric_limits<std::int16_t>::max())
        throw std::overflow_error("BorderStyle: " + std::to_string(New_BorderStyle) +
                                  " is outside -32768 to 32767");
    m_parts.webLink.setBorderStyle(static_cast<std::int16_t>(New_BorderStyle));
    m_parts.host.propertyChanged(u"BorderStyle");
    RefreshWeblink();
}

void HyperLink::setTextFormat(std::int32_t New_TextFormat)
{
    m_TextFormat = New_TextFormat;
    m_parts.host.propertyChanged(u"TextFormat");
    RefreshWeblink();
}

void HyperLink::setHighlightBackColour(ColourValue New_HighlightBackColour)
{
    m_HighlightBackColour = New_HighlightBackColour;
    m_parts.host.propertyChanged(u"HighlightBackColour");
}

void HyperLink::setHighlightForeColour(ColourValue New_HighlightForeColour)
{
    m_HighlightForeColour = New_HighlightForeColour;
    m_parts.host.propertyChanged(u"HighlightForeColour");
}

void HyperLink::setHoverHighlight(std::int32_t New_HoverHighlight)
{
    m_HoverHighlight = New_HoverHighlight;
    m_parts.host.propertyChanged(u"HoverHighlight");
}

void HyperLink::RefreshWeblink()
{
    WebLinkSurface& webLink = m_parts.webLink;
    webLink.clear();
    if (m_TextFormat != 1) {
        webLink.printLine(m_UserText);
        return;
    }
    TextLineBreaker& txtHidden = m_parts.txtHidden;
    txtHidden.setText(m_UserText);
    const std::u16string text = txtHidden.text();
    const std::int32_t count = txtHidden.lineCount();
    for (std::int32_t line = 0; line < count; ++line) {
        const std::int32_t start = txtHidden.lineIndex(line);
        if (start < 0 || std::size_t(start) > text.size())
            continue;
        const std::int32_t length = txtHidden.lineLength(start);
        // An empty line draws nothing and so takes no height.
        if (length > 0)
            webLink.printLine(
                std::u16string_view(text).substr(std::size_t(start), std::size_t(length)));
    }
}

void HyperLink::About()
{
    m_parts.host.showInformation(u"HyperLink Active-X Control", u"About HyperLink Control");
}

void HyperLink::InitProperties()
{
    m_hovered = false;
    m_VisualStyle = 0;
    m_URL = kPlaceholderUrl;
    m_UserText = kDefaultUserText;
    m_restingForeColour = kCreationForeColour;
    m_TextFormat = 0;
    m_HighlightBackColour = kDefaultHighlightBackColour;
    m_HighlightForeColour = kDefaultHighlightForeColour;
    m_HoverHighlight = kDefaultHoverHighlight;
    m_restingBackColour = m_parts.webLink.backColour();
}

void HyperLink::ReadProperties(const PropertyBag& bag)
{
    WebLinkSurface& webLink = m_parts.webLink;
    webLink.setBorderStyle(toInt16(bag.read(u"BorderStyle", kBorderStyleDefault), u"BorderStyle"));
    webLink.setBackColour(toColour(bag.read(u"BackColor", kBackColorDefault), u"BackColor"));
    webLink.setForeColour(toColour(bag.read(u"ForeColor", kForeColorDefault), u"ForeColor"));
    webLink.setInputEnabled(toBool(bag.read(u"Enabled", kEnabledDefault), u"Enabled"));
    const FontSettings font = toFont(bag.read(u"Font", m_parts.host.ambientFont()), u"Font");
    webLink.setFontSettings(font);
    m_parts.txtHidden.setFontSettings(font);
    m_URL = toText(bag.read(u"URL", std::u16string(kPlaceholderUrl)), u"URL");
    m_UserText = toText(bag.read(u"UserText", std::u16string(kDefaultUserText)), u"UserText");
    m_HighlightBackColour = toColour(bag.read(u"HighlightBackColour", kHighlightBackColourDefault),
                                     u"HighlightBackColour");
    m_HighlightForeColour = toColour(bag.read(u"HighlightForeColour", kHighlightForeColourDefault),
                                     u"HighlightForeColour");
    m_HoverHighlight =
        toInt32(bag.read(u"HoverHighlight", kHoverHighlightDefault), u"HoverHighlight");
    // The underline stays as the stored font has it.
    m_VisualStyle = toInt32(bag.read(u"VisualStyle", kVisualStyleDefault), u"VisualStyle");
    setPicture(toPicture(bag.read(u"Picture", kPictureDefault), u"Picture"));
    m_TextFormat = toInt32(bag.read(u"TextFormat", kTextFormatDefault), u"TextFormat");
    RefreshWeblink();
    recordRestingColours();
}

void HyperLink::WriteProperties(PropertyBag& bag)
{
    const WebLinkSurface& webLink = m_parts.webLink;
    bag.write(u"BorderStyle", PropertyValue{webLink.borderStyle()}, kBorderStyleDefault);
    bag.write(u"BackColor", colourProperty(webLink.backColour()), kBackColorDefault);
    bag.write(u"ForeColor", colourProperty(webLink.foreColour()), kForeColorDefault);
    bag.write(u"Enabled", PropertyValue{webLink.inputEnabled()}, kEnabledDefault);
    bag.write(u"Font", webLink.fontSettings(), m_parts.host.ambientFont());
    bag.write(u"URL", m_URL, std::u16string(kPlaceholderUrl));
    bag.write(u"UserText", m_UserText, std::u16string(kDefaultUserText));
    bag.write(u"HighlightBackColour", colourProperty(m_HighlightBackColour),
              kHighlightBackColourDefault);
    bag.write(u"HighlightForeColour", colourProperty(m_HighlightForeColour),
              kHighlightForeColourDefault);
    bag.write(u"HoverHighlight", int32Property(m_HoverHighlight), kHoverHighlightDefault);
    bag.write(u"VisualStyle", int32Property(m_VisualStyle), kVisualStyleDefault);
    bag.write(u"Picture", Picture(), kPictureDefault);
    bag.write(u"TextFormat", int32Property(m_TextFormat), kTextFormatDefault);
    RefreshWeblink();
    recordRestingColours();
}

void HyperLink::Resize(double left, double top, double width, double height)
{
    m_parts.webLink.place(left, top, width, height);
    m_parts.txtHidden.place(left, top, width, height);
    RefreshWeblink();
}

void HyperLink::WebLink_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y)
{
    WebLinkSurface& webLink = m_parts.webLink;
    // Strict on all four sides: column 0 and row 0 count as outside.
    const bool inside = X > 0 && X < webLink.widthTwips() && Y > 0 && Y < webLink.heightTwips();
    if (!inside) {
        applyRestingLook();
        if (webLink.holdsCapture())
            webLink.releaseCapture();
        return;
    }
    if (!webLink.holdsCapture())
        webLink.takeCapture();
    if (!m_hovered) {
        m_hovered = true;
        if (hoverChangesForeColour(m_HoverHighlight))
            webLink.setForeColour(m_HighlightForeColour);
        if (hoverChangesBackColour(m_HoverHighlight))
            webLink.setBackColour(m_HighlightBackColour);
        setUnderline(underlinedWhileHovered(m_VisualStyle));
        RefreshWeblink();
    }
    MouseEventArgs args{Button, Shift, X, Y};
    m_parts.host.raiseMouseMove(args);
}

void HyperLink::WebLink_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y)
{
    MouseEventArgs args{Button, Shift, X, Y};
    m_parts.host.raiseMouseDown(args);
}

void HyperLink::WebLink_MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y)
{
    MouseEventArgs args{Button, Shift, X, Y};
    m_parts.host.raiseMouseUp(args);
}

void HyperLink::WebLink_Click()
{
    WebLinkSurface& webLink = m_parts.webLink;
    setUnderline(underlinedAtRest(m_VisualStyle));
    webLink.setBackColour(m_restingBackColour);
    webLink.setForeColour(m_restingForeColour);
    RefreshWeblink();
    m_hovered = false;
    // The capture stays: the pointer is still over the link, and its next move there brings
    // the hover look back.
    if (isWebAddress(m_URL))
        m_parts.urls.open(m_URL);
    m_parts.host.raiseClick();
}

void HyperLink::setUnderline(bool underline)
{
    FontSettings font = m_parts.webLink.fontSettings();
    font.underline = underline;
    m_parts.webLink.setFontSettings(font);
    m_parts.txtHidden.setFontSettings(font);
}

void HyperLink::recordRestingColours()
{
    m_restingForeColour = m_parts.webLink.foreColour();
    m_restingBackColour = m_parts.webLink.backColour();
}

void HyperLink::applyRestingLook()
{
    setUnderline(underlinedAtRest(m_VisualStyle));
    m_parts.webLink.setForeColour(m_restingForeColour);
    m_parts.webLink.setBackColour(m_restingBackColour);
    RefreshWeblink();
    m_hovered = false;
}

} // namespace tvt
