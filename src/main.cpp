#include "app/CommandLine.h"
#include "app/NativeDesktop.h"
#include "app/WindowInstances.h"
#include "core/ApplicationInfo.h"
#include "core/WindowInstance.h"
#include "platform/MessageBoxService.h"
#include "platform/qt/LayoutFont.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    // --help and --version answer before any window system is needed.
    const tvt::CommandLine asked =
        tvt::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (asked.action == tvt::CommandLine::Action::ShowHelp) {
        std::fputs(tvt::usageText().c_str(), stdout);
        return 0;
    }
    if (asked.action == tvt::CommandLine::Action::ShowVersion) {
        std::fputs(tvt::versionText().c_str(), stdout);
        return 0;
    }

    QApplication app(argc, argv);
    // The desktop entry the window system matches the windows with (their icon, on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral(TVT_APP_ID));
    tvt::substituteLayoutFont();
    // Qt has taken its own options out; what is left, after the program's name, is ours.
    std::vector<std::string> arguments;
    const QStringList given = QApplication::arguments();
    for (qsizetype i = 1; i < given.size(); ++i)
        arguments.push_back(given[i].toStdString());
    const tvt::CommandLine command = tvt::parseCommandLine(arguments);
    switch (command.action) {
    case tvt::CommandLine::Action::ShowHelp:
    case tvt::CommandLine::Action::ShowVersion: break; // answered above
    case tvt::CommandLine::Action::Refuse:
        std::fprintf(stderr, "TarnwickVelmoraTool: %s\n\n%s", command.message.c_str(),
                     tvt::usageText().c_str());
        return 2;
    case tvt::CommandLine::Action::Run: break;
    }

    std::vector<std::string> problems;
    const tvt::DocumentSource documents =
        command.documents ? tvt::DocumentSource::fromFolder(*command.documents, problems)
                          : tvt::DocumentSource();
    tvt::NativeDesktop desktop;
    tvt::WindowInstances windows(desktop.services(documents));
    windows.mainWindow().show();
    if (!problems.empty())
        windows.services().messages.show(tvt::documentProblemsMessage(problems),
                                         tvt::kApplicationTitle);
    return QApplication::exec();
}
