// The model's hot paths: the design pass, the efficiency pass and the three
// text algorithms on their own.
#include "DesignCalculation.h"
#include "DesignSheet.h"
#include "Efficiency.h"
#include "RecordingNotifier.h"
#include "TextRules.h"

#include <benchmark/benchmark.h>

using namespace dorvane;

static void DesignPass(benchmark::State& state) {
    DesignSheet sheet;
    RecordingNotifier notes;
    for (auto _ : state) {
        CalcClick(sheet, notes);
        benchmark::DoNotOptimize(sheet.value(Label::nRFRes));
    }
}
BENCHMARK(DesignPass);

static void EfficiencyPass(benchmark::State& state) {
    DesignSheet sheet;
    RecordingNotifier notes;
    CalcClick(sheet, notes);
    for (auto _ : state) {
        nioMeasBWChange(sheet);
        benchmark::DoNotOptimize(sheet.value(Label::nCalcEffdB));
    }
}
BENCHMARK(EfficiencyPass);

static void ReadValue(benchmark::State& state) {
    const std::string text = "50.80";
    for (auto _ : state)
        benchmark::DoNotOptimize(readValue(text));
}
BENCHMARK(ReadValue);

static void FieldText(benchmark::State& state) {
    double v = 60 / 25.4;
    for (auto _ : state) {
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(fieldText(v, 3));
    }
}
BENCHMARK(FieldText);

static void LabelText(benchmark::State& state) {
    double v = 2842.0457;
    for (auto _ : state) {
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(labelText(v, 1));
    }
}
BENCHMARK(LabelText);

BENCHMARK_MAIN();
