#include "about/AboutBox.h"

#include "app/ApplicationIcon.h"

namespace tvt {

AboutBox::AboutBox() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowIcon(applicationIcon());
    setWindowTitle(QStringLiteral("About TarnwickVelmoraTool "));
}

} // namespace tvt
