// Opens every window of the program through the main window's menu, on the real X server that
// scripts/screenshots starts, and saves one PNG per window (frame included) into a folder.
#include "app/MainMenu.h"
#include "app/NativeDesktop.h"
#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "find/FindDialog.h"
#include "find/FindDialogInstance.h"
#include "platform/widgets/LayoutFont.h"
#include "platform/widgets/QtStrings.h"
#include "platform/widgets/TaskbarButton.h"
#include "viewers/DocumentView.h"
#include "viewers/ViewerWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>

namespace {

void settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

bool save(QWidget* window, const QDir& folder, const QString& suffix = {})
{
    const QRect frame = window->frameGeometry();
    const QPixmap shot =
        window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const QString path = folder.filePath(window->objectName() + suffix + QStringLiteral(".png"));
    const bool ok = shot.save(path);
    std::printf("%s %s (%dx%d client)\n", ok ? "saved" : "FAILED", qPrintable(path),
                window->width(), window->height());
    return ok;
}

// The user moves the find dialog, goes to another application and comes back: the dialog stays
// where it was put. Only a real window system has another application to go to.
bool comeBackFromAnotherApplication(QWidget* dialog)
{
    dialog->move(dialog->pos() + QPoint(-60, 40));
    settle(300);
    const QPoint moved = dialog->pos();
    QProcess other;
    other.start(QStringLiteral("xmessage"), {QStringLiteral("-geometry"), QStringLiteral("+0+0"),
                                             QStringLiteral("another application")});
    settle(1000);
    const bool left = QApplication::activeWindow() == nullptr;
    dialog->activateWindow();
    settle(500);
    other.kill();
    other.waitForFinished();
    if (!left) {
        std::printf("FAILED: the other application did not take the focus\n");
        return false;
    }
    if (dialog->pos() != moved || !dialog->isActiveWindow()) {
        std::printf(
            "FAILED: back from another application the find dialog moved from (%d, %d) to (%d, %d)\n",
            moved.x(), moved.y(), dialog->x(), dialog->y());
        return false;
    }
    std::printf("checked: back from another application the find dialog stays where it was\n");
    return true;
}

// The client windows as the window manager stacks them, from the bottom up.
QList<WId> stackingOrder()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-notype"),
                                          QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    xprop.waitForFinished(5000);
    // "_NET_CLIENT_LIST_STACKING: window id # 0x400005, 0x600003"
    const QString answer = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    QList<WId> ids;
    for (const QString& id : answer.section(QLatin1Char('#'), 1).split(QLatin1Char(','))) {
        bool number = false;
        const WId value = id.trimmed().toULongLong(&number, 16);
        if (number)
            ids << value;
    }
    return ids;
}

