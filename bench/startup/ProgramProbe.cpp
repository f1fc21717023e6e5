// Starts as TarnwickVelmoraTool.exe does (src/main.cpp) and ends after the first paint.
#include "FirstPaint.h"

#include "app/NativeDesktop.h"
#include "app/WindowInstances.h"
#include "core/WindowInstance.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QuitAfterFirstPaint quit;
    app.installEventFilter(&quit);
    tvt::NativeDesktop desktop;
    tvt::WindowInstances windows(desktop.services());
    windows.mainWindow().show();
    return QApplication::exec();
}
