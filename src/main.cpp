#include "app/WindowInstance.h"
#include "app/WindowInstances.h"
#include "platform/DefaultUrlOpener.h"
#include "platform/NativeServices.h"
#include "platform/qt/QtMessageBoxService.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    tvt::QtMessageBoxService messages;
    tvt::NativeServices native;
    tvt::DefaultUrlOpener urls;
    tvt::WindowInstances windows(
        {messages, native.registry(), native.files(), native.processes(), urls});
    windows.mainWindow().show();
    return QApplication::exec();
}
