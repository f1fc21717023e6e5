#include "hyperlink/LinkColours.h"

#include <QPalette>

namespace tvt {

QColor resolveColour(ColourValue colour, const QPalette& palette)
{
    if (!isSystemColour(colour))
        return QColor(redOf(colour), greenOf(colour), blueOf(colour));
    switch (systemColourIndex(colour)) {
    case 0x05: return palette.color(QPalette::Base);            // window
    case 0x08: return palette.color(QPalette::Text);            // window text
    case 0x0D: return palette.color(QPalette::Highlight);       // highlight
    case 0x0E: return palette.color(QPalette::HighlightedText); // highlighted text
    case 0x0F: return palette.color(QPalette::Button);          // button face
    case 0x11: return palette.color(QPalette::Disabled, QPalette::Text); // grey text
    case 0x12: return palette.color(QPalette::ButtonText);      // button text
    default: return QColor(Qt::black);
    }
}

} // namespace tvt
