#include "app/CommandLine.h"
#include "app/GameLoader.h"
#include "app/NativeDesktop.h"
#include "app/WindowInstances.h"
#include "core/ApplicationInfo.h"
#include "core/WindowInstance.h"
#include "platform/FreedMemory.h"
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

// What could not be shown of the user's documents, with what the command line left out; nothing
// when all was well.
void showStartProblems(const tvt::DocumentSource& documents, const std::vector<std::string>& notes,
                       tvt::MessageBoxService& messages)
{
    const std::vector<std::string>& problems = documents.folderProblems();
    if (!problems.empty() || !notes.empty())
        messages.show(tvt::documentProblemsMessage(problems, notes), tvt::kApplicationTitle);
}

int run(int argc, char* argv[])
{
    tvt::giveBackLargeBlocksWhenFreed(); // before a game is read
    // The command line is read, and what is wrong with it said, before any window system is
    // needed; nothing on it stops the program but --help and --version.
    const tvt::CommandLine command =
        tvt::parseCommandLine(tvt::programArguments(argc, argv), tvt::pathKindOf);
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
    // what was wrong with them, and what the command line left out, is said in one message once
    // they are read (with a game, once the game is). A window of one of them opened before then
    // waits for it.
    const bool gameSays = command.game.has_value();
    tvt::DocumentSource documents =
        command.documents ? tvt::DocumentSource::readingFolder(
                                *command.documents,
                                [&app, &documents, &messages, &command, gameSays] {
                                    if (gameSays)
                                        return;
                                    QMetaObject::invokeMethod(
                                        &app,
                                        [&documents, &messages, &command] {
                                            showStartProblems(documents, command.ignored, messages);
                                        },
                                        Qt::QueuedConnection);
                                })
                          : tvt::DocumentSource();
    if (!command.documents && !gameSays && !command.ignored.empty())
        QMetaObject::invokeMethod(
            &app,
            [&documents, &messages, &command] {
                showStartProblems(documents, command.ignored, messages);
            },
            Qt::QueuedConnection);
    std::optional<tvt::GameLoader> game; // made before the windows, which it outlives
    if (command.game)
        game.emplace(*command.game, documents, messages, command.ignored);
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
