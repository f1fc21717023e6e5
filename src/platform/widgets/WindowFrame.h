#pragma once

#include <QSize>

class QWidget;

namespace tvt {

// What a top-level window's whole frame adds to its client area, as the platform sizes the
// window, in device-independent pixels. On Windows that frame includes the sizing borders that
// Windows 10 and wine keep out of Qt's frame geometry, so it is read from the window itself;
// elsewhere it is Qt's frame.
QSize wholeFrameOf(const QWidget& window);

} // namespace tvt
