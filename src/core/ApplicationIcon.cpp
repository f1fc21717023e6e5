#include "core/ApplicationIcon.h"

#include <QPixmap>

#include "core/icons/AppIcon.xpm"

namespace tvt {

QIcon applicationIcon()
{
    static const QIcon icon{QPixmap(app_icon_xpm)};
    return icon;
}

} // namespace tvt
