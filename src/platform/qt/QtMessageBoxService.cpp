#include "platform/qt/QtMessageBoxService.h"

#include "platform/qt/QtStrings.h"

#include <QMessageBox>

namespace tvt {

void QtMessageBoxService::show(std::u16string_view text, std::u16string_view title)
{
    QMessageBox box(QMessageBox::NoIcon, toQString(title),
                    toQString(text), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

} // namespace tvt
