#include "app/CommandLine.h"
#include "app/GameLoader.h"
#include "app/NativeDesktop.h"
#include "app/WindowInstances.h"
#include "core/ApplicationInfo.h"
#include "core/WindowInstance.h"
#include "platform/MessageBoxService.h"
#include "platform/ProgramArguments.h"
#include "platform/widgets/LayoutFont.h"

#include <QApplication>
#include <QMetaObject>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

void showDocumentProblems(const tvt::DocumentSource& documents, tvt::MessageBoxService& messages)
{
    const std::vector<std::string>& problems = documents.folderProblems();
    if (!problems.empty())
        messages.show(tvt::documentProblemsMessage(problems), tvt::kApplicationTitle);
}

int run(int argc, char* argv[])
{
    // The command line is read, and what is wrong with it said, before any window system is
    // needed; nothing on it stops the program but --help and --version.
    const tvt::CommandLine command =
        tvt::parseCommandLine(tvt::programArguments(argc, argv), [](const auto& path) {
            std::error_code error;
            return std::filesystem::is_directory(path, error);
        });
    for (const std::string& ignored : command.ignored)
        std::fprintf(stderr, "TarnwickVelmoraTool: ignored %s\n", ignored.c_str());
    if (command.action == tvt::CommandLine::Action::ShowHelp) {
        std::fputs(tvt::usageText().c_str(), stdout);
        return 0;
    }
    if (command.action == tvt::CommandLine::Action::ShowVersion) {
        std::fputs(tvt::versionText().c_str(), stdout);
        return 0;
    }

    QApplication app(argc, argv);
    // The desktop entry the window system matches the windows with (their icon, on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral(TVT_APP_ID));
    tvt::substituteLayoutFont();

    tvt::NativeDesktop desktop;
    tvt::MessageBoxService& messages = desktop.services().messages;
    // The user's documents are read beside the start, so that the main window is up at once;
    // what was wrong with them is said once they are read. A window of one of them opened before
    // then waits for it.
    tvt::DocumentSource documents =
        command.documents
            ? tvt::DocumentSource::readingFolder(
                  *command.documents,
                  [&app, &documents, &messages] {
                      QMetaObject::invokeMethod(
                          &app,
                          [&documents, &messages] { showDocumentProblems(documents, messages); },
                          Qt::QueuedConnection);
                  })
            : tvt::DocumentSource();
    std::optional<tvt::GameLoader> game; // made before the windows, which it outlives
    if (command.game)
        game.emplace(*command.game, documents, messages);
    tvt::WindowInstances windows(desktop.services(), documents, game ? &*game : nullptr);
    windows.mainWindow().show(); // which starts reading the game once it is painted
    return QApplication::exec();
}

} // namespace

// Whatever goes wrong past every check (memory running out, say) ends the program with its
// reason said, not with an abort.
int main(int argc, char* argv[])
{
    const auto fail = [](const char* what) {
        std::fprintf(stderr, "TarnwickVelmoraTool: %s\n", what);
        return 1;
    };
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        return fail(error.what());
    } catch (...) {
        return fail("an unknown error stopped the program");
    }
}
