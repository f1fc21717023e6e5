// How fast docgen reads a user's extracted tree: the scan of 100,000 files, the manifest
// written and read back, and the listing built, each beside a bare std::filesystem walk that
// only visits the same files and asks their sizes.
#include "documents/FolderScan.h"

#include "documents/ListingBuilder.h"
#include "documents/Manifest.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 100;
constexpr int kSubfolders = 10;
constexpr int kFilesEach = 100; // 100 x 10 x 100 = 100,000 files

// The tree, made once for the whole run and removed at its end.
class ScanTree {
public:
    ScanTree()
        : m_root(fs::temp_directory_path() / ("docgen-scan-bench-" + std::to_string(::getpid())))
    {
        fs::remove_all(m_root);
        for (int f = 0; f < kFolders; ++f) {
            for (int s = 0; s < kSubfolders; ++s) {
                const fs::path folder =
                    m_root / ("npc_" + std::to_string(f)) / ("outfit " + std::to_string(s));
                fs::create_directories(folder);
                for (int n = 0; n < kFilesEach; ++n) {
                    std::ofstream out(folder / ("material_" + std::to_string(n) + ".vmt"),
                                      std::ios::binary);
                    out << std::string(static_cast<std::size_t>(n % 7), 'x');
                }
            }
        }
    }
    ~ScanTree() { fs::remove_all(m_root); }
    ScanTree(const ScanTree&) = delete;
    ScanTree& operator=(const ScanTree&) = delete;

    const fs::path& root() const { return m_root; }

private:
    fs::path m_root;
};

const ScanTree& tree()
{
    static const ScanTree made;
    return made;
}

std::uintmax_t bareWalk(const fs::path& root)
{
    std::uintmax_t bytes = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            bytes += entry.file_size();
    return bytes;
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// One iteration does the bare walk and the docgen work; the reported time is docgen's, and
// "x_bare_walk" says how many bare walks it costs.
template <typename Work> void againstBareWalk(benchmark::State& state, Work work)
{
    const fs::path& root = tree().root();
    double docgen = 0, bare = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bareWalk(root));
        const auto middle = std::chrono::steady_clock::now();
        work(root);
        const auto end = std::chrono::steady_clock::now();
        bare += seconds(middle - start);
        docgen += seconds(end - middle);
        state.SetIterationTime(seconds(end - middle));
    }
    const double files = double(kFolders) * kSubfolders * kFilesEach;
    state.counters["files_per_s"] = benchmark::Counter(files * double(state.iterations()) / docgen);
    state.counters["bare_walk_files_per_s"] =
        benchmark::Counter(files * double(state.iterations()) / bare);
    state.counters["x_bare_walk"] = benchmark::Counter(docgen / bare);
}

void BM_Scan(benchmark::State& state)
{
    againstBareWalk(state, [](const fs::path& root) {
        const tvt::FolderScanResult scan = tvt::scanFolder(root);
        if (scan.entries.size() != std::size_t(kFolders) * kSubfolders * kFilesEach)
            throw std::logic_error("the scan missed files");
    });
}
BENCHMARK(BM_Scan)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ScanManifestAndListing(benchmark::State& state)
{
    againstBareWalk(state, [](const fs::path& root) {
        const std::string manifest = tvt::writeManifest(tvt::scanFolder(root).entries);
        const tvt::FolderTree folders = tvt::readManifest(manifest, "bench");
        const tvt::ListingOptions options{"R:\\", tvt::RowLabels::Plain, {}};
        benchmark::DoNotOptimize(tvt::storedDocument(
            [&](tvt::StoredFormWriter& out) { tvt::writeListing(out, folders.root(), options); }));
    });
}
BENCHMARK(BM_ScanManifestAndListing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
