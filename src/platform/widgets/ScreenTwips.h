#pragma once

#include "platform/ScreenFit.h"
#include "platform/Twips.h"
#include "platform/TwipsRect.h"

#include <QPoint>
#include <QRect>

class QWidget;

namespace tvt {

// The twips scale of the screen that shows the widget (the primary screen when it has none),
// from the screen's logical dots per inch.
TwipsScale screenTwips(const QWidget* widget = nullptr);

// A rectangle in twips as pixels of the scale: its left, top, width and height each converted
// alone, as a form places its controls.
inline QRect toPixels(const TwipsScale& twips, const TwipsRect& rect)
{
    return {twips.toPixelsX(rect.left), twips.toPixelsY(rect.top), twips.toPixelsX(rect.width),
            twips.toPixelsY(rect.height)};
}

// The available area (the screen less its taskbars and panels) of the screen that holds the
// point, else of the widget's screen, else of the primary one; empty when there is no screen.
PixelRect availableScreenArea(const QWidget* widget, QPoint at);

// Puts a top-level window that the program places itself where it fits on that area: frame
// is its outer rectangle as it would stand (frame included); the window moves the least that
// makes it fit, never resized; where it already stands there, it is not moved.
void moveOntoScreen(QWidget* window, PixelRect frame);

} // namespace tvt
