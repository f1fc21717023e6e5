#pragma once

#include <QIcon>

namespace tvt {

// The application icon (32 x 32 pixels, under 256 colours) that every window and the tray show.
QIcon applicationIcon();

} // namespace tvt
