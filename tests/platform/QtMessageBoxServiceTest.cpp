#include "platform/qt/QtMessageBoxService.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tvt {
namespace {

// The box is modal: what the user sees of it is read while it is open, then OK is pressed.
TEST(QtMessageBoxService, ShowsTheTextUnderItsTitleAsAnAlertWithOneOkButton)
{
    QAccessible::Role role = QAccessible::NoRole;
    QString title;
    QString name;
    QString text;
    int buttons = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        role = accessible->role();
        name = accessible->text(QAccessible::Name);
        title = box->windowTitle();
        text = box->text();
        buttons = int(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    QtMessageBoxService messages;
    messages.show(u"Your Search Has Returned 0 Results", u"Tarnwick Velmora Tool");
    EXPECT_EQ(role, QAccessible::AlertMessage);
    EXPECT_EQ(title, QStringLiteral("Tarnwick Velmora Tool"));
    EXPECT_EQ(name, title);
    EXPECT_EQ(text, QStringLiteral("Your Search Has Returned 0 Results"));
    EXPECT_EQ(buttons, 1);
}

// The box belongs to the window the user is in: it stands above it, even above a window that
// stays on top of all others.
TEST(QtMessageBoxService, StandsAboveTheActiveWindow)
{
    QWidget window;
    window.setWindowFlag(Qt::WindowStaysOnTopHint);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget* parent = nullptr;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        parent = box->parentWidget();
        modal = box->windowModality() == Qt::ApplicationModal;
        box->button(QMessageBox::Ok)->click();
    });
    QtMessageBoxService messages;
    messages.show(u"System Information Is Unavailable At This Time", u"TarnwickVelmoraTool ");
    EXPECT_EQ(parent, &window);
    EXPECT_TRUE(modal);
}

} // namespace
} // namespace tvt
