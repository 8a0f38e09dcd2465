// The physical limits of the built size: golden values from
// tests/model/crosscheck/golden_limits.py, the figures as shown, and the
// reason each figure gives when it cannot be formed.
#include "model/crosscheck/PhysicalLimits.h"

#include "model/crosscheck/CrosscheckInputs.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/StartUp.h"

#include "crosscheck/CrosscheckFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace dorvane;

namespace {

// Not formed: the figure must carry a reason.
constexpr double reason = NAN;

// One design's field changes and gap (nullopt follows the diameter), with its ten expected figures
// and NaN wherever a reason is expected.
struct GoldenRow {
    const char* name;
    std::vector<std::pair<Field, const char*>> fields;
    std::optional<double> gapMm;
    // golden_limits.py <dorvane-sheet> GAP|- [fields], in figures() order
    double golden[10];
};

// For the default design the enclosing radius reaches a cylinder's outer rim, √(678.18² + 25.4²)
// mm ≈ 0.67866 m, and chu_q is 1/(ka)³ + 1/ka with ka = 0.10099, giving 980.86.
const GoldenRow goldenRows[] = {
    {"default-design",
     {},
     std::nullopt,
     {0.67865548874226289, 0.10098732766674665, 980.85780803719263, 100.40916292848975,
      10.23687247078349, 5.4880931091373224, 2.8675025003806129, 0.2036830923697405,
      0.81473236947896199, 12.298698880377158}},
    // 80 m and a thinner form: ka four times smaller, Q_chu sixteen times larger
    {"80m-thin-form",
     {{Field::nioFreq, "3.6"}, {Field::nioCylDia, "40"}},
     std::nullopt,
     {0.53437440058445917, 0.040318773383640691, 15282.115724300123, 50.911688245431421,
      0.33314554845620392, 0.17264649055223832, 7.2386309326951759, 0.032466527615248049,
      0.1298661104609922, 60.75395921380877}},
    // 20 m with a gap of its own: the measured Q exceeds Q_chu, so η_max stops at 100 %
    {"20m-fat-form-gap-20",
     {{Field::nioFreq, "14.2"}, {Field::nioCylDia, "60"}},
     20,
     {0.78157597199504536, 0.23260481964596649, 83.758279268569595, 200.8183258569795, 100,
      140.79244260653678, 1.0972670399187454, 1.0805057517065948, 4.3220230068263792,
      2.6032245963464984}},
    // a negative bandwidth: every figure of the measured Q gives a reason, the rest stand
    {"negative-bandwidth",
     {{Field::nioMeasBW, "-50"}},
     std::nullopt,
     {0.67865548874226289, 0.10098732766674665, 980.85780803719263, reason, reason,
      4.748779361646168, reason, 0.2036830923697405, 0.81473236947896199, reason}},
    // a gap past 10 m: the figures of the size give a reason, those of the bandwidth stand
    {"gap-over-10m",
     {},
     10001,
     {reason, reason, reason, 100.40916292848975, reason, reason, 2.8675025003806129, reason,
      reason, 12.298698880377158}},
    // a zero bandwidth faults the sheet's efficiency: nothing of the sheet's results is used
    {"zero-bandwidth-faults-the-sheet",
     {{Field::nioMeasBW, "0"}},
     std::nullopt,
     {reason, reason, reason, reason, reason, reason, reason, reason, reason, reason}},
    // a zero frequency faults the design pass
    {"zero-frequency",
     {{Field::nioFreq, "0"}},
     std::nullopt,
     {reason, reason, reason, reason, reason, reason, reason, reason, reason, reason}},
};

TEST(PhysicalLimits, MatchGoldenValues) {
    for (const auto& row : goldenRows) {
        SCOPED_TRACE(row.name);
        const PhysicalLimits limits = PhysicalLimits::of(inputsFor(row.fields, row.gapMm));
        const auto figures = limits.figures();
        // Figures are compared by position, so each golden row must follow figures() order.
        for (std::size_t i = 0; i < figures.size(); ++i) {
            SCOPED_TRACE(std::string(figures[i]->key));
            // A NaN golden asks only that a reason is present, not its text.
            if (std::isnan(row.golden[i])) {
                EXPECT_TRUE(figures[i]->reason);
                continue;
            }
            ASSERT_FALSE(figures[i]->reason) << figures[i]->reason->english();
            // The tolerance is relative, 1e-12 of the golden value: for chu_q about 1e-9.
            EXPECT_NEAR(figures[i]->value, row.golden[i], 1e-12 * row.golden[i]);
        }
    }
}

TEST(PhysicalLimits, DefaultDesignReadsAsABuilderSeesIt) {
    const PhysicalLimits limits = PhysicalLimits::of(inputsFor({}, std::nullopt));
    std::vector<std::string> texts;
    // text() rounds for reading: 0.67866 m shows as 0.679, chu_q 980.86 as 981, bandwidth 5.488
    // kHz as 5.5, and the radiation resistances keep two decimals.
    for (const auto* f : limits.figures())
        texts.push_back(std::string(f->key) + " " + f->text());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "enclosing_radius_m 0.679", "ka 0.101", "chu_q 981", "measured_q 100",
                         "efficiency_max_percent 10.2", "bandwidth_max_kHz 5.5",
                         "height_needed_m 2.87", "rr_short_dipole_triangular_ohm 0.20",
                         "rr_short_dipole_uniform_ohm 0.81", "total_resistance_ohm 12.3"}));
}

