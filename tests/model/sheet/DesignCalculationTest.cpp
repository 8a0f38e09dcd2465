// The design pass: default results, exact doubles, the wire-over-pitch
// message, and where each fault ends the pass.
#include "model/sheet/DesignCalculation.h"
#include "model/numbers/FloatingPointFault.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/StartUp.h"

#include "ExtendedPrecision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace dorvane;
using Kind = FloatingPointFault::Kind;

namespace {

// Written into every label before a pass; a label that still reads exactly this value afterwards
// was not written by the pass.
constexpr double sentinel = -424242.0;

void fillLabels(DesignSheet& sheet, double value) {
    for (const auto& e : labelEntries)
        sheet.write(e.label, value);
}

// For the default design runStartUp returns false and the notifier gets nothing. The rows fix each
// label's shown rounding too; for example, nTurns 17.808 shows as "18" with no decimals, while
// nlblCylLenIn shows two.
TEST(DesignCalculation, DefaultDesignShowsItsResults) {
    DesignSheet sheet;
    RecordingNotifier notes;
    EXPECT_FALSE(runStartUp(sheet, notes));
    EXPECT_TRUE(notes.events.empty());
    const std::pair<Label, const char*> rows[] = {
        {Label::nlblCylLen, "652.8"},
        {Label::nlblCylLenIn, "25.70"},
        {Label::nlblSelfCap, "18.2"},
        {Label::nlblXc, "1234.9"},
        {Label::nTurnsPerCm, "5.0"},
        {Label::nTurnsPerIn, "12.7"},
        {Label::nEstBW, "689.9"},
        {Label::nEstQ, "10.3"},
        {Label::nTotC, "36.5"},
        {Label::nCylC, "9.3"},
        {Label::nEstC, "9.1"},
        {Label::nlblCoilL, "13.8"},
        {Label::nTurns, "18"},
        {Label::nCoilLength, "35.6"},
        {Label::nCoilLengthIn, "1.4"},
        {Label::nWireLength, "2842.0"},
        {Label::nWireLengthIn, "111.9"},
        {Label::nWireLenPhasingCoil, "704.2"},
        {Label::nWireLenPhasingCoilIn, "27.7"},
        {Label::nPhasingCoilTurns, "4.4"},
        {Label::nSourceCoilTurns, "5.0"},
        // pi * Ds * Ns: the wire of 5 turns of 50.8 mm, not twice it
        {Label::nSourceCoilLen, "790.7"},
        {Label::nSourceCoilLenIn, "31.1"},
        {Label::nSourceCoilL, "2.2"},
        {Label::nRFRes, "0.6"},
        {Label::nRR, "8.7"},
        {Label::nCalcEffPerCent, "93.3"},
        {Label::nCalcEffdB, "-0.3"},
    };
    // SCOPED_TRACE names the label in any failure inside the loop.
    for (const auto& [label, text] : rows) {
        SCOPED_TRACE(std::string(entry(label).name));
        EXPECT_EQ(sheet.text(label), text);
    }
}

// The same formulas written out independently, each named intermediate
// rounded to a double, the rest in long double.
TEST(DesignCalculation, DefaultResultsAreTheExactDoubles) {
    // The exact comparisons below depend on long double arithmetic, and this macro guards that
    // precondition before any of them run.
    REQUIRE_EXTENDED_PRECISION();
    using LD = long double;
    const LD pi = 3.141592653589793238462643383279502884L;
    // These are the default inputs, in millimetres and megahertz. The test only holds while they
    // match the sheet's defaults.
    const double F = 12.85, DcMm = 50.8, wMm = 1, sMm = 2, f = 7.1, X = 100;
    // Millimetres become inches by dividing by 25.4 in long double, and the result is then rounded
    // to a double, as the pass's own named intermediates are.
    const double Dc = double(DcMm / 25.4L);
    const double w = double(wMm / 25.4L);
    const double s = double(sMm / 25.4L);
    // Back to millimetres: 12.85 * 50.8 = 652.78, which the golden table gives as
    // 652.77999999999986 and the label shows as "652.8".
    const double Lc = double(LD(F) * Dc * 25.4L);
    const double Cs = double(0.546L * F * Dc + 2.06L * Dc);
    const double Xc = double(1 / (2.0L * Cs * pi * f * 1e-6L));
    const double Cc = double(Cs / 2.0L);
    const double Cw = double(0.614L / std::log10(LD(Dc) / w) * F * Dc);
    const double Ct = double(LD(Cs) + Cw + Cc);
    // omega is not a named intermediate, so it stays in long double. It uses the constant 6.28318,
    // while Ls uses a longer one, and each has to match the pass's literal exactly.
    const LD omega = 6.28318L * f * 1e6L;
    const double L = double(1e6L / (omega * omega * Ct * (1 / 1e12L)));
    const LD tenLs = 10 * LD(L) * s;
    const double N = double((std::sqrt(tenLs * tenLs + 4.5L * LD(Dc) * Dc * Dc * L) + tenLs) /
                            (LD(Dc) * Dc / 2));
    const double W = double(LD(DcMm) * N * pi);
    const double WlIn = double(W / 25.4L);
    const double Ls = double(X / (6.283185307179586L * f));
    const double Ns = double(
        (std::sqrt(1600 * LD(w) * w * Ls * Ls + 72 * LD(Dc) * Dc * Dc * Ls) + 40.0L * w * Ls) /
        (2 * LD(Dc) * Dc));
    const double S = double(LD(Ns) * pi * Dc * 25.4L);
    // 0.0394 is written without L, so it is a double that is then widened, not the long double
    // 0.0394L. Matching the pass's literal types is needed for the exact equality to hold.
    const double R = double(std::sqrt(f * 1e6L) * 9.96e-7L / 0.0394 * WlIn / 12);
    const double Rr = double(50 * LD(Xc) / (f * 1000.0L));
    // For the defaults: 8.6965 / (8.6965 + 0.6281) * 100 = 93.26, shown as "93.3".
    const double E = double(LD(Rr) / (LD(Rr) + R) * 100);

    DesignSheet sheet;
    RecordingNotifier notes;
    runStartUp(sheet, notes);
    // EXPECT_EQ on doubles allows no tolerance; any change in the order or precision of operations
    // shows up here.
    EXPECT_EQ(sheet.value(Label::nlblCylLen), Lc);
    EXPECT_EQ(sheet.value(Label::nlblXc), Xc);
    EXPECT_EQ(sheet.value(Label::nTotC), Ct);
    EXPECT_EQ(sheet.value(Label::nlblCoilL), L);
    EXPECT_EQ(sheet.value(Label::nTurns), N);
    EXPECT_EQ(sheet.value(Label::nSourceCoilLen), S);
    EXPECT_EQ(sheet.value(Label::nRFRes), R);
    EXPECT_EQ(sheet.value(Label::nCalcEffPerCent), E);
}

// Inputs are field texts set before the pass. Each result pairs a label with its exact double and
// its shown text.
struct GoldenDesign {
    const char* name;
    std::vector<std::pair<Field, const char*>> inputs;
    std::vector<std::tuple<Label, double, const char*>> results;
};

// Made by tests/model/sheet/golden_design.py (mpmath, every operation rounded to a
// 64-bit significand, every named intermediate to a double), not by the code
// under test. The second design gives the cylinder and each coil its own
// diameter, so a step reading the wrong one shows.
const GoldenDesign goldenDesigns[] = {
    {"defaults",
     {},
     {
         {Label::nlblCylLen, 652.77999999999986, "652.8"},
         {Label::nlblCylLenIn, 25.699999999999996, "25.70"},
         {Label::nlblSelfCap, 18.152199999999997, "18.2"},
         {Label::nlblXc, 1234.9020596882244, "1234.9"},
         {Label::nTurnsPerCm, 5, "5.0"},
         {Label::nTurnsPerIn, 12.706480304955527, "12.7"},
         {Label::nEstBW, 689.93325690549443, "689.9"},
         {Label::nEstQ, 10.29085049740187, "10.3"},
         {Label::nTotC, 36.478628667155355, "36.5"},
         {Label::nCylC, 9.2503286671553582, "9.3"},
         {Label::nEstC, 9.0760999999999985, "9.1"},
         {Label::nlblCoilL, 13.774815666963487, "13.8"},
         {Label::nTurns, 17.807983571180383, "18"},
         {Label::nCoilLength, 35.615967142360766, "35.6"},
         {Label::nCoilLengthIn, 1.4022034308016049, "1.4"},
         {Label::nWireLength, 2842.0278624133753, "2842.0"},
         {Label::nWireLengthIn, 111.89086072493603, "111.9"},
         {Label::nWireLenPhasingCoil, 704.22535211267609, "704.2"},
         {Label::nWireLenPhasingCoilIn, 27.725407563491185, "27.7"},
         {Label::nPhasingCoilTurns, 4.4126356629670447, "4.4"},
         {Label::nSourceCoilTurns, 4.95449785957533, "5.0"},
         {Label::nSourceCoilLen, 790.70271515570505, "790.7"},
         {Label::nSourceCoilLenIn, 31.130028155736419, "31.1"},
         {Label::nSourceCoilL, 2.2416189167872584, "2.2"},
         {Label::nRFRes, 0.62806654354000713, "0.6"},
         {Label::nRR, 8.6964933780860871, "8.7"},
         {Label::nCalcEffPerCent, 93.264384069393387, "93.3"},
         {Label::nCalcEffdB, -0.30284173565259337, "-0.3"},
     }},
    {"four-diameters-differ",
     {{Field::nioFaktor, "10"},
      {Field::nioCylDia, "60"},
      {Field::nioFreq, "14.2"},
      {Field::nWireDia, "1.5"},
      {Field::nioWireDiaIn, "0.0591"},
      {Field::nSpacing, "2.5"},
      {Field::nioSpacingIn, "0.0984"},
      {Field::nioTuneCoilDia, "40"},
      {Field::nioPhasingCoilDia, "30"},
      {Field::nioSourceCoilC, "80"},
      {Field::nioSourceCoilDia, "25"},
      {Field::nioMeasBW, "40"}},
     {
         {Label::nlblCylLen, 600, "600.0"},
         {Label::nlblCylLenIn, 23.622047244094489, "23.62"},
         {Label::nlblSelfCap, 17.763779527559052, "17.8"},
         {Label::nlblXc, 630.95213304960521, "631.0"},
         {Label::nTurnsPerCm, 4, "4.0"},
         {Label::nTurnsPerIn, 10.16260162601626, "10.2"},
         {Label::nEstBW, 2700.6803063870966, "2700.7"},
         {Label::nEstQ, 5.2579344420800433, "5.3"},
         {Label::nTotC, 35.698973840721628, "35.7"},
         {Label::nCylC, 9.0533045493830517, "9.1"},
         {Label::nEstC, 8.881889763779526, "8.9"},
         {Label::nlblCoilL, 3.5189133721015495, "3.5"},
         {Label::nTurns, 9.7229857469080709, "10"},
         {Label::nCoilLength, 24.307464367270178, "24.3"},
         {Label::nCoilLengthIn, 0.95698678611299914, "1.0"},
         {Label::nWireLength, 1221.8264237377866, "1221.8"},
         {Label::nWireLengthIn, 48.103402509361679, "48.1"},
         {Label::nWireLenPhasingCoil, 352.11267605633805, "352.1"},
         {Label::nWireLenPhasingCoilIn, 13.862703781745592, "13.9"},
         {Label::nPhasingCoilTurns, 3.7360315279787639, "3.7"},
         {Label::nSourceCoilTurns, 5.2875890952487534, "5.3"},
         {Label::nSourceCoilLen, 415.28627642087463, "415.3"},
         {Label::nSourceCoilLenIn, 16.34985340239664, "16.3"},
         {Label::nSourceCoilL, 0.89664756671490342, "0.9"},
         {Label::nRFRes, 0.25457196815217192, "0.3"},
         {Label::nRR, 1.7773299522524091, "1.8"},
         {Label::nCalcEffPerCent, 87.471247229222413, "87.5"},
         {Label::nCalcEffdB, -0.58134680941103922, "-0.6"},
     }},
};

TEST(DesignCalculation, GoldenDesignsGiveTheExactDoublesAndTexts) {
    REQUIRE_EXTENDED_PRECISION();
    for (const auto& design : goldenDesigns) {
        SCOPED_TRACE(design.name);
        DesignSheet sheet;
        for (const auto& [field, text] : design.inputs)
            sheet.setText(field, text);
        RecordingNotifier notes;
        ASSERT_FALSE(runStartUp(sheet, notes));
        EXPECT_TRUE(notes.events.empty());
        // Checking the size against labelCount makes each design's table cover every label rather
        // than a chosen few.
        ASSERT_EQ(design.results.size(), std::size_t(labelCount));
        for (const auto& [label, value, text] : design.results) {
            SCOPED_TRACE(std::string(entry(label).name));
            EXPECT_EQ(sheet.value(label), value);
            EXPECT_EQ(sheet.text(label), text);
        }
    }
}

// With the default pitch of 2, a wire of 2 passes and 2.0001 shows the message, so the check is
// strictly greater-than.
TEST(DesignCalculation, WireThickerThanPitchIsReportedBeforeCylinderCapacitance) {
    const struct {
        const char* name;
        const char* wire;
        bool message;
    } rows[] = {
        {"equal-passes", "2", false},
        {"a-hair-larger", "2.0001", true},
        {"thinner", "1.5", false},
        {"much-larger", "3", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DesignSheet sheet;
        sheet.setText(Field::nWireDia, row.wire);
        fillLabels(sheet, sentinel);

        // The box is up while the cylinder length is shown and Cs is not yet.
        struct Probe : RecordingNotifier {
            DesignSheet* sheet = nullptr;
            bool lengthShown = false, selfCapShown = false;
            void showMessage(const std::string& text) override {
                lengthShown = sheet->value(Label::nlblCylLenIn) != sentinel;
                selfCapShown = sheet->value(Label::nlblSelfCap) != sentinel;
                // Passing the call on to the base class keeps messages() recording the text.
                RecordingNotifier::showMessage(text);
            }
        } probe;
        // The probe reads the sheet during the pass, so the pointer has to be set before
        // CalcClick.
        probe.sheet = &sheet;
        CalcClick(sheet, probe);

        const std::vector<std::string> expected =
            row.message ? std::vector<std::string>{wireOverPitchMessage}
                        : std::vector<std::string>{};
        EXPECT_EQ(probe.messages(), expected);
        if (row.message) {
            EXPECT_TRUE(probe.lengthShown);
            EXPECT_FALSE(probe.selfCapShown);
        }
        // The message does not end the pass: the RF resistance further on is still written.
        EXPECT_NE(sheet.value(Label::nRFRes), sentinel) << "pass went on to the end";
    }
}

// firstUnwritten is the first label, in labelEntries order, that the fault leaves unwritten.
// message says whether the pass showed one message before faulting.
struct FaultRow {
    const char* name;
    std::vector<std::pair<Field, const char*>> inputs;
    Kind kind;
    Label firstUnwritten;
    bool message;
};

// A zero pitch is thinner than the default wire of 1, so that row also shows the wire-over-pitch
// message before nTurnsPerCm divides by zero. A zero or negative wire is not thicker than the
// pitch of 2, so those rows show none.
TEST(DesignCalculation, FaultEndsThePassAtItsStep) {
    REQUIRE_EXTENDED_PRECISION();
    const FaultRow rows[] = {
        {"zero-frequency", {{Field::nioFreq, "0"}}, Kind::DivisionByZero, Label::nlblXc, false},
        {"empty-frequency", {{Field::nioFreq, ""}}, Kind::DivisionByZero, Label::nlblXc, false},
        // Cs is 0, so Xc divides by zero
        {"zero-cylinder", {{Field::nioCylDia, "0"}}, Kind::DivisionByZero, Label::nlblXc, false},
        {"zero-pitch", {{Field::nSpacing, "0"}}, Kind::DivisionByZero, Label::nTurnsPerCm, true},
        {"zero-inch-pitch",
         {{Field::nioSpacingIn, "0"}},
         Kind::DivisionByZero,
         Label::nTurnsPerIn,
         false},
        {"zero-wire", {{Field::nWireDia, "0"}}, Kind::DivisionByZero, Label::nEstBW, false},
        // log10(1) is 0
        {"wire-equals-cylinder",
         {{Field::nWireDia, "50.8"}},
         Kind::DivisionByZero,
         Label::nEstBW,
         true},
        {"negative-wire", {{Field::nWireDia, "-1"}}, Kind::InvalidOperation, Label::nEstBW, false},
        {"wire-wider-than-cylinder",
         {{Field::nWireDia, "60"}},
         Kind::InvalidOperation,
         Label::nTurns,
         true},
        {"zero-tuning-coil",
         {{Field::nioTuneCoilDia, "0"}},
         Kind::DivisionByZero,
         Label::nTurns,
         false},
        {"zero-phasing-coil",
         {{Field::nioPhasingCoilDia, "0"}},
         Kind::DivisionByZero,
         Label::nPhasingCoilTurns,
         false},
        {"zero-source-coil",
         {{Field::nioSourceCoilDia, "0"}},
         Kind::DivisionByZero,
         Label::nSourceCoilTurns,
         false},
        {"negative-reactance",
         {{Field::nioSourceCoilC, "-100"}},
         Kind::InvalidOperation,
         Label::nSourceCoilTurns,
         false},
        // fits in long double during the step but not in the label
        {"too-large-to-store",
         {{Field::nioFaktor, "1.7e308"}},
         Kind::Overflow,
         Label::nlblCylLen,
         false},
        {"huge-frequency", {{Field::nioFreq, "1e300"}}, Kind::Overflow, Label::nEstBW, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DesignSheet sheet;
        for (const auto& [field, text] : row.inputs)
            sheet.setText(field, text);
        fillLabels(sheet, sentinel);
        RecordingNotifier notes;
        try {
            CalcClick(sheet, notes);
            // Reached only if CalcClick returned without throwing.
            ADD_FAILURE() << "no fault";
        } catch (const FloatingPointFault& fault) {
            EXPECT_EQ(fault.kind(), row.kind) << fault.what();
        }
        EXPECT_EQ(notes.messages().size(), row.message ? 1u : 0u);
        // The Label's value is used as an index into labelEntries, which assumes the table lists
        // labels in enum order. The loop stops before nRR, so nRR and the labels after it are not
        // checked.
        const int stop = static_cast<int>(row.firstUnwritten);
        for (int i = 0; i < static_cast<int>(Label::nRR); ++i) {
            SCOPED_TRACE(std::string(labelEntries[i].name));
            const double v = sheet.value(labelEntries[i].label);
            if (i < stop)
                EXPECT_NE(v, sentinel) << "written before the fault";
            else
                EXPECT_EQ(v, sentinel) << "written after the fault";
        }
    }
}

// With a wire of 60 over a cylinder of 50.8, log10(50.8 / 60) is about -0.072, so the cylinder
// capacitance comes out large and negative. The total and the inductance from it follow it below
// zero before the fault at nTurns.
TEST(DesignCalculation, WireWiderThanCylinderWritesNegativeCapacitance) {
    DesignSheet sheet;
    sheet.setText(Field::nWireDia, "60");
    RecordingNotifier notes;
    EXPECT_THROW(CalcClick(sheet, notes), FloatingPointFault);
    EXPECT_LT(sheet.value(Label::nCylC), 0);
    EXPECT_LT(sheet.value(Label::nTotC), 0);
    EXPECT_LT(sheet.value(Label::nlblCoilL), 0);
}

// Sheet b changes the cylinder, phasing coil and wire diameters, yet its phasing wire length
// matches the defaults. Doubling the frequency from 7.1 to 14.2 halves 704.225 to 352.11, which is
// the four-diameters-differ golden value.
TEST(DesignCalculation, PhasingWireFollowsFrequencyAlone) {
    DesignSheet a, b;
    b.setText(Field::nioCylDia, "60");
    b.setText(Field::nioPhasingCoilDia, "30");
    b.setText(Field::nWireDia, "1.5");
    RecordingNotifier notes;
    CalcClick(a, notes);
    CalcClick(b, notes);
    EXPECT_EQ(a.value(Label::nWireLenPhasingCoil), b.value(Label::nWireLenPhasingCoil));
    b.setText(Field::nioFreq, "14.2");
    CalcClick(b, notes);
    EXPECT_EQ(b.text(Label::nWireLenPhasingCoil), "352.1");
}

// Each kind's box text already ends in a full stop. withFullStop adds one only when the text does
// not end in one, and an empty text gets none.
TEST(DesignCalculation, FaultTextGetsFullStopUnlessItEndsInOne) {
    EXPECT_EQ(FloatingPointFault(Kind::DivisionByZero).boxText(),
              "Floating point division by zero.");
    EXPECT_EQ(FloatingPointFault(Kind::InvalidOperation).boxText(),
              "Invalid floating point operation.");
    EXPECT_EQ(FloatingPointFault(Kind::Overflow).boxText(), "Floating point overflow.");
    EXPECT_EQ(withFullStop("done."), "done.");
    // '-' sorts before '.', so no full stop
    EXPECT_EQ(withFullStop("a -"), "a -");
    EXPECT_EQ(withFullStop(""), "");
}

} // namespace
