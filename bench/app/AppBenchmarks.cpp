// Start-up and the opening of each viewer on the offscreen platform, each beside a bare Qt
// baseline doing the same visible work, and their ratio.
#include "OffscreenBenchmark.h"

#include "GameCommand.h"
#include "app/GameLoader.h"
#include "app/NativeDesktop.h"
#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "documents/DocumentCatalogue.h"
#include "documents/DocumentSource.h"
#include "documents/StoredFormReader.h"
#include "platform/widgets/QtStrings.h"
#include "support/BenchGame.h"
#include "support/StepSeconds.h"
#include "viewers/DocumentView.h"
#include "viewers/ViewerKind.h"
#include "viewers/ViewerWindow.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>

namespace {

using Clock = std::chrono::steady_clock;

// Waits until the widget has painted once, and keeps when its first paint came: the events
// handled after it in the same pass (a game's read begun on that paint telling its first steps)
// are not the window's start.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;
    Clock::time_point paintedAt;

    void wait()
    {
        while (!painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            paintedAt = Clock::now();
        }
        return false;
    }
};

double secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void settleDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// From nothing to the main window painted; with range(0) entries, given a game of that many to
// read (which goes on beside it, and is let finish outside the time measured).
void BM_StartupMainWindow(benchmark::State& state)
{
    const auto entries = static_cast<std::size_t>(state.range(0));
    std::optional<tvt::bench::Game> game;
    if (entries > 0)
        game.emplace(entries);
    for (auto _ : state) {
        // Made and taken down outside the time measured, as the baseline's window is.
        auto documents = std::make_unique<tvt::DocumentSource>();
        auto desktop = std::make_unique<tvt::NativeDesktop>();
        const Clock::time_point start = Clock::now();
        std::optional<tvt::GameLoader> loader;
        if (game)
            loader.emplace(tvt::GameInput{game->folder(), std::nullopt}, *documents,
                           desktop->services().messages);
        auto windows = std::make_unique<tvt::WindowInstances>(desktop->services(), *documents,
                                                              loader ? &*loader : nullptr);
        windows->mainWindow().show(); // and the game is read once it is painted
        PaintWatch watch(windows->mainWindow().widget());
        watch.wait();
        state.SetIterationTime(secondsBetween(start, watch.paintedAt));
        while (loader && loader->isReading())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        windows->mainWindow().unload();
        settleDeletes();
        windows.reset();
        loader.reset();
        documents.reset();
        desktop.reset();
    }
}

void BM_StartupBaseline(benchmark::State& state)
{
    const QStringList items = {QStringLiteral("CharacterFull"),
                               QStringLiteral("ModelFull"),
                               QStringLiteral("Vpk1x1Extraction"),
                               QStringLiteral("Cvarlist"),
                               QStringLiteral("Commandlist"),
                               QStringLiteral("Websites"),
                               QStringLiteral("Help"),
                               QStringLiteral("About")};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto* window = new QMainWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
        for (const QString& item : items)
            window->menuBar()->addAction(item);
        window->setCentralWidget(new QWidget);
        window->resize(692, 307);
        window->show();
        PaintWatch watch(window);
        watch.wait();
        state.SetIterationTime(secondsBetween(start, watch.paintedAt));
        window->close();
        settleDeletes();
    }
}

void BM_OpenViewer(benchmark::State& state)
{
    const auto id = static_cast<tvt::ViewerId>(state.range(0));
    tvt::NativeDesktop desktop;
    tvt::WindowInstances windows(desktop.services());
    for (auto _ : state) {
        windows.viewer(id).show();
        auto* viewer = static_cast<tvt::ViewerWindow*>(windows.viewer(id).widget());
        PaintWatch watch(viewer->Text1()->viewport());
        watch.wait();
        state.PauseTiming();
        windows.viewer(id).unload();
        settleDeletes();
        state.ResumeTiming();
    }
    state.SetLabel(std::string(tvt::viewerKind(id).name));
}

