// The long sweep as a person waits for it: `dorvane-sheet --sweep
// 1.8:54:100000` run as a process writing its CSV to a file, timed beside the
// same 10^5 design and efficiency passes alone, in turn, iteration by
// iteration, so both see the same machine.
#include "model/DesignCalculation.h"
#include "model/DesignSheet.h"
#include "model/Efficiency.h"
#include "model/FrequencySweep.h"
#include "model/RecordingNotifier.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

using namespace dorvane;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double fromMHz = 1.8, toMHz = 54;
constexpr int points = 100000;

// The passes the sweep's points need, on one sheet with each point's text.
double passesAlone(const std::vector<std::string>& texts) {
    DesignSheet sheet;
    RecordingNotifier notes;
    const auto start = Clock::now();
    for (const auto& text : texts) {
        sheet.setText(Field::nioFreq, text);
        CalcClick(sheet, notes);
        nioMeasBWChange(sheet);
    }
    benchmark::DoNotOptimize(sheet.value(Label::nCalcEffdB));
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Start to exit of the real command, its output going to `outputPath`.
double command(const char* outputPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string spec = "1.8:54:" + std::to_string(points);
    char* argv[] = {const_cast<char*>(DORVANE_SHEET), const_cast<char*>("--sweep"),
                    const_cast<char*>(spec.c_str()), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, DORVANE_SHEET, &actions, nullptr, argv, environ) != 0)
        std::abort();
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
    return seconds;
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
    std::vector<double> alone, whole, ratios;
    for (auto _ : state) {
        const double a = passesAlone(texts);
        const double c = command(outputPath);
        alone.push_back(a);
        whole.push_back(c);
        ratios.push_back(c / a);
        state.SetIterationTime(c);
    }
    state.counters["passes_ms"] = median(alone) * 1e3;
    state.counters["command_ms"] = median(whole) * 1e3;
    state.counters["ratio"] = median(ratios);
}

} // namespace

BENCHMARK_CAPTURE(SweepCommandAgainstPasses, to_file, "sweep-bench.csv")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(SweepCommandAgainstPasses, to_dev_null, "/dev/null")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

BENCHMARK_MAIN();
