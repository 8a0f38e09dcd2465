// The second opinion's short lines beside the sheet's efficiency, radiation
// resistance and tuning coil, and the rough figures from NEC-2's impedance:
// the default design with Debian's nec2c, the coil's turns against Wheeler's
// formula forward, and what runs not yet made or a failing engine give.
#include "model/crosscheck/BesideLines.h"

#include "model/crosscheck/NecStress.h"
#include "model/crosscheck/PhysicalLimits.h"
#include "model/crosscheck/SecondOpinion.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/StartUp.h"
#include "tools/NecProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace dorvane;

namespace {

constexpr double mmPerInchHere = 25.4;

struct Design {
    DesignSheet sheet;
    CrosscheckInputs inputs;
};

Design designFor(const std::vector<std::pair<Field, const char*>>& fields) {
    Design d;
    for (const auto& [field, text] : fields)
        d.sheet.setText(field, text);
    RecordingNotifier notes;
    const auto fault = runStartUp(d.sheet, notes);
    d.inputs = CrosscheckInputs::fromSheet(
        d.sheet, fault ? std::optional<std::string>(fault->boxText()) : std::nullopt);
    return d;
}

const NecRunner failing = [](const std::string&) {
    return NecRun{std::nullopt, Message("nec2c is not installed")};
};

} // namespace

TEST(BesideLines, DefaultDesignReadsAsTheSecondOpinionBelowTheSheet) {
    const Design d = designFor({});
    SecondOpinion nec(d.inputs);
    nec.runWith(NecProcess::runner());
    const BesideLines b = BesideLines::of(d.sheet, PhysicalLimits::of(d.inputs), nec);
    EXPECT_EQ(b.efficiency.english(), "physics: at most 10.2 % \u00b7 NEC\u20112: 21.5 %");
    EXPECT_EQ(b.radiationResistance.english(), "NEC\u20112: 0.17 \u03a9");
    EXPECT_EQ(b.coil.english(), "NEC\u20112: 58.8 \u00b5H, about 56 turns");
    EXPECT_EQ(b.lines()[0].first, Label::nCalcEffPerCent);
    EXPECT_EQ(b.lines()[1].first, Label::nRR);
    EXPECT_EQ(b.lines()[2].first, Label::nlblCoilL);
}

// Wheeler's L = r²N² / (9r + 10ℓ), inches, run forward on the turns given:
// it must give back NEC-2's coil on the tuning coil's own form and pitch.
TEST(BesideLines, TurnsWindTheNecCoilOnTheSheetsFormAtItsPitch) {
    const struct {
        const char* name;
        std::vector<std::pair<Field, const char*>> fields;
    } rows[] = {
        {"default", {}},
        {"narrower-form", {{Field::nioTuneCoilDia, "40"}}},
        {"wider-pitch-at-3.6-MHz", {{Field::nSpacing, "3.5"}, {Field::nioFreq, "3.6"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Design d = designFor(row.fields);
        SecondOpinion nec(d.inputs);
        nec.runWith(NecProcess::runner());
        const BesideLines b = BesideLines::of(d.sheet, PhysicalLimits::of(d.inputs), nec);
        ASSERT_TRUE(b.coilTurns.formed()) << b.coilTurns.text();
        const double r = d.sheet.value(Field::nioTuneCoilDia) / mmPerInchHere / 2;
        const double s = d.sheet.value(Field::nSpacing) / mmPerInchHere;
        const double N = b.coilTurns.value;
        const double L = r * r * N * N / (9 * r + 10 * N * s);
        EXPECT_NEAR(L, nec.figures().coilForResonance.value,
                    1e-6 * nec.figures().coilForResonance.value);
    }
}

TEST(BesideLines, RunsNotMadeOrFailedSayWhatTheyCannotShow) {
    const struct {
        const char* name;
        std::vector<std::pair<Field, const char*>> fields;
        bool run;
        const char* efficiency;
        const char* rr;
        const char* coil;
    } rows[] = {
        {"not-yet-run",
         {},
         false,
         "physics: at most 10.2 % \u00b7 NEC\u20112: running\u2026",
         "NEC\u20112: running\u2026",
         "NEC\u20112: running\u2026"},
        {"engine-failed",
         {},
         true,
         "physics: at most 10.2 % \u00b7 NEC\u20112: no figure",
         "NEC\u20112: no figure",
         "NEC\u20112: no figure"},
        {"no-bound-without-a-bandwidth",
         {{Field::nioMeasBW, "0"}},
         true,
         "physics: no bound \u00b7 NEC\u20112: no figure",
         "NEC\u20112: no figure",
         "NEC\u20112: no figure"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Design d = designFor(row.fields);
        SecondOpinion nec(d.inputs);
        if (row.run)
            nec.runWith(failing);
        const BesideLines b = BesideLines::of(d.sheet, PhysicalLimits::of(d.inputs), nec);
        EXPECT_EQ(b.efficiency.english(), row.efficiency);
        EXPECT_EQ(b.radiationResistance.english(), row.rr);
        EXPECT_EQ(b.coil.english(), row.coil);
        EXPECT_FALSE(b.coilTurns.formed());
        EXPECT_FALSE(necStressAt(nec, d.sheet.value(Label::nRFRes), 100));
    }
}

// The form's insulation is chosen from the cylinder voltage: with NEC-2's
// reactance it is the resonated circuit's I·|X| at I = √(P / (R + Rl)).
TEST(NecStress, FollowsNecImpedanceAndTheCoilsResistance) {
    const Design d = designFor({});
    SecondOpinion nec(d.inputs);
    nec.runWith(NecProcess::runner());
    const double R = nec.figures().impedanceRe.value, X = -nec.figures().impedanceIm.value;
    const double Rl = d.sheet.value(Label::nRFRes);
    for (const double watts : {1.0, 100.0, 10000.0}) {
        SCOPED_TRACE(watts);
        const auto s = necStressAt(nec, Rl, watts);
        ASSERT_TRUE(s);
        const double I = std::sqrt(watts / (R + Rl));
        EXPECT_DOUBLE_EQ(s->current.value, I);
        EXPECT_DOUBLE_EQ(s->coilVoltage.value, I * X);
        EXPECT_DOUBLE_EQ(s->cylinderVoltage.value, I * X);
        EXPECT_DOUBLE_EQ(s->coilLoss.value, I * I * Rl);
    }
    // Over 11 A through 2623 Ω at 100 W: the sheet's 4044 V is far short.
    EXPECT_EQ(stressAt(d.sheet, 100).cylinderVoltage.text(), "4044");
    EXPECT_EQ(necStressAt(nec, Rl, 100)->cylinderVoltage.text(), "29333");
}