// A bare QPlainTextEdit given the same plain text, shown to its first paint.
void BM_OpenViewerBaseline(benchmark::State& state)
{
    const auto id = static_cast<tvt::ViewerId>(state.range(0));
    const tvt::StoredFormReadResult read =
        tvt::readStoredForm(tvt::storedForm(tvt::viewerKind(id).document));
    const QString text = tvt::toQString(tvt::plainText(read.lines));
    for (auto _ : state) {
        auto* edit = new QPlainTextEdit;
        edit->setAttribute(Qt::WA_DeleteOnClose);
        edit->setPlainText(text);
        edit->resize(682, 313);
        edit->show();
        PaintWatch watch(edit->viewport());
        watch.wait();
        state.PauseTiming();
        edit->close();
        settleDeletes();
        state.ResumeTiming();
    }
    state.SetLabel(std::string(tvt::viewerKind(id).name));
}

// The program's own read of a game of range(0) entries, from the start of reading to its
// documents in place, beside docgen game's read and build of the same game without its writes.
void BM_ReadGameInProcess(benchmark::State& state)
{
    const tvt::bench::Game game(static_cast<std::size_t>(state.range(0)));
    tvt::NativeDesktop desktop;
    for (auto _ : state) {
        tvt::DocumentSource documents;
        tvt::GameLoader loader({game.folder(), std::nullopt}, documents,
                               desktop.services().messages);
        loader.start();
        while (loader.isReading())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        benchmark::DoNotOptimize(documents.isOwn(tvt::DocumentId::PackListing));
    }
}

void BM_DocgenGameWithoutWrites(benchmark::State& state)
{
    const tvt::bench::Game game(static_cast<std::size_t>(state.range(0)));
    std::ostringstream said;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            docgen::gameDocumentFiles({game.folder(), std::nullopt}, game.out(), said));
}

constexpr int kViewers = 5;
constexpr int kStartupGame = 20000;
constexpr int kReadGame = 100000;

BENCHMARK(BM_StartupMainWindow)
    ->Arg(0)
    ->Arg(kStartupGame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupBaseline)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenViewer)->DenseRange(0, kViewers - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenViewerBaseline)->DenseRange(0, kViewers - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGameInProcess)->Arg(kReadGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocgenGameWithoutWrites)->Arg(kReadGame)->Unit(benchmark::kMillisecond);

// Prints each measured figure beside its baseline as a ratio, after the usual table.
class RatioReporter final : public tvt::SecondsReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nratios (program / bare Qt baseline):\n");
        print("start-up to the main window shown", "BM_StartupMainWindow/0", "BM_StartupBaseline",
              1.3);
        // Each number is a string of its own before it is joined: where a literal is put before a
        // temporary string, g++ 12 warns of an overlap that cannot happen (-Wrestrict).
        const std::string startupGame = std::to_string(kStartupGame);
        print("start-up with a game of " + startupGame + " entries",
              "BM_StartupMainWindow/" + startupGame, "BM_StartupMainWindow/0", 1.3);
        const std::string readGame = std::to_string(kReadGame);
        print("a game of " + readGame + " entries read, against docgen game",
              "BM_ReadGameInProcess/" + readGame, "BM_DocgenGameWithoutWrites/" + readGame, 1.2);
        for (int i = 0; i < kViewers; ++i) {
            const std::string arg = std::to_string(i);
            const std::string name(tvt::viewerKinds()[static_cast<std::size_t>(i)].name);
            print("open " + name + " to its first paint", "BM_OpenViewer/" + arg,
                  "BM_OpenViewerBaseline/" + arg, 1.5);
        }
    }

private:
    void print(const std::string& what, const std::string& measured, const std::string& baseline,
               double limit)
    {
        const double ratio = this->ratio(measured, baseline);
        if (ratio <= 0)
            return;
        std::printf("  %-40s %6.2f  (goal <= %.1f) %s\n", what.c_str(), ratio, limit,
                    ratio <= limit ? "ok" : "OVER");
    }
};

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    return tvt::runOffscreenBenchmarks(argc, argv, reporter);
}
