#include "hyperlink/HandCursor.h"

#include <QPixmap>

#include "hyperlink/cursors/HandCursor.xpm"

namespace tvt {

namespace {
constexpr int kHotSpotX = 12;
constexpr int kHotSpotY = 2;
} // namespace

QCursor handCursor() { return QCursor(QPixmap(hand_cursor_xpm), kHotSpotX, kHotSpotY); }

} // namespace tvt
