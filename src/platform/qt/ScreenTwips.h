#pragma once

#include "platform/Twips.h"

class QWidget;

namespace tvt {

// The twips scale of the screen that shows the widget (the primary screen when it has none),
// from the screen's logical dots per inch.
TwipsScale screenTwips(const QWidget* widget = nullptr);

} // namespace tvt
