#include "platform/qt/CaptionFit.h"

#include <QWidget>

#include <algorithm>

namespace tvt {

void widenToCaption(QWidget* control, int rightLimit)
{
    const int needed = control->sizeHint().width();
    const int room = std::max(control->width(), rightLimit - control->x());
    if (needed > control->width())
        control->resize(std::min(needed, room), control->height());
}

} // namespace tvt
