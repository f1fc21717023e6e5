#include "app/WindowInstance.h"
#include "app/WindowInstances.h"
#include "platform/qt/QtMessageBoxService.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    tvt::QtMessageBoxService messages;
    tvt::WindowInstances windows({messages});
    windows.mainWindow().show();
    return QApplication::exec();
}
