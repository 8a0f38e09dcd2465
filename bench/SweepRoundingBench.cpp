// The sweep's frequency texts for every point of a long sweep, as the sweep
// writes them and as the text rules' fieldText writes them, beside the floor
// of producing the frequencies alone. The sweep once rounded f·1000 itself;
// this measured it no faster than fieldText, which it now uses.
#include "model/builder/FrequencySweep.h"
#include "model/numbers/TextRules.h"
#include "model/sheet/SheetEntries.h"

#include <benchmark/benchmark.h>

using namespace dorvane;

namespace {

// The report tool's long sweep across the bands.
const FrequencySweep sweep(1.8, 30, 100000);

void SweepFrequencyText(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < sweep.size(); ++i)
            benchmark::DoNotOptimize(sweep.frequencyText(i));
    state.SetItemsProcessed(state.iterations() * sweep.size());
}
BENCHMARK(SweepFrequencyText)->Unit(benchmark::kMillisecond);

void SweepTextsByFieldText(benchmark::State& state) {
    constexpr int decimals = entry(Field::nioFreq).decimals;
    for (auto _ : state)
        for (int i = 0; i < sweep.size(); ++i)
            benchmark::DoNotOptimize(fieldText(sweep.frequencyMHz(i), decimals));
    state.SetItemsProcessed(state.iterations() * sweep.size());
}
BENCHMARK(SweepTextsByFieldText)->Unit(benchmark::kMillisecond);

// The floor: the frequencies themselves, and a short string made for each.
void SweepTextsFloor(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < sweep.size(); ++i) {
            benchmark::DoNotOptimize(sweep.frequencyMHz(i));
            benchmark::DoNotOptimize(std::string("14.000"));
        }
    state.SetItemsProcessed(state.iterations() * sweep.size());
}
BENCHMARK(SweepTextsFloor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
