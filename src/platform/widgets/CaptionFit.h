#pragma once

class QPushButton;
class QWidget;

namespace tvt {

// Widens a control whose caption does not fit at its stored width, as happens where the
// platform's face is wider than the one the layout was drawn for (wine's MS Sans Serif is about
// a fifth wider than Windows' own). It grows to the right, as far as the caption needs and no
// further than rightLimit (the left edge of the next control); a caption that fits keeps the
// stored width.
void widenToCaption(QWidget* control, int rightLimit);

// The same for a push button whose right edge stays (at a box's right side): where its caption
// is wider than the room the style leaves inside it, it grows to the left by what is missing, no
// further than leftLimit (the right edge of the control beside it).
void widenToCaptionLeftwards(QPushButton* button, int leftLimit);

// The same for a centred caption (a heading over its group): it grows about its centre, by
// what it needs.
void widenToCaptionAboutCentre(QWidget* control);

} // namespace tvt
