#include "hyperlink/LinkColours.h"

#include <QPalette>

namespace tvt {

QColor resolveColour(ColourValue colour, const QPalette& palette)
{
    if (!isSystemColour(colour))
        return QColor(redOf(colour), greenOf(colour), blueOf(colour));
    // A system colour is the desktop's one setting, whatever state the control is in: a link
    // that is disabled keeps its look.
    constexpr QPalette::ColorGroup active = QPalette::Active;
    switch (systemColourIndex(colour)) {
    case 0x05: return palette.color(active, QPalette::Base);             // window
    case 0x08: return palette.color(active, QPalette::Text);             // window text
    case 0x0D: return palette.color(active, QPalette::Highlight);        // highlight
    case 0x0E: return palette.color(active, QPalette::HighlightedText);  // highlighted text
    case 0x0F: return palette.color(active, QPalette::Button);           // button face
    case 0x11: return palette.color(QPalette::Disabled, QPalette::Text); // grey text
    case 0x12: return palette.color(active, QPalette::ButtonText);       // button text
    default: return QColor(Qt::black);
    }
}

} // namespace tvt
