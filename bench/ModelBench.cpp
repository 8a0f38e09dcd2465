// The model's hot paths: the design pass, the efficiency pass and the three
// text algorithms on their own.
#include "model/numbers/TextRules.h"
#include "model/sheet/DesignCalculation.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/Efficiency.h"
#include "model/sheet/RecordingNotifier.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

using namespace dorvane;

// The sheet and notifier are built once and reused, so each iteration times only CalcClick on the
// texts a default-constructed DesignSheet holds; reading nRFRes afterwards gives the pass an
// observed result, so it is not dropped as dead work.
static void DesignPass(benchmark::State& state) {
    DesignSheet sheet;
    RecordingNotifier notes;
    for (auto _ : state) {
        CalcClick(sheet, notes);
        benchmark::DoNotOptimize(sheet.value(Label::nRFRes));
    }
}
BENCHMARK(DesignPass);

// The floor for the same work: the eleven input texts read once with strtod,
// the same long double arithmetic, the 25 results stored as doubles; no fault
// checks, no label comparisons, no listener.
static void DesignPassFloor(benchmark::State& state) {
    using LD = long double;
    // Only the sheet's texts are read, so the floor parses the same inputs that DesignPass starts
    // from.
    const DesignSheet sheet;
    const Field inputs[] = {
        Field::nioFaktor,        Field::nioCylDia,         Field::nioFreq,
        Field::nWireDia,         Field::nSpacing,          Field::nioSpacingIn,
        Field::nioTuneCoilDia,   Field::nioPhasingCoilDia, Field::nioSourceCoilC,
        Field::nioSourceCoilDia, Field::nioWireDiaIn};
    const LD pi = 3.141592653589793238462643383279502884L;
    double r[25];
    for (auto _ : state) {
        // The inputs are parsed again on every iteration, and DoNotOptimize marks them as
        // observed, so the arithmetic below cannot be worked out once and hoisted out of the loop.
        double in[11];
        for (int i = 0; i < 11; ++i)
            in[i] = std::strtod(sheet.text(inputs[i]).c_str(), nullptr);
        benchmark::DoNotOptimize(in);
        // The unpacking order must match the order of `inputs` above; for example, in[2] is
        // nioFreq and becomes f.
        const double F = in[0], DcMm = in[1], f = in[2], wMm = in[3], sMm = in[4], sIn = in[5],
                     DtMm = in[6], DpMm = in[7], X = in[8], DsMm = in[9], wIn = in[10];
        // Millimetre texts become inches by dividing by 25.4, and Lc multiplies back by 25.4; a
        // DcMm of 50.8 gives a Dc of 2.0 and, with an F of 1.5, an Lc of 76.2.
        const double Dc = double(DcMm / 25.4L), Lc = double(LD(F) * Dc * 25.4L);
        const double w = double(wMm / 25.4L), s = double(sMm / 25.4L);
        r[0] = Lc;
        r[1] = double(Lc / 25.4L);
        const double Cs = double(0.546L * F * Dc + 2.06L * Dc);
        r[2] = Cs;
        // This is 1/(2·pi·f·1e-6·Cs), evaluated in long double and narrowed to double, as every
        // stored result is.
        r[3] = double(1 / (2.0L * Cs * pi * f * 1e-6L));
        r[4] = double(1 / (sMm / 10.0L));
        r[5] = double(1 / LD(sIn));
        const double Cc = double(Cs / 2.0L);
        const double Cw = double(0.614L / std::log10(LD(Dc) / w) * F * Dc);
        const LD fHz = f * 1e6L;
        r[6] = double(fHz * (fHz * (120.0L * Cs * 1e-12L * 2 * pi)) / 1000);
        r[7] = double((f * 1000.0L) / r[6]);
        const double Ct = double(LD(Cs) + Cw + Cc);
        r[8] = Ct;
        r[9] = Cw;
        r[10] = Cc;
        const LD omega = 6.28318L * f * 1e6L;
        const double L = double(1e6L / (omega * omega * Ct * (1 / 1e12L)));
        r[11] = L;
        const double D = double(DtMm / 25.4L);
        const LD tenLs = 10 * LD(L) * s;
        // N is the positive root of (D²/4)·N² − 10·L·s·N − 4.5·D·L = 0, written out as (tenLs +
        // sqrt(tenLs² + 4.5·D³·L)) / (D²/2).
        const double N = double((std::sqrt(tenLs * tenLs + 4.5L * (LD(D) * D * D) * L) + tenLs) /
                                ((LD(D) * D) / 2));
        r[12] = N;
        r[13] = double(LD(sMm) * N);
        r[14] = double(r[13] / 25.4L);
        r[15] = double(LD(DtMm) * N * pi);
        r[16] = double(r[15] / 25.4L);
        // This reduces to 5000/f; an f of 7.05 gives about 709.2.
        const double P = double((300 / LD(f)) * (1.0L / 60) * 1000);
        r[17] = P;
        r[18] = double(P / 25.4L);
        r[19] = double(P / (DpMm * pi));
        const double Ls = double(X / (6.283185307179586L * f));
        const double Ds = double(DsMm / 25.4L);
        const double Ns =
            double((std::sqrt(1600 * (LD(w) * w) * (LD(Ls) * Ls) + 72 * (LD(Ds) * Ds * Ds) * Ls) +
                    40.0L * w * Ls) /
                   (2 * (LD(Ds) * Ds)));
        r[20] = Ns;
        r[21] = double(LD(Ns) * pi * Ds * 25.4L);
        r[22] = double(r[21] / 25.4L);
        r[23] = Ls;
        r[24] = double(std::sqrt(f * 1e6L) * 9.96e-7L / wIn * r[16] / 12);
        // ClobberMemory, together with DoNotOptimize(r), forces all 25 stores on every iteration,
        // not only the last one.
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DesignPassFloor);

// CalcClick runs once before the loop, so the timed nioMeasBWChange calls work on a sheet that
// already holds computed results.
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
    // Passing v through DoNotOptimize on each iteration stops the compiler from treating 60/25.4
    // (about 2.362) as a constant and computing fieldText only once.
    double v = 60 / 25.4;
    for (auto _ : state) {
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(fieldText(v, 3));
    }
}
BENCHMARK(FieldText);

static void LabelText(benchmark::State& state) {
    // The value is formatted with 1 decimal, and DoNotOptimize keeps v from being treated as a
    // constant, as in FieldText.
    double v = 2842.0457;
    for (auto _ : state) {
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(labelText(v, 1));
    }
}
BENCHMARK(LabelText);

BENCHMARK_MAIN();
