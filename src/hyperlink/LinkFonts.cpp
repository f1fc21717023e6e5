#include "hyperlink/LinkFonts.h"

#include "platform/widgets/LayoutFont.h"
#include "platform/widgets/QtStrings.h"

#include <algorithm>

namespace tvt {

QFont toQFont(const FontSettings& font)
{
    QFont result(toQString(font.face));
    if (font.size > 0)
        result.setPointSizeF(font.size);
    result.setWeight(QFont::Weight(std::clamp<int>(font.weight, 1, 1000)));
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikeout);
    return withLayoutFace(result);
}

FontSettings toFontSettings(const QFont& font)
{
    FontSettings result;
    result.face = toU16String(font.family());
    result.size = font.pointSizeF();
    result.weight = static_cast<std::int16_t>(font.weight());
    result.italic = font.italic();
    result.underline = font.underline();
    result.strikeout = font.strikeOut();
    result.charset = 0;
    return result;
}

} // namespace tvt