TEST(PhysicalLimits, GapFollowsTheDiameterUntilGiven) {
    DesignSheet sheet;
    sheet.setText(Field::nioCylDia, "63.5");
    RecordingNotifier notes;
    ASSERT_FALSE(runStartUp(sheet, notes));
    // With no gap given, the gap takes the cylinder diameter, 63.5 mm.
    EXPECT_EQ(CrosscheckInputs::fromSheet(sheet, std::nullopt).gapMm, 63.5);
    // A gap passed in, even 0, is kept as given.
    EXPECT_EQ(CrosscheckInputs::fromSheet(sheet, std::nullopt, 0.0).gapMm, 0);
}

TEST(PhysicalLimits, EachReasonNamesItsCause) {
    const struct {
        const char* name;
        void (*change)(CrosscheckInputs&);
        // A pointer to member picks the one figure whose reason each row checks.
        const CrosscheckFigure PhysicalLimits::*figure;
        const char* reason;
    } rows[] = {
        {"faulted-sheet", [](CrosscheckInputs& in) { in.sheetFault = "Floating point overflow."; },
         &PhysicalLimits::enclosingRadius, "the sheet faulted: Floating point overflow"},
        {"zero-length", [](CrosscheckInputs& in) { in.cylinderLengthMm = 0; }, &PhysicalLimits::ka,
         "the cylinder length is not above 0"},
        {"negative-diameter", [](CrosscheckInputs& in) { in.cylinderDiameterMm = -1; },
         &PhysicalLimits::chuQ, "the cylinder diameter is below 0"},
        {"negative-gap", [](CrosscheckInputs& in) { in.gapMm = -0.1; }, &PhysicalLimits::rrUniform,
         "the gap must be 0 to 10000 mm"},
        {"gap-not-a-number", [](CrosscheckInputs& in) { in.gapMm = NAN; },
         &PhysicalLimits::enclosingRadius, "the gap must be 0 to 10000 mm"},
        {"zero-frequency", [](CrosscheckInputs& in) { in.frequencyMHz = 0; },
         &PhysicalLimits::measuredQ, "the frequency is not above 0"},
        {"zero-bandwidth", [](CrosscheckInputs& in) { in.bandwidthKHz = 0; },
         &PhysicalLimits::efficiencyMax, "the measured bandwidth is not above 0"},
        {"zero-efficiency", [](CrosscheckInputs& in) { in.efficiencyPercent = 0; },
         &PhysicalLimits::bandwidthMax, "the sheet's efficiency is not above 0"},
        {"negative-efficiency", [](CrosscheckInputs& in) { in.efficiencyPercent = -3; },
         &PhysicalLimits::heightNeeded, "the sheet's efficiency is not above 0"},
        {"reactance-not-a-number", [](CrosscheckInputs& in) { in.reactanceOhm = INFINITY; },
         &PhysicalLimits::totalResistance, "the sheet's reactance is not a number"},
        // a wire so short that Q_chu passes the largest double
        {"q-beyond-a-double",
         [](CrosscheckInputs& in) {
             // With zero diameter and gap the enclosing radius is 1e-203 m, so 1/(ka)³ overflows a
             // double.
             in.cylinderLengthMm = 1e-200;
             in.cylinderDiameterMm = 0;
             in.gapMm = 0;
         },
         &PhysicalLimits::chuQ, "beyond the range of a double"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CrosscheckInputs in = inputsFor({}, std::nullopt);
        row.change(in);
        const PhysicalLimits limits = PhysicalLimits::of(in);
        // text() of an unformed figure is its reason; the faulted-sheet row shows the fault's
        // trailing period dropped.
        EXPECT_EQ((limits.*row.figure).text(), row.reason);
    }
}

TEST(PhysicalLimits, EfficiencyOnlyTouchesTheFiguresThatUseIt) {
    CrosscheckInputs in = inputsFor({}, std::nullopt);
    in.efficiencyPercent = 0;
    const PhysicalLimits limits = PhysicalLimits::of(in);
    for (const auto* f : limits.figures())
        EXPECT_EQ(f->formed(), f != &limits.bandwidthMax && f != &limits.heightNeeded) << f->key;
}

} // namespace
