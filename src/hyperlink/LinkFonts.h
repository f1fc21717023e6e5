#pragma once

#include "hyperlink/FontSettings.h"

#include <QFont>

namespace tvt {

// The layout face is drawn as the windows' controls draw it (platform/widgets/LayoutFont.h);
// another face that is missing on this desktop falls back to the platform's choice.
QFont toQFont(const FontSettings& font);
FontSettings toFontSettings(const QFont& font);

} // namespace tvt
