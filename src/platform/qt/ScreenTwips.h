#pragma once

#include "platform/ScreenFit.h"
#include "platform/Twips.h"

#include <QPoint>

class QWidget;

namespace tvt {

// The twips scale of the screen that shows the widget (the primary screen when it has none),
// from the screen's logical dots per inch.
TwipsScale screenTwips(const QWidget* widget = nullptr);

// The available area (the screen less its taskbars and panels) of the screen that holds the
// point, else of the widget's screen, else of the primary one; empty when there is no screen.
PixelRect availableScreenArea(const QWidget* widget, QPoint at);

// Puts a top-level window that the program places itself where it fits on that area: frame
// is its outer rectangle as it would stand (frame included); the window moves the least that
// makes it fit, never resized; where it already stands there, it is not moved.
void moveOntoScreen(QWidget* window, PixelRect frame);

} // namespace tvt
