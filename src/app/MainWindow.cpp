#include "app/MainWindow.h"

#include "app/MainMenu.h"
#include "app/WindowInstances.h"
#include "core/ApplicationIcon.h"
#include "core/ApplicationInfo.h"
#include "core/WindowInstance.h"
#include "find/FindDialogInstance.h"
#include "platform/qt/MenuBarHighlight.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/ScreenTwips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QSystemTrayIcon>

namespace tvt {

MainWindow::MainWindow(WindowInstances& windows) : QMainWindow(nullptr), m_windows(windows)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(toQString(kMainWindowCaption));
    setWindowIcon(applicationIcon());

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(central);

    QMenuBar* bar = menuBar();
    bar->setNativeMenuBar(false);
    highlightMenuBarSelection(bar);
    for (const MenuCommand& command : mainMenu()) {
        QAction* action = bar->addAction(toQString(command.caption));
        action->setObjectName(toQString(command.name));
        const MenuTarget target = command.target;
        connect(action, &QAction::triggered, this,
                [this, target] { m_windows.opened(target).show(); });
    }

    // F10 enters the menu bar as a press and release of Alt does, the convention on every
    // desktop; the arrow keys then move through the commands and Enter runs one.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &press);
        QCoreApplication::sendEvent(this, &release);
    });

    // The client size is that of the area below the menu bar.
    const TwipsScale twips = screenTwips(this);
    const int clientWidth = twips.toPixelsX(10380);
    const int clientHeight = twips.toPixelsY(4320);
    resize(clientWidth, clientHeight + bar->heightForWidth(clientWidth));

    // Shown where the desktop has a notification area; elsewhere it simply stays hidden.
    m_systemTrayIcon1 = new QSystemTrayIcon(applicationIcon(), this);
    m_systemTrayIcon1->setObjectName(QStringLiteral("SystemTrayIcon1"));
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_systemTrayIcon1->show();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void MainWindow::Form_Unload() { m_windows.findDialog(FindDialogId::Shared).unload(); }

} // namespace tvt
