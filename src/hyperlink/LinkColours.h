#pragma once

#include "hyperlink/ColourValue.h"

#include <QColor>

class QPalette;

namespace tvt {

// The colour to paint with: an RGB value as it is, a system colour from the platform's
// palette (button face, button text and the other usual ones; black for an unknown index).
QColor resolveColour(ColourValue colour, const QPalette& palette);

} // namespace tvt
