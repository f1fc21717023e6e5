#pragma once

#include <QCursor>

namespace tvt {

// The link's pointer: a 32 x 32 hand whose hot spot is the fingertip (x 12, y 2).
QCursor handCursor();

} // namespace tvt
