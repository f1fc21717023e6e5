#pragma once

class QWidget;

namespace tvt {

// Widens a control whose caption does not fit at its stored width, as happens where the
// platform's face is wider than the one the layout was drawn for (wine's MS Sans Serif is about
// a fifth wider than Windows' own). It grows to the right, as far as the caption needs and no
// further than rightLimit (the left edge of the next control); a caption that fits keeps the
// stored width.
void widenToCaption(QWidget* control, int rightLimit);

} // namespace tvt
