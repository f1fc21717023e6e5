#include "websites/WebsitesWindow.h"

#include "app/ApplicationIcon.h"

namespace tvt {

WebsitesWindow::WebsitesWindow() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("Form11"));
    setWindowIcon(applicationIcon());
    setWindowTitle(QStringLiteral("Websites Links(Information) - Tarnwick Velmora Tool V1.0 - Made By Zembrik"));
}

} // namespace tvt
