// Starts as the program does (src/main.cpp), with the documents of --documents FOLDER where it
// is given that, and ends after the first paint.
#include "FirstPaint.h"

#include "app/CommandLine.h"
#include "app/NativeDesktop.h"
#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "documents/DocumentSource.h"
#include "platform/ProgramArguments.h"
#include "platform/widgets/LayoutFont.h"

int main(int argc, char* argv[])
{
    const tvt::CommandLine command =
        tvt::parseCommandLine(tvt::programArguments(argc, argv), tvt::pathKindOf);
    QApplication app(argc, argv);
    tvt::substituteLayoutFont();
    QuitAfterFirstPaint quit;
    app.installEventFilter(&quit);
    tvt::DocumentSource documents = command.documents
                                        ? tvt::DocumentSource::readingFolder(*command.documents)
                                        : tvt::DocumentSource();
    tvt::NativeDesktop desktop;
    tvt::WindowInstances windows(desktop.services(), documents);
    windows.mainWindow().show();
    return QApplication::exec();
}
