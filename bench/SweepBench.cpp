// The long sweep as a person waits for it: `dorvane-sheet --sweep
// 1.8:54:100000` run as a process writing its CSV to a file, timed beside the
// same 10^5 design and efficiency passes alone, in turn, iteration by
// iteration, so both see the same machine. Beside the wall times, what the
// two spent on the processor: on a busy machine the wall times also hold the
// waits for it.
#include "model/builder/FrequencySweep.h"
#include "model/sheet/DesignCalculation.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/Efficiency.h"
#include "model/sheet/RecordingNotifier.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace dorvane;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double fromMHz = 1.8, toMHz = 54;
constexpr int points = 100000;

struct Timing {
    double wall, processor; // seconds
};

double threadProcessorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The passes the sweep's points need, on one sheet with each point's text.
Timing passesAlone(const std::vector<std::string>& texts) {
    DesignSheet sheet;
    RecordingNotifier notes;
    const double processor = threadProcessorSeconds();
    const auto start = Clock::now();
    for (const auto& text : texts) {
        sheet.setText(Field::nioFreq, text);
        CalcClick(sheet, notes);
        nioMeasBWChange(sheet);
    }
    benchmark::DoNotOptimize(sheet.value(Label::nCalcEffdB));
    return {std::chrono::duration<double>(Clock::now() - start).count(),
            threadProcessorSeconds() - processor};
}

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// Start to exit of the real command, its output going to `outputPath`.
Timing command(const char* outputPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string range = "1.8:54:" + std::to_string(points);
    char* argv[] = {const_cast<char*>(DORVANE_SHEET), const_cast<char*>("--sweep"),
                    const_cast<char*>(range.c_str()), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, DORVANE_SHEET, &actions, nullptr, argv, environ) != 0)
        std::abort();
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
    return {wall, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void SweepCommandAgainstPasses(benchmark::State& state, const char* outputPath) {
    const FrequencySweep sweep(fromMHz, toMHz, points);
    std::vector<std::string> texts;
    for (int i = 0; i < points; ++i)
        texts.push_back(sweep.frequencyText(i));
    std::vector<double> alone, whole, ratios, aloneCpu, wholeCpu, cpuRatios;
    for (auto _ : state) {
        const Timing a = passesAlone(texts);
        const Timing c = command(outputPath);
        alone.push_back(a.wall);
        whole.push_back(c.wall);
        ratios.push_back(c.wall / a.wall);
        aloneCpu.push_back(a.processor);
        wholeCpu.push_back(c.processor);
        cpuRatios.push_back(c.processor / a.processor);
        state.SetIterationTime(c.wall);
    }
    state.counters["passes_ms"] = median(alone) * 1e3;
    state.counters["command_ms"] = median(whole) * 1e3;
    state.counters["ratio"] = median(ratios);
    state.counters["passes_cpu_ms"] = median(aloneCpu) * 1e3;
    state.counters["command_cpu_ms"] = median(wholeCpu) * 1e3;
    state.counters["cpu_ratio"] = median(cpuRatios);
}

// The 51 MB it writes go to the temporary folder, never into the tree the
// bench is started from, and are removed at exit.
const std::string sweepFile =
    (std::filesystem::temp_directory_path() / "dorvane-sweep-bench.csv").string();
const struct RemoveSweepFile {
    ~RemoveSweepFile() { std::filesystem::remove(sweepFile); }
} removeSweepFile;

} // namespace

BENCHMARK_CAPTURE(SweepCommandAgainstPasses, to_file, sweepFile.c_str())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(SweepCommandAgainstPasses, to_dev_null, "/dev/null")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

BENCHMARK_MAIN();
