// docgen game over generated packs of 10,000 and 100,000 entries: its time should grow no faster
// than the entry count ("x_10000_entries" at most 11 for the larger run). And the listing of one
// pack read straight from its directory against the listing of the same tree's manifest
// ("x_manifest_listing", at most 1.2).
#include "GameCommand.h"
#include "ListingFiles.h"
#include "support/BenchGame.h"

#include "documents/ListingBuilder.h"
#include "documents/Manifest.h"
#include "documents/PackDirectory.h"
#include "documents/StoredFormWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using tvt::bench::Game;

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void runGame(const Game& game)
{
    const std::vector<std::string> args = {game.folder().string(), game.out().string()};
    std::ostringstream said;
    docgen::runCommand(docgen::gameCommand(), docgen::Arguments(args.begin(), args.end()), said);
}

double secondsFor10000 = 0;

// The run's label: its ratio's goal, and "OVER" where the ratio misses it.
std::string goalLabel(double ratio, double goal)
{
    char label[32];
    std::snprintf(label, sizeof label, "goal <= %.1f: %s", goal, ratio <= goal ? "ok" : "OVER");
    return label;
}

void BM_Game(benchmark::State& state)
{
    const auto entries = static_cast<std::size_t>(state.range(0));
    const Game game(entries);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        runGame(game);
        const double took = seconds(std::chrono::steady_clock::now() - start);
        total += took;
        state.SetIterationTime(took);
    }
    const double each = total / double(state.iterations());
    state.counters["entries_per_s"] = benchmark::Counter(double(entries) / each);
    if (entries == 10000)
        secondsFor10000 = each;
    else if (secondsFor10000 > 0) {
        state.counters["x_10000_entries"] = benchmark::Counter(each / secondsFor10000);
        state.SetLabel(goalLabel(each / secondsFor10000, 11));
    }
}
BENCHMARK(BM_Game)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// As docgen lists them: from the file on disk to the document in its stored form, the pack read
// from its directory against the manifest of the same tree read from its text.
void BM_PackAgainstManifestListing(benchmark::State& state)
{
    const Game game(400000); // pack000 holds 100,000 entries
    const std::uint64_t size = fs::file_size(game.pack());
    const fs::path manifestFile = game.folder() / "pack000.manifest";
    {
        std::ifstream probe(game.pack(), std::ios::binary);
        std::vector<tvt::ManifestEntry> entries;
        for (const tvt::PackEntry& entry : tvt::readPackDirectory(probe, size, "pack000.vpk"))
            entries.push_back({entry.path, entry.size, tvt::ManifestEntryKind::File});
        std::ofstream(manifestFile, std::ios::binary) << tvt::writeManifest(entries);
    }
    const tvt::ListingOptions options{"R:\\", tvt::RowLabels::Labelled, {}};

    double fromPack = 0, fromManifest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto listed = [&](const tvt::FolderTree& tree) {
            return tvt::storedDocument(
                [&](tvt::StoredFormWriter& out) { tvt::writeListing(out, tree.root(), options); });
        };
        {
            std::ifstream in(game.pack(), std::ios::binary);
            benchmark::DoNotOptimize(listed(tvt::readPack(in, size, "pack000.vpk").tree));
        }
        const auto middle = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(
            listed(tvt::readManifest(docgen::readWholeFile(manifestFile), "m")));
        const auto end = std::chrono::steady_clock::now();
        fromPack += seconds(middle - start);
        fromManifest += seconds(end - middle);
        state.SetIterationTime(seconds(middle - start));
    }
    state.counters["x_manifest_listing"] = benchmark::Counter(fromPack / fromManifest);
    state.SetLabel(goalLabel(fromPack / fromManifest, 1.2));
}
BENCHMARK(BM_PackAgainstManifestListing)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace
