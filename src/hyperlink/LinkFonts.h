#pragma once

#include "hyperlink/FontSettings.h"

#include <QFont>

namespace tvt {

// A font face that is missing on this desktop falls back to the platform's choice.
QFont toQFont(const FontSettings& font);
FontSettings toFontSettings(const QFont& font);

} // namespace tvt
