#include "app/NativeDesktop.h"
#include "app/WindowInstance.h"
#include "app/WindowInstances.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    tvt::NativeDesktop desktop;
    tvt::WindowInstances windows(desktop.services());
    windows.mainWindow().show();
    return QApplication::exec();
}
