// A million-point analyser sweep as a person waits for it: `dorvane-sheet
// --analyser FILE` run as a process, reading the file, taking its figures
// and the sheet, timed beside the floor of reading the same numbers with
// strtod alone, in turn, iteration by iteration, so both see the same
// machine. The ratio of the two is the figure to hold under 2.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

constexpr int points = 1'000'000;
// A series-resonant antenna at 7.05 MHz, Q 120, swept 6.5 to 7.6 MHz.
constexpr double f0 = 7.05e6, q = 120, r = 50, fromHz = 6.5e6, toHz = 7.6e6;

// Written once, as an analyser's program writes it: S in RI, MHz, CRLF.
void writeSweep(const std::string& path) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        std::abort();
    std::fputs("! a million points\r\n# MHz S RI R 50\r\n", out);
    for (int i = 0; i < points; ++i) {
        const double f = fromHz + (toHz - fromHz) * i / (points - 1);
        const std::complex<double> z(r, q * r * (f / f0 - f0 / f));
        const std::complex<double> s = (z - 50.0) / (z + 50.0);
        std::fprintf(out, "%.9f %.12e %.12e\r\n", f / 1e6, s.real(), s.imag());
    }
    std::fclose(out);
}

// The floor: the file's bytes read and every number on its data lines
// taken by strtod, nothing else.
double strtodAlone(const std::string& path) {
    const auto start = Clock::now();
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        std::abort();
    std::string text(std::filesystem::file_size(path), '\0');
    if (std::fread(text.data(), 1, text.size(), in) != text.size())
        std::abort();
    std::fclose(in);
    double sum = 0;
    const char* p = text.c_str();
    for (int skip = 0; skip < 2; ++skip)
        p = std::strchr(p, '\n') + 1;
    char* end = nullptr;
    for (;;) {
        const double v = std::strtod(p, &end);
        if (end == p)
            break;
        sum += v;
        p = end;
    }
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Start to exit of the real command, its output to /dev/null.
double command(const std::string& path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(DORVANE_SHEET), const_cast<char*>("--analyser"),
                    const_cast<char*>(path.c_str()), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, DORVANE_SHEET, &actions, nullptr, argv, environ) != 0)
        std::abort();
    int status = 0;
    waitpid(pid, &status, 0);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
    return wall;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The sweep goes to the temporary folder, never into the tree the bench is
// started from, and is removed at exit.
const std::string sweepFile =
    (std::filesystem::temp_directory_path() / "dorvane-analyser-bench.s1p").string();
const struct RemoveSweepFile {
    ~RemoveSweepFile() { std::filesystem::remove(sweepFile); }
} removeSweepFile;

void AnalyserAgainstStrtod(benchmark::State& state) {
    writeSweep(sweepFile);
    std::vector<double> floor, whole, ratios;
    for (auto _ : state) {
        const double a = strtodAlone(sweepFile);
        const double c = command(sweepFile);
        floor.push_back(a);
        whole.push_back(c);
        ratios.push_back(c / a);
        state.SetIterationTime(c);
    }
    state.counters["strtod_ms"] = median(floor) * 1e3;
    state.counters["command_ms"] = median(whole) * 1e3;
    state.counters["ratio"] = median(ratios);
}

} // namespace

BENCHMARK(AnalyserAgainstStrtod)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

BENCHMARK_MAIN();
