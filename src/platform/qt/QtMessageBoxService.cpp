#include "platform/qt/QtMessageBoxService.h"

#include "platform/qt/ContainerAccessible.h"
#include "platform/qt/QtStrings.h"

#include <QApplication>
#include <QMessageBox>

namespace tvt {

void QtMessageBoxService::show(std::u16string_view text, std::u16string_view title)
{
    // A message box tells the user of something that happened: a screen reader reads it out
    // as an alert.
    installContainerAccessible<QMessageBox, QAccessible::AlertMessage>();
    QMessageBox box(QMessageBox::NoIcon, toQString(title), toQString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

} // namespace tvt
