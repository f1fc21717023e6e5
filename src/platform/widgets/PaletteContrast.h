#pragma once

#include "platform/ColourContrast.h"

#include <QColor>
#include <QPalette>

#include <initializer_list>
#include <span>

class QWidget;

namespace tvt {

Rgb toRgb(const QColor& colour);
QColor toQColor(Rgb colour);

// Dark where the palette's window text is lighter than its window, as a dark desktop theme sets it.
PaletteTone paletteTone(const QPalette& palette);

// What text fixed in the layout at colour is drawn in over background: that colour, or under a
// dark palette where it would be hard to read there, the first of the palette's colours of roles
// that reads (readableColour).
QColor readableColour(const QColor& colour, const QColor& background, const QPalette& palette,
                      std::initializer_list<QPalette::ColorRole> roles);

// The colour of a focus indicator drawn over background: the palette's window text or button
// text, whichever first stands kIndicatorContrast apart from it, or else black or white.
QColor focusIndicatorColour(const QColor& background, const QPalette& palette);

// The same over a background of several colours, as a style's drawing of a control may be
// (a gradient, or a face drawn by the platform's theme whatever the palette says).
QColor focusIndicatorColour(std::span<const Rgb> background, const QPalette& palette);

// Makes a push button, check box, radio button or text field show its focus, under a dark
// palette, as a frame in a colour that stands kIndicatorContrast apart from the control as it is
// drawn there and from the window beside it, in place of the marks of the style's own, which a
// dark palette can leave faint: inside a button where its style draws a focus rectangle, round a
// check box's caption, along a text field's edge. As the style does, a button shows it after the
// focus has come by the keyboard, a text field whenever it has the focus. Under a light palette
// the control looks as its style draws it.
void showFocusInContrast(QWidget* control);

} // namespace tvt
