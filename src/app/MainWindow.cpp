#include "app/MainWindow.h"

#include "app/ApplicationIcon.h"
#include "app/ApplicationInfo.h"
#include "app/MainMenu.h"
#include "app/WindowInstance.h"
#include "app/WindowInstances.h"
#include "find/FindDialogInstance.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/ScreenTwips.h"

#include <QCloseEvent>
#include <QMenuBar>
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
    for (const MenuCommand& command : mainMenu()) {
        QAction* action = bar->addAction(toQString(command.caption));
        action->setObjectName(toQString(command.name));
        const std::string_view target = command.target;
        connect(action, &QAction::triggered, this, [this, target] {
            if (WindowInstance* window = m_windows.byName(target))
                window->show();
        });
    }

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

void MainWindow::Form_Unload() { m_windows.findDialog(FindDialogId::Form2).unload(); }

} // namespace tvt
