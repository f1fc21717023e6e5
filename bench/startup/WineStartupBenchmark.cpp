// Start-up of the Windows program under wine: from starting the process to the first painted
// main window, beside a bare window of the same static Qt. Each iteration starts both, one after
// the other, through wine; the reported time is the program's, and "x_bare_window" says how
// many bare starts it costs (goal: at most 1.3). scripts/windows/bench builds the two probes and
// gives this the desktop and the wine prefix to run them in.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path probes()
{
    const char* folder = std::getenv("TVT_STARTUP_PROBES");
    return folder ? fs::path(folder) : fs::path(TVT_BINARY_DIR) / "windows" / "bench" / "startup";
}

// Runs "wine PROGRAM" and gives its wall time in seconds, or a negative time when it failed.
double runUnderWine(const fs::path& program)
{
    const std::string path = program.string();
    char wine[] = "wine";
    char* argv[] = {wine, const_cast<char*>(path.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, "wine", nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_StartupToFirstPaintUnderWine(benchmark::State& state)
{
    const fs::path program = probes() / "tvt_startup_probe.exe";
    const fs::path bare = probes() / "tvt_bare_window_probe.exe";
    if (!fs::exists(program) || !fs::exists(bare)) {
        state.SkipWithError("no start-up probes: run scripts/windows/bench");
        return;
    }
    double programTotal = 0, bareTotal = 0;
    for (auto _ : state) {
        const double b = runUnderWine(bare);
        const double p = runUnderWine(program);
        if (b < 0 || p < 0) {
            state.SkipWithError("a probe failed under wine");
            return;
        }
        bareTotal += b;
        programTotal += p;
        state.SetIterationTime(p);
    }
    const double runs = double(state.iterations());
    state.counters["bare_window_s"] = benchmark::Counter(bareTotal / runs);
    const double ratio = programTotal / bareTotal;
    state.counters["x_bare_window"] = benchmark::Counter(ratio);
    char label[32];
    std::snprintf(label, sizeof label, "goal <= 1.3: %s", ratio <= 1.3 ? "ok" : "OVER");
    state.SetLabel(label);
}
BENCHMARK(BM_StartupToFirstPaintUnderWine)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace
