/*
 * Checks the figures taken from a measured sweep against a series-resonant antenna whose answers
 * are known in closed form. The figures are the lowest SWR, the 2:1 band edges and width, the
 * resonance where X crosses zero, and the Q from impedance and from bandwidth. Every sweep is
 * written as Touchstone text by SeriesResonantSweep and parsed by TouchstoneReader, so reader and
 * figures are exercised together. When a figure cannot be formed, the parameterized cases check
 * the reason it carries and that complete() is then false. The line impedance check is tested on
 * its own at the end.
 */
#include "model/measured/SweepFigures.h"

#include "model/measured/TouchstoneReader.h"

#include "SeriesResonantSweep.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dorvane {
namespace {

using testing::SeriesResonantSweep;

// A refusal is reported with its text as a non-fatal failure. std::get then throws
// bad_variant_access, which ends that test.
MeasuredSweep read(const SeriesResonantSweep& gen) {
    auto result = TouchstoneReader::read(gen.text());
    if (auto* r = std::get_if<TouchstoneRefusal>(&result))
        ADD_FAILURE() << r->text();
    return std::get<MeasuredSweep>(std::move(result));
}

// The 2:1 band of a series RLC matched at f0: |Γ| = 1/3 where X = ±R/√2,
// so Q(f/f0 − f0/f) = ±1/√2 and f± = f0(±a + √(a² + 4))/2 with a = 1/(Q√2).
double bandEdge(const SeriesResonantSweep& g, int sign) {
    const double a = 1 / (g.q * std::sqrt(2.0));
    return g.f0Hz * (sign * a + std::sqrt(a * a + 4)) / 2;
}

// f0 lies between samples, so neither crossing falls on one.
SeriesResonantSweep offGrid() {
    SeriesResonantSweep g;
    // The 123 Hz offset shifts every sample off f0. With 4001 points from 6.900123 to 7.2 MHz, the
    // step is about 74.97 Hz.
    g.fromHz = 6.9e6 + 123;
    g.points = 4001;
    return g;
}

TEST(SweepFigures, SeriesResonantAntennaMatchesItsClosedForms) {
    const SeriesResonantSweep g = offGrid();
    const SweepFigures figures(read(g));
    const auto& f = figures.figures();
    // Samples 75 Hz apart: the linear interpolations are off by O(step²).
    const double step = (g.toHz - g.fromHz) / (g.points - 1);
    ASSERT_TRUE(figures.complete());
    // The lowest SWR is taken at a sample, so its frequency can be up to half a step from f0.
    EXPECT_NEAR(f.swrMinMHz.value * 1e6, g.f0Hz, step / 2);
    EXPECT_LT(f.swrMin.value, 1.01);
    EXPECT_NEAR(f.bandLowMHz.value * 1e6, bandEdge(g, -1), 0.5);
    EXPECT_NEAR(f.bandHighMHz.value * 1e6, bandEdge(g, +1), 0.5);
    EXPECT_NEAR(f.bandwidthKHz.value * 1e3, g.f0Hz / (g.q * std::sqrt(2.0)), 1.0);
    EXPECT_NEAR(f.resonanceMHz.value * 1e6, g.f0Hz, 0.01);
    // Q_Z of a series RLC is its Q; the secant's slope, off the crossing's
    // middle, is off by O(step / f0); from the band, Q · f_min / f0.
    EXPECT_NEAR(f.qImpedance.value, g.q, g.q * 1e-4);
    EXPECT_NEAR(f.qBandwidth.value, g.q * f.swrMinMHz.value * 1e6 / g.f0Hz, g.q * 1e-4);
}

TEST(SweepFigures, SwrIsTakenAgainstTheLineNotTheFilesReference) {
    SeriesResonantSweep g = offGrid();
    g.rOhm = 75;
    g.referenceOhm = 50; // the file's S against 50 ohm, the line 75
    // The second argument is the line impedance. An antenna of 75 ohm is matched on a 75 ohm line
    // whatever reference the file's S uses, and on 50 ohm its SWR is 75/50 = 1.5.
    const SweepFigures figures(read(g), 75);
    EXPECT_LT(figures.figures().swrMin.value, 1.001);
    const SweepFigures against50(read(g), 50);
    EXPECT_NEAR(against50.figures().swrMin.value, 1.5, 1e-3);
}

// Three resistive points: SWR 3, 1, 3, so each edge lies halfway exactly.
TEST(SweepFigures, BandEdgesInterpolateTheSwrLinearly) {
    // Z values in version 1.0 are normalised to R 50, so 3, 1, 3 stand for 150, 50 and 150 ohm.
    // That is SWR 3, 1, 3 against 50 ohm. SWR 2 falls halfway between samples, at 7.025 and 7.075
    // MHz. Since X is zero at every point, no crossing exists and the resonance figure carries its
    // reason.
    const auto sweep = std::get<MeasuredSweep>(
        TouchstoneReader::read("# MHz Z RI R 50\n7.0 3 0\n7.05 1 0\n7.1 3 0\n"));
    const SweepFigures figures(sweep);
    const auto& f = figures.figures();
    EXPECT_DOUBLE_EQ(f.bandLowMHz.value, 7.025);
    EXPECT_DOUBLE_EQ(f.bandHighMHz.value, 7.075);
    EXPECT_NEAR(f.bandwidthKHz.value, 50, 1e-9);
    // A band of 0.05 MHz around a minimum at 7.05 MHz gives Q = 7.05/0.05/√2 ≈ 99.7.
    EXPECT_NEAR(f.qBandwidth.value, 1 / std::sqrt(2.0) * 7.05 / 0.05, 1e-9);
    EXPECT_EQ(figures.bandwidthFieldText(), "50.000");
    EXPECT_EQ(f.resonanceMHz.text(), "X does not cross 0 in the sweep");
    EXPECT_FALSE(figures.complete());
}

// One parameterized case: set alters the default sweep, figure is the key looked up among all
// figures, and reason is its expected text.
struct Reasoned {
    const char* name;
    void (*set)(SeriesResonantSweep&);
    const char* figure;
    const char* reason;
};

// Without this, gtest would print the row's raw bytes in failure messages.
void PrintTo(const Reasoned& v, std::ostream* os) {
    *os << v.name;
}

class SweepReason : public ::testing::TestWithParam<Reasoned> {};

TEST_P(SweepReason, FigureGivesItsReason) {
    SeriesResonantSweep g;
    GetParam().set(g);
    const SweepFigures figures(read(g));
    const MeasuredFigure* found = nullptr;
    for (const MeasuredFigure* f : figures.figures().all())
        if (f->key == GetParam().figure)
            found = f;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text(), GetParam().reason);
    EXPECT_FALSE(figures.complete());
    // The field text is only required to be absent when the bandwidth itself failed. Rows that
    // fail another figure leave it unchecked.
    if (!figures.figures().bandwidthKHz.formed()) {
        EXPECT_EQ(figures.bandwidthFieldText(), std::nullopt);
    }
}

// With R = 180 against 50 ohm, the lowest SWR is 180/50 = 3.6. Ending at 7.06 MHz stops the sweep
// above f0 but inside the band. A negative Q flips the sign of X, so X crosses zero only downward.
const Reasoned reasons[] = {
    {"mismatched_never_reaches_2to1", [](auto& g) { g.rOhm = 180; }, "band_low_MHz",
     "the SWR never reaches 2:1: lowest 3.60 at 7.050 MHz"},
    {"mismatched_bandwidth", [](auto& g) { g.rOhm = 180; }, "bandwidth_2to1_kHz",
     "the SWR never reaches 2:1: lowest 3.60 at 7.050 MHz"},
    {"sweep_ends_inside_the_band", [](auto& g) { g.toHz = 7.06e6; }, "band_high_MHz",
     "the sweep ends before the SWR rises to 2:1 above 7.060 MHz"},
    {"sweep_ends_inside_the_band_q", [](auto& g) { g.toHz = 7.06e6; }, "q_bandwidth",
     "the sweep ends before the SWR rises to 2:1 above 7.060 MHz"},
    {"sweep_begins_inside_the_band", [](auto& g) { g.fromHz = 7.04e6; }, "band_low_MHz",
     "the sweep begins before the SWR rises to 2:1 below 7.040 MHz"},
    {"below_resonance_only", [](auto& g) { g.toHz = 7.0e6; }, "resonance_MHz",
     "X does not cross 0 in the sweep"},
    {"below_resonance_only_qz", [](auto& g) { g.toHz = 7.0e6; }, "q_impedance",
     "X does not cross 0 in the sweep"},
    {"parallel_resonance", [](auto& g) { g.q = -120; }, "resonance_MHz",
     "X crosses 0 in the sweep only from above to below, as at a parallel resonance"},
    // X still rising through 0: Q R (f/f0 − f0/f) with both below 0.
    {"negative_resistance",
     [](auto& g) {
         // With R and Q both negative their product stays positive, so X rises through zero as for
         // a series resonance. That lets the check reach the negative resistance.
         g.rOhm = -5;
         g.q = -120;
     },
     "q_impedance", "R at the resonance is -5.00 ohm, not above 0"},
    {"negative_resistance_swr", [](auto& g) { g.rOhm = -5; }, "swr_min",
     "the SWR is infinite at every point of the sweep"},
};

// Test names come from each row's name, so the names must be valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Reasons, SweepReason, ::testing::ValuesIn(reasons),
                         [](const auto& info) { return std::string(info.param.name); });

// The page words a reason through the catalogs with its own decimal mark.
TEST(SweepFigures, ReasonIsAMessageWithItsNumbers) {
    // At R = 180 the band never forms, which gives the bandwidth a reason with two number
    // arguments.
    SeriesResonantSweep g;
    g.rOhm = 180;
    const SweepFigures figures(read(g));
    const auto& why = figures.figures().bandwidthKHz.reason;
    ASSERT_TRUE(why);
    EXPECT_EQ(why->id(), "the SWR never reaches 2:1: lowest %1$s at %2$s MHz");
    ASSERT_EQ(why->arguments().size(), 2u);
    EXPECT_EQ(why->arguments()[0].kind, Message::Argument::Kind::number);
    EXPECT_EQ(why->arguments()[0].text, "3.60");
    EXPECT_EQ(why->arguments()[1].text, "7.050");
}

TEST(SweepFigures, LineImpedanceIsChecked) {
    // maxZ0 itself is accepted. Zero, negative values, values above 10000 and NaN each get the
    // same refusal text.
    EXPECT_EQ(SweepFigures::checkZ0(50), std::nullopt);
    EXPECT_EQ(SweepFigures::checkZ0(SweepFigures::maxZ0), std::nullopt);
    for (double bad : {0.0, -50.0, 10001.0, std::nan("")})
        EXPECT_EQ(SweepFigures::checkZ0(bad),
                  "the line impedance must be above 0 and at most 10000 ohm")
            << bad;
}

} // namespace
} // namespace dorvane