// With the find dialog open over its viewer, the user clicks the viewer and presses F2 on a miss:
// the message box stands above the dialog, which stays on top of ordinary windows, so that its
// OK button can be reached. Only a window manager stacks windows.
bool missAboveTheFindDialog(tvt::ViewerWindow* viewer, tvt::FindDialog* dialog, const QDir& folder)
{
    viewer->Command1()->click(); // the dialog at its place over the viewer, active
    settle(500);
    dialog->Text1()->setText(QStringLiteral("no_such_cvar_anywhere"));
    viewer->Text1()->setSelLength(0); // F2 then searches the dialog's text
    viewer->activateWindow();
    settle(500);
    if (!viewer->isActiveWindow() || !dialog->isVisible()) {
        std::printf("FAILED: the viewer did not become active under its find dialog\n");
        return false;
    }
    bool ok = false;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = true;
        settle(800);
        // The window manager may tell the program where it put the box some time after the box
        // is up: until then the box's place is the one the program asked for. The stacking is
        // read once the places are in.
        bool overlap = box->frameGeometry().intersects(dialog->frameGeometry());
        for (int waited = 0; !overlap && waited < 2000; waited += 100) {
            settle(100);
            overlap = box->frameGeometry().intersects(dialog->frameGeometry());
        }
        const QList<WId> stacking = stackingOrder();
        const qsizetype boxAt = stacking.indexOf(box->winId());
        const qsizetype dialogAt = stacking.indexOf(dialog->winId());
        // The viewer's area of the screen, with the dialog and the box over it.
        ok = save(viewer, folder, QStringLiteral("-miss")) && boxAt >= 0 && dialogAt >= 0 &&
             boxAt > dialogAt && overlap;
        if (ok)
            std::printf("checked: the message box of a miss stands above the find dialog\n");
        else
            std::printf(
                "FAILED: the message box is number %lld and the find dialog number %lld of %lld windows stacked from the bottom (they overlap: %s; the box at %d,%d %dx%d, the dialog at %d,%d %dx%d)\n",
                static_cast<long long>(boxAt), static_cast<long long>(dialogAt),
                static_cast<long long>(stacking.size()), overlap ? "yes" : "no",
                box->frameGeometry().x(), box->frameGeometry().y(), box->frameGeometry().width(),
                box->frameGeometry().height(), dialog->frameGeometry().x(),
                dialog->frameGeometry().y(), dialog->frameGeometry().width(),
                dialog->frameGeometry().height());
        box->button(QMessageBox::Ok)->click();
    });
    QTest::keyClick(viewer->Text1(), Qt::Key_F2);
    settle(300);
    if (!seen)
        std::printf("FAILED: F2 on a miss showed no message box\n");
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    tvt::substituteLayoutFont();
    // The desktop's font at another size, as a user sets it in qt6ct: TVT_DESKTOP_FONT_POINTS.
    if (const double points = qEnvironmentVariable("TVT_DESKTOP_FONT_POINTS").toDouble();
        points > 0) {
        QFont desktopFont = QApplication::font();
        desktopFont.setPointSizeF(points);
        QApplication::setFont(desktopFont);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    QDir().mkpath(folder.path());

    tvt::NativeDesktop desktop;
    tvt::WindowInstances windows(desktop.services());
    windows.mainWindow().show();
    auto* mainWindow = static_cast<QMainWindow*>(windows.mainWindow().widget());
    settle(800);
    bool ok = save(mainWindow, folder);

    // The menu bar entered from the keyboard: F10, then Right to the third command.
    QTest::keyClick(mainWindow, Qt::Key_F10);
    settle(200);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    settle(300);
    ok = save(mainWindow, folder, QStringLiteral("-menu")) && ok;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle(200);

    for (const tvt::MenuCommand& command : tvt::mainMenu()) {
        auto* action = mainWindow->findChild<QAction*>(tvt::toQString(command.name));
        if (!action) {
            std::printf("FAILED: no menu command %s\n", command.name.data());
            ok = false;
            continue;
        }
        action->trigger();
        settle(800);
        tvt::WindowInstance* target = &windows.opened(command.target);
        if (!target->widget()) {
            std::printf("FAILED: %s opened no window\n", command.name.data());
            ok = false;
            continue;
        }
        ok = save(target->widget(), folder) && ok;
        if (command.target == tvt::MenuTarget(tvt::OtherWindow::About)) {
            if (tvt::isKeptOffTaskbar(target->widget())) {
                std::printf("checked: the about box asks to be kept off the taskbar\n");
            } else {
                std::printf("FAILED: the about box does not ask to be kept off the taskbar\n");
                ok = false;
            }
            // Alt held shows the access key of "System Info...".
            QTest::keyPress(target->widget(), Qt::Key_Alt, Qt::AltModifier);
            settle(300);
            ok = save(target->widget(), folder, QStringLiteral("-alt")) && ok;
            QTest::keyRelease(target->widget(), Qt::Key_Alt);
            // Tab from OK to the icon, which shows the focus.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle(300);
            ok = save(target->widget(), folder, QStringLiteral("-focus")) && ok;
        }
        if (command.target == tvt::MenuTarget(tvt::OtherWindow::Websites)) {
            // The keyboard's way through the links: Tab twice, to the second one.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle(300);
            ok = save(target->widget(), folder, QStringLiteral("-focus")) && ok;
        }
        target->unload();
        settle(200);
    }

    // A search in progress: a word selected in the cvar viewer, Search pressed, then Find once.
    // Saves the find dialog and the viewer with the hit selected.
    if (auto* cvarlist = mainWindow->findChild<QAction*>(QStringLiteral("mnuCvarlist"))) {
        cvarlist->trigger();
        settle(800);
        auto* viewer =
            static_cast<tvt::ViewerWindow*>(windows.viewer(tvt::ViewerId::CvarList).widget());
        const QString text = viewer->Text1()->toPlainText();
        qsizetype at = text.indexOf(QStringLiteral("fog_"));
        const qsizetype length = at >= 0 ? 3 : 4;
        at = std::max<qsizetype>(at, 0);
        viewer->Text1()->setSelStart(static_cast<std::int32_t>(at));
        viewer->Text1()->setSelLength(static_cast<std::int32_t>(length));
        viewer->Command1()->click();
        settle(800);
        tvt::FindDialogInstance& dialog = windows.findDialog(tvt::FindDialogId::Shared);
        if (auto* find = dialog.dialog()
                             ? dialog.dialog()->findChild<QPushButton*>(QStringLiteral("Command1"))
                             : nullptr) {
            find->click();
            settle(500);
            ok = save(dialog.dialog(), folder, QStringLiteral("-search")) && ok;
            ok = save(viewer, folder, QStringLiteral("-search")) && ok;
            // The Find button with the focus, as Tab brings it there.
            find->setFocus(Qt::TabFocusReason);
            settle(300);
            ok = save(dialog.dialog(), folder, QStringLiteral("-focus")) && ok;
            ok = comeBackFromAnotherApplication(dialog.dialog()) && ok;
            ok = missAboveTheFindDialog(viewer, dialog.dialog(), folder) && ok;
        } else {
            std::printf("FAILED: the Search button opened no find dialog\n");
            ok = false;
        }
        windows.viewer(tvt::ViewerId::CvarList).unload();
        settle(200);
    }

    // The search over every document, as Ctrl+Shift+F opens it, with "tremere" typed: the hits
    // listed by document once the search is done, the first hit of the pack listing selected.
    windows.findInAllDocuments();
    settle(500);
    QWidget* search = windows.allDocuments().widget();
    auto* field = search ? search->findChild<QLineEdit*>(QStringLiteral("SearchText")) : nullptr;
    auto* counts = search ? search->findChild<QLabel*>(QStringLiteral("Counts")) : nullptr;
    auto* hits = search ? search->findChild<QTreeView*>(QStringLiteral("Hits")) : nullptr;
    if (field && counts && hits) {
        QTest::keyClicks(field, QStringLiteral("tremere"));
        QElapsedTimer waited;
        waited.start();
        while (counts->text().startsWith(QStringLiteral("Searching")) && waited.elapsed() < 10000)
            settle(50);
        const QAbstractItemModel* model = hits->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex document = model->index(row, 0);
            if (document.data().toString().startsWith(QStringLiteral("Pack listing"))) {
                hits->setCurrentIndex(model->index(0, 0, document));
                hits->scrollTo(model->index(0, 0, document), QAbstractItemView::PositionAtCenter);
            }
        }
        hits->setFocus(Qt::TabFocusReason);
        settle(500);
        const bool searched = !counts->text().startsWith(QStringLiteral("Searching"));
        std::printf("%s: the search for tremere says \"%s\"\n", searched ? "checked" : "FAILED",
                    qPrintable(counts->text()));
        ok = save(search, folder) && searched && ok;
        // And the console lists' rows: name, value, flags and help.
        field->setText(QStringLiteral("fog_"));
        waited.restart();
        while (counts->text().startsWith(QStringLiteral("Searching")) && waited.elapsed() < 10000)
            settle(50);
        settle(300);
        ok = save(search, folder, QStringLiteral("-console")) && ok;
    } else {
        std::printf("FAILED: Ctrl+Shift+F's window has no search field, counts or hits\n");
        ok = false;
    }
    windows.allDocuments().unload();
    settle(200);
    return ok ? 0 : 1;
}
