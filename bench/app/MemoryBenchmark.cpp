// Peak memory of the program with every window open, beside a bare Qt program that only holds
// the six plain texts. Each runs in a child process of its own so that its peak is its own.
#include "OffscreenBenchmark.h"

#include "app/MainMenu.h"
#include "app/NativeDesktop.h"
#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "documents/DocumentCatalogue.h"
#include "documents/StoredFormReader.h"
#include "find/FindDialogInstance.h"
#include "platform/widgets/QtStrings.h"
#include "viewers/ViewerWindow.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The process's peak resident set (VmHWM), in kilobytes.
long peakKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

int runProgram(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    tvt::NativeDesktop desktop;
    tvt::WindowInstances windows(desktop.services());
    windows.mainWindow().show();
    for (const tvt::MenuCommand& command : tvt::mainMenu())
        windows.opened(command.target).show();
    for (const tvt::ViewerKind& kind : tvt::viewerKinds())
        static_cast<tvt::ViewerWindow*>(windows.viewer(kind.id).widget())->Command1()->click();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    std::printf("%ld\n", peakKilobytes());
    return 0;
}

int runBare(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::vector<QString> texts;
    for (const tvt::CatalogueEntry& entry : tvt::documentCatalogue()) {
        std::u16string text;
        tvt::readStoredFormText(tvt::storedForm(entry.id), text);
        texts.push_back(tvt::toQString(text));
    }
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    std::printf("%ld\n", peakKilobytes());
    return 0;
}

// Runs this program again as a child in the given role and reads the peak it prints.
long childPeak(const char* role)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        execl("/proc/self/exe", "app_memory_bench", "--child", role, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    char buffer[64] = {};
    const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer - 1);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::atol(buffer);
}

void BM_PeakMemoryEveryWindowOpen(benchmark::State& state)
{
    long program = 0;
    long bare = 0;
    for (auto _ : state) {
        program = childPeak("program");
        bare = childPeak("bare");
    }
    if (program <= 0 || bare <= 0) {
        state.SkipWithError("a child process failed");
        return;
    }
    state.counters["program_kB"] = static_cast<double>(program);
    state.counters["bare_kB"] = static_cast<double>(bare);
    state.counters["ratio"] = static_cast<double>(program) / static_cast<double>(bare);
    std::printf(
        "\npeak memory, every window open / bare program with the six texts: %.2f (goal <= 2.0) %s\n",
        static_cast<double>(program) / static_cast<double>(bare),
        program <= 2 * bare ? "ok" : "OVER");
}

BENCHMARK(BM_PeakMemoryEveryWindowOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    tvt::useOffscreenPlatform();
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return std::strcmp(argv[2], "program") == 0 ? runProgram(1, argv) : runBare(1, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
