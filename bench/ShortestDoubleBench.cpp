// The shortest text of a double, as the report tool's tables and the JSON
// write every number: writeShortest against std::to_chars, the floor.
#include "model/numbers/ShortestDouble.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <vector>

using namespace dorvane;

namespace {

// A table's figures: computed results of full precision, from thousandths
// (a wire in metres) to thousands (a voltage), a few whole ones among them.
std::vector<double> tableFigures() {
    constexpr int count = 4096;
    std::vector<double> values;
    values.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double x = std::exp(-7.0 + 16.0 * i / count) / 3;
        values.push_back(i % 16 == 0 ? std::round(x) : x);
    }
    return values;
}

void perNumber(benchmark::State& state, std::size_t count) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}

} // namespace

static void WriteShortest(benchmark::State& state) {
    const std::vector<double> values = tableFigures();
    char text[shortestRoom];
    for (auto _ : state)
        for (double v : values) {
            benchmark::DoNotOptimize(writeShortest(text, v));
            benchmark::ClobberMemory();
        }
    perNumber(state, values.size());
}
BENCHMARK(WriteShortest);

// The floor: the standard library's shortest text of the same numbers.
static void ToCharsFloor(benchmark::State& state) {
    const std::vector<double> values = tableFigures();
    char text[shortestRoom];
    for (auto _ : state)
        for (double v : values) {
            benchmark::DoNotOptimize(std::to_chars(text, text + sizeof text, v).ptr);
            benchmark::ClobberMemory();
        }
    perNumber(state, values.size());
}
BENCHMARK(ToCharsFloor);

BENCHMARK_MAIN();
