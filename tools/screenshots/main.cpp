// Opens every window of the program through the main window's menu, on the real X server that
// scripts/screenshots starts, and saves one PNG per window (frame included) into a folder.
#include "app/MainMenu.h"
#include "app/WindowInstance.h"
#include "app/WindowInstances.h"
#include "platform/DefaultUrlOpener.h"
#include "platform/NativeServices.h"
#include "platform/qt/QtMessageBoxService.h"
#include "platform/qt/QtStrings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QScreen>
#include <QThread>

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

bool save(QWidget* window, const QDir& folder)
{
    const QRect frame = window->frameGeometry();
    const QPixmap shot = window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(),
                                                      frame.height());
    const QString path = folder.filePath(window->objectName() + QStringLiteral(".png"));
    const bool ok = shot.save(path);
    std::printf("%s %s (%dx%d client)\n", ok ? "saved" : "FAILED", qPrintable(path),
                window->width(), window->height());
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    QDir().mkpath(folder.path());

    tvt::QtMessageBoxService messages;
    tvt::NativeServices native;
    tvt::DefaultUrlOpener urls;
    tvt::WindowInstances windows(
        {messages, native.registry(), native.files(), native.processes(), urls});
    windows.mainWindow().show();
    auto* mainWindow = static_cast<QMainWindow*>(windows.mainWindow().widget());
    settle(800);
    bool ok = save(mainWindow, folder);

    for (const tvt::MenuCommand& command : tvt::mainMenu()) {
        auto* action = mainWindow->findChild<QAction*>(tvt::toQString(command.name));
        if (!action) {
            std::printf("FAILED: no menu command %s\n", command.name.data());
            ok = false;
            continue;
        }
        action->trigger();
        settle(800);
        tvt::WindowInstance* target = windows.byName(command.target);
        if (!target || !target->widget()) {
            std::printf("FAILED: %s opened no window\n", command.name.data());
            ok = false;
            continue;
        }
        ok = save(target->widget(), folder) && ok;
        target->unload();
        settle(200);
    }
    return ok ? 0 : 1;
}
