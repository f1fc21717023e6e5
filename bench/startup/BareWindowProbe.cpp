// The baseline: the same static Qt showing a bare window of the main window's size, ended after
// its first paint.
#include "FirstPaint.h"

#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QuitAfterFirstPaint quit;
    app.installEventFilter(&quit);
    QWidget window;
    window.resize(692, 288);
    window.show();
    return QApplication::exec();
}
