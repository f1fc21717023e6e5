#include "platform/widgets/WindowFrame.h"

#include <QWidget>

namespace tvt {

QSize wholeFrameOf(const QWidget& window) { return window.frameGeometry().size() - window.size(); }

} // namespace tvt
