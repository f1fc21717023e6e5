// The read of the largest game, its documents built, beside a bare pass over the same inputs
// on one core: every pack's directory read and split into paths, and every loose entry's
// status. And the read's peak memory, in a process of its own.
#include "support/BenchGame.h"
#include "support/StepSeconds.h"

#include "documents/GameDocuments.h"
#include "platform/FreedMemory.h"
#include "platform/Utf8Path.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using tvt::bench::putU32;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kPacks = 4;
constexpr std::size_t kPackEntries = 500'000;
constexpr std::size_t kLooseFolders = 1'000;
constexpr std::size_t kLooseEach = 100;
constexpr double kGoalRatio = 2.0;
constexpr double kGoalPeakMB = 300;

// Entry i of the game, as a pack stores its paths: models, then materials, folder by folder.
std::string entryPath(std::size_t i)
{
    const bool material = i % kPackEntries >= kPackEntries / 2;
    return std::string(material ? "materials/models/character/npc_" : "models/character/npc_") +
           std::to_string(i / 1000) + "/outfit_" + std::to_string(i / 100 % 10) + "/part_" +
           std::to_string(i) + (material ? ".vmt" : ".mdl");
}

// Four packs of 500,000 entries and 100,000 loose files, written once for the run.
class LargestGame {
public:
    LargestGame()
        : m_root(fs::temp_directory_path() / ("tvt-game-read-bench-" + std::to_string(::getpid())))
    {
        fs::remove_all(m_root);
        fs::create_directories(folder());
        for (std::size_t pack = 0; pack < kPacks; ++pack) {
            std::string bytes = "data";
            for (std::size_t i = pack * kPackEntries; i < (pack + 1) * kPackEntries; ++i) {
                const std::string path = entryPath(i);
                putU32(bytes, static_cast<std::uint32_t>(path.size()));
                bytes += path;
                putU32(bytes, static_cast<std::uint32_t>(i % 4));
                putU32(bytes, 0);
            }
            putU32(bytes, static_cast<std::uint32_t>(kPackEntries));
            putU32(bytes, 4);
            bytes += '\0';
            std::ofstream(folder() / ("pack00" + std::to_string(pack) + ".vpk"), std::ios::binary)
                << bytes;
        }
        for (std::size_t f = 0; f < kLooseFolders; ++f) {
            const fs::path mod = folder() / (f % 2 == 0 ? "models" : "materials/models") /
                                 "character" / "mods" / ("mod_" + std::to_string(f));
            fs::create_directories(mod);
            for (std::size_t k = 0; k < kLooseEach; ++k)
                std::ofstream(mod / ("part_" + std::to_string(k) + (f % 2 == 0 ? ".mdl" : ".vmt")))
                    << "x";
        }
    }
    ~LargestGame() { fs::remove_all(m_root); }
    LargestGame(const LargestGame&) = delete;
    LargestGame& operator=(const LargestGame&) = delete;

    fs::path folder() const { return m_root / "game"; }

private:
    fs::path m_root;
};

const LargestGame& game()
{
    static const LargestGame made;
    return made;
}

// Every entry below folder, its status taken as a scan takes it; how many.
std::size_t statusOfAll(const std::string& folder)
{
    std::size_t entries = 0;
    std::vector<std::string> pending{folder};
    while (!pending.empty()) {
        const std::string next = std::move(pending.back());
        pending.pop_back();
        DIR* dir = ::opendir(next.c_str());
        if (dir == nullptr)
            continue;
        while (const dirent* entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            const std::string path = next + "/" + entry->d_name;
            struct stat info {};
            if (::lstat(path.c_str(), &info) != 0)
                continue;
            ++entries;
            if (S_ISDIR(info.st_mode))
                pending.push_back(path);
        }
        ::closedir(dir);
    }
    return entries;
}

// The bare pass, on one core: each pack's directory read and split into paths and names, each
// loose entry's status.
void BarePass(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = Clock::now();
        std::size_t names = 0;
        for (std::size_t pack = 0; pack < kPacks; ++pack) {
            std::ifstream in(game().folder() / ("pack00" + std::to_string(pack) + ".vpk"),
                             std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
            std::uint32_t count = 0;
            std::uint32_t at = 0;
            std::memcpy(&count, bytes.data() + bytes.size() - 9, 4);
            std::memcpy(&at, bytes.data() + bytes.size() - 5, 4);
            for (std::uint32_t i = 0; i < count; ++i) {
                std::uint32_t length = 0;
                std::memcpy(&length, bytes.data() + at, 4);
                const std::string_view path(bytes.data() + at + 4, length);
                for (std::size_t from = 0;; ++names) {
                    const std::size_t slash = path.find('/', from);
                    if (slash == std::string_view::npos)
                        break;
                    from = slash + 1;
                }
                at += 4 + length + 8;
            }
        }
        names += statusOfAll(tvt::utf8Path(game().folder() / "models"));
        names += statusOfAll(tvt::utf8Path(game().folder() / "materials"));
        benchmark::DoNotOptimize(names);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

// The program's read: packs, loose folders, the copies compared, the three listings built.
void ReadGame(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = Clock::now();
        const tvt::GameDocuments read = tvt::readGameDocuments({game().folder(), std::nullopt});
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!read.problems.empty()) {
            state.SkipWithError(read.problems.front().what.c_str());
            return;
        }
    }
}

// The peak resident memory of this program run as a child that reads the game once, in MB.
double childPeakMB(const char* self)
{
    const std::string folder = tvt::utf8Path(game().folder());
    std::vector<char*> argv{const_cast<char*>(self), const_cast<char*>("--read-game"),
                            const_cast<char*>(folder.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, argv.data(), environ) != 0)
        return 0;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 0;
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

class ReadReporter final : public tvt::SecondsReporter {
public:
    // peak is measured before the benchmarks run: a child's peak counts what its parent held
    // when it was started.
    explicit ReadReporter(double peak) : m_peak(peak) {}

    void Finalize() override
    {
        SecondsReporter::Finalize();
        const double ratio = this->ratio("ReadGame", "BarePass");
        if (ratio > 0)
            std::printf("\nthe read of a game of 2,000,000 packed and 100,000 loose files, its "
                        "documents built: %.2f s against a bare pass of %.2f s: %.2f (goal <= "
                        "%.1f) %s\n",
                        seconds("ReadGame"), seconds("BarePass"), ratio, kGoalRatio,
                        ratio <= kGoalRatio ? "ok" : "OVER");
        const double peak = m_peak;
        if (peak > 0)
            std::printf("its peak memory, in a process of its own: %.0f MB (goal <= %.0f MB) %s\n",
                        peak, kGoalPeakMB, peak <= kGoalPeakMB ? "ok" : "OVER");
    }

private:
    double m_peak;
};

} // namespace

int main(int argc, char** argv)
{
    tvt::giveBackLargeBlocksWhenFreed(); // as the program and docgen do at start
    if (argc == 3 && std::strcmp(argv[1], "--read-game") == 0) {
        const tvt::GameDocuments read =
            tvt::readGameDocuments({tvt::pathFromUtf8(argv[2]), std::nullopt});
        return read.problems.empty() ? 0 : 1;
    }
    benchmark::RegisterBenchmark("BarePass", BarePass)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadGame", ReadGame)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    game();
    ReadReporter reporter(childPeakMB(argv[0]));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
