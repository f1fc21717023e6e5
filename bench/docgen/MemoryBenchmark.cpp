// docgen's peak memory on inputs of deep paths, beside a bare process that holds the same input
// and the bytes docgen wrote (and writes them): a listing's rows name whole paths, so such inputs
// list in hundreds of times their size, and docgen should hold little more than that. A listing
// that would pass 1 GiB is refused; its peak is set beside the bare process holding the input.
// Each runs as a process of its own, started by posix_spawn so that its peak is its own.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The folder of the inputs and outputs, removed at the end of the run.
class Scratch {
public:
    Scratch()
        : m_root(fs::temp_directory_path() / ("docgen-memory-bench-" + std::to_string(::getpid())))
    {
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    ~Scratch() { fs::remove_all(m_root); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const fs::path& root() const { return m_root; }

private:
    fs::path m_root;
};

const Scratch& scratch()
{
    static const Scratch made;
    return made;
}

// Line n of a deep input: a new path 250 folders deep (its first folder is new, so every folder
// below it is too), within the limits of a real tree.
std::string deepPath(std::size_t n, std::string_view top)
{
    std::string path(top);
    path += std::to_string(n) + "/";
    for (int depth = 1; depth < 248; ++depth)
        path += "d/";
    return path + "f.mdl";
}

fs::path deepManifest(std::size_t bytes)
{
    const fs::path path = scratch().root() / ("deep-" + std::to_string(bytes) + ".manifest");
    std::string text;
    for (std::size_t n = 0; text.size() < bytes; ++n)
        text += deepPath(n, "") + "\t1\n";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void putU32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// A game folder of one pack of about that many bytes, its paths under models/character/ (so
// that the model listing and the pack listing both list them).
fs::path deepGame(std::size_t bytes)
{
    const fs::path folder = scratch().root() / ("game-" + std::to_string(bytes));
    fs::create_directories(folder);
    std::string pack;
    std::uint32_t count = 0;
    for (;; ++count) {
        const std::string path = deepPath(count, "models/character/");
        if (pack.size() + path.size() + 12 + 9 > bytes)
            break;
        putU32(pack, static_cast<std::uint32_t>(path.size()));
        pack += path;
        putU32(pack, 0);
        putU32(pack, 0);
    }
    putU32(pack, count);
    putU32(pack, 0);
    pack += '\0';
    std::ofstream(folder / "pack000.vpk", std::ios::binary) << pack;
    return folder;
}

// The peak resident set of a program run to its end, in bytes (0 when it could not be run).
double peakBytes(const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    for (const std::string& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return 0;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return 0;
    return double(usage.ru_maxrss) * 1024; // kilobytes on Linux
}

std::uintmax_t bytesUnder(const fs::path& path)
{
    std::error_code error;
    if (fs::is_regular_file(path, error))
        return fs::file_size(path);
    std::uintmax_t total = 0;
    if (fs::is_directory(path, error))
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
            if (entry.is_regular_file())
                total += entry.file_size();
    return total;
}

// docgen run on input, writing out, beside the bare process that holds input and what docgen
// wrote; reported as the ratio of the two peaks against its goal.
void measure(benchmark::State& state, std::vector<std::string> docgenArguments,
             const fs::path& input, const fs::path& out, double goal, const char* what)
{
    double docgen = 0, bare = 0, written = 0;
    for (auto _ : state) {
        fs::remove_all(out);
        std::vector<std::string> command{DOCGEN_PATH};
        command.insert(command.end(), docgenArguments.begin(), docgenArguments.end());
        docgen = peakBytes(command);
        written = double(bytesUnder(out));
        bare = peakBytes({BARE_WRITER_PATH, input.string(),
                          std::to_string(static_cast<std::uintmax_t>(written)),
                          (scratch().root() / "bare.out").string()});
        fs::remove_all(out);
        fs::remove(scratch().root() / "bare.out");
    }
    if (docgen <= 0 || bare <= 0) {
        state.SkipWithError("a process could not be run");
        return;
    }
    const double mb = 1024.0 * 1024.0;
    state.counters["input_MB"] = double(fs::file_size(input)) / mb;
    state.counters["written_MB"] = written / mb;
    state.counters["docgen_MB"] = docgen / mb;
    state.counters["bare_MB"] = bare / mb;
    state.counters["x_bare"] = docgen / bare;
    std::printf("\n%s: peak %.0f MB against %.0f MB: %.2f (goal <= %.2f) %s\n", what, docgen / mb,
                bare / mb, docgen / bare, goal, docgen / bare <= goal ? "ok" : "OVER");
}

// The sizes are in KiB. A manifest of 512 KiB lists in about 210 MB, under the largest
// document; one of 20 MiB would pass it and is refused.
void BM_ListingOfDeepManifest(benchmark::State& state)
{
    const auto bytes = static_cast<std::size_t>(state.range(0)) << 10;
    const fs::path manifest = deepManifest(bytes);
    const fs::path out = scratch().root() / "listing.rtf";
    const bool refused = state.range(0) >= 20 << 10;
    // Refused, it still holds the tree of the manifest's ten million folders.
    measure(state, {"listing", manifest.string(), out.string()}, manifest, out,
            refused ? 40.0 : 1.25,
            refused ? "docgen listing, a deep manifest whose listing would pass 256 MiB (refused "
                      "before it is built)"
                    : "docgen listing, a deep manifest");
    fs::remove(manifest);
}
BENCHMARK(BM_ListingOfDeepManifest)
    ->Arg(512)
    ->Arg(20 << 10)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A pack of 512 KiB lists in two documents of about 230 MB each; one of 1 MiB would pass the
// largest document and is refused before its listings are built.
void BM_GameOfDeepPack(benchmark::State& state)
{
    const auto bytes = static_cast<std::size_t>(state.range(0)) << 10;
    const fs::path game = deepGame(bytes);
    const fs::path out = scratch().root() / "documents";
    const bool refused = state.range(0) >= 1 << 10;
    measure(state, {"game", game.string(), out.string()}, game / "pack000.vpk", out,
            refused ? 2.0 : 1.25,
            refused ? "docgen game, a pack of deep paths whose listings would pass 256 MiB "
                      "(refused before they are built)"
                    : "docgen game, a pack of deep paths");
    fs::remove_all(game);
}
BENCHMARK(BM_GameOfDeepPack)->Arg(512)->Arg(1 << 10)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
