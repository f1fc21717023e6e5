// A game of 200,000 entries shown, with its pack listing open: the time from a pack added to the
// game's folder to its files in the open viewer's document, beside the program's own read of
// the same game in the same run.
#include "OffscreenBenchmark.h"
#include "ViewerBenchmark.h"

#include "app/GameLoader.h"
#include "app/NativeDesktop.h"
#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "documents/DocumentSource.h"
#include "support/BenchGame.h"
#include "support/StepSeconds.h"
#include "viewers/DocumentView.h"
#include "viewers/ViewerWindow.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kEntries = 200000; // in four packs
constexpr std::size_t kAdded = 1000;     // in the pack added
constexpr double kGoalSeconds = 2.0;

const tvt::bench::Game& benchGame()
{
    static const tvt::bench::Game game(kEntries);
    return game;
}

// The pack added in a round: entries of names of its own, the first of them a model.
struct AddedPack {
    explicit AddedPack(int round)
        : first(kEntries + std::size_t(round) * kAdded),
          marker(QStringLiteral("part_%1.mdl").arg(qulonglong(first)))
    {
    }
    std::size_t first;
    QString marker; // a name the pack holds
};

fs::path addedPath() { return benchGame().folder() / "pack004.vpk"; }

// Written beside the game folder, so that it comes into it whole, with a rename, as a copy that
// has ended does: the time counts from the moment the pack is there.
fs::path stagedPack(const AddedPack& pack)
{
    const fs::path staged = benchGame().folder().parent_path() / "pack004.vpk.staged";
    std::ofstream(staged, std::ios::binary) << tvt::bench::makePack(pack.first, kAdded);
    return staged;
}

void waitFor(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// The program shown with the game read and its pack listing open, as a user has it.
struct Session {
    tvt::NativeDesktop desktop;
    tvt::DocumentSource documents;
    tvt::GameLoader loader{
        {benchGame().folder(), std::nullopt}, documents, desktop.services().messages};
    tvt::WindowInstances windows{desktop.services(), documents, &loader};
    tvt::DocumentView* text = nullptr;

    Session()
    {
        windows.mainWindow().show();
        waitFor([this] { return !loader.isReading() && !loader.isBusy(); });
        windows.viewer(tvt::ViewerId::PackList).show();
        auto* viewer =
            static_cast<tvt::ViewerWindow*>(windows.viewer(tvt::ViewerId::PackList).widget());
        text = viewer->Text1();
        tvt::PaintWatch(text->viewport()).waitForOne();
    }
    ~Session()
    {
        windows.viewer(tvt::ViewerId::PackList).unload();
        windows.mainWindow().unload();
        tvt::settleDeletes();
    }

    // The new pack is the listing's last section: its names are looked for from the end.
    bool shows(const QString& marker) const { return text->toPlainText().lastIndexOf(marker) >= 0; }
};

void BM_PackAddedToOpenViewer(benchmark::State& state)
{
    Session session;
    int round = 0;
    for (auto _ : state) {
        const AddedPack pack(round++);
        const fs::path staged = stagedPack(pack);
        const Clock::time_point added = Clock::now();
        fs::rename(staged, addedPath());
        waitFor([&] { return session.shows(pack.marker); });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - added).count());
        // The game as it was for the next round: the pack removed and read away.
        fs::remove(addedPath());
        waitFor([&] { return !session.shows(pack.marker) && !session.loader.isBusy(); });
    }
}

// The program's own read of the same game with the pack added, from its start to the documents
// in place.
void BM_ReadGameWithThePack(benchmark::State& state)
{
    fs::rename(stagedPack(AddedPack(0)), addedPath());
    tvt::NativeDesktop desktop;
    for (auto _ : state) {
        tvt::DocumentSource documents;
        tvt::GameLoader loader({benchGame().folder(), std::nullopt}, documents,
                               desktop.services().messages);
        loader.start();
        waitFor([&] { return !loader.isReading(); });
        benchmark::DoNotOptimize(documents.isOwn(tvt::DocumentId::PackListing));
    }
    fs::remove(addedPath());
}

BENCHMARK(BM_PackAddedToOpenViewer)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGameWithThePack)->Iterations(5)->Unit(benchmark::kMillisecond);

class WatchReporter final : public tvt::SecondsReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double seconds = this->seconds("BM_PackAddedToOpenViewer");
        const double ratio = this->ratio("BM_PackAddedToOpenViewer", "BM_ReadGameWithThePack");
        if (seconds <= 0 || ratio <= 0)
            return;
        std::printf("\na pack added to a game of 200,000 entries, to its files in the open pack "
                    "listing:\n  %.2f s (goal <= %.1f s) %s; %.2f times the program's own read "
                    "of the game (%.2f s)\n",
                    seconds, kGoalSeconds, seconds <= kGoalSeconds ? "ok" : "OVER", ratio,
                    this->seconds("BM_ReadGameWithThePack"));
    }
};

} // namespace

int main(int argc, char** argv)
{
    WatchReporter reporter;
    return tvt::runOffscreenBenchmarks(argc, argv, reporter);
}
