#include "platform/qt/QtMessageBoxService.h"

#include "platform/widgets/ContainerAccessible.h"
#include "platform/widgets/QtStrings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>

namespace tvt {

namespace {

// Whether a window of the program is shown above all ordinary windows (the find dialog is): a
// box in the ordinary band would open beneath it.
bool aWindowStaysOnTop()
{
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return true;
    return false;
}

} // namespace

void QtMessageBoxService::show(std::u16string_view text, std::u16string_view title)
{
    // A message box tells the user of something that happened: a screen reader reads it out
    // as an alert.
    installContainerAccessible<QMessageBox, QAccessible::AlertMessage>();
    QMessageBox box(QMessageBox::NoIcon, toQString(title), toQString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setObjectName(QStringLiteral("MessageBox"));
    // Centred on the window the user is in, but above every window of the program, one that
    // stays on top included; it joins the topmost band only while such a window is shown.
    if (aWindowStaysOnTop())
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Fixed in size on every desktop: on Windows a dialog without this hint gets a sizing border,
    // and a window manager then lets the user resize the box.
    box.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    // The button shows its caption alone, whatever icons the desktop's theme gives buttons.
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
    box.exec();
}

} // namespace tvt
