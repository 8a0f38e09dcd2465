// Radiation resistance and efficiency: what starts them, what they read, and
// where they fault.
#include "model/sheet/Efficiency.h"
#include "model/numbers/FloatingPointFault.h"
#include "model/sheet/DesignCalculation.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/StartUp.h"

#include "ExtendedPrecision.h"

#include <gtest/gtest.h>

using namespace dorvane;
using Kind = FloatingPointFault::Kind;

namespace {

// Start-up fills every result. A design pass after a frequency edit moves Xc but leaves nRR alone.
// Only nioMeasBWChange recomputes nRR, and it reads the new frequency.
TEST(Efficiency, FrequencyEditLeavesEfficiencyAsItWas) {
    DesignSheet sheet;
    RecordingNotifier notes;
    runStartUp(sheet, notes);
    const double rr = sheet.value(Label::nRR);
    const double xc = sheet.value(Label::nlblXc);
    sheet.setText(Field::nioFreq, "3.6");
    CalcClick(sheet, notes);
    EXPECT_NE(sheet.value(Label::nlblXc), xc);
    EXPECT_EQ(sheet.value(Label::nRR), rr);
    nioMeasBWChange(sheet);
    EXPECT_NE(sheet.value(Label::nRR), rr);
}

TEST(Efficiency, FaultStopsAtItsStep) {
    REQUIRE_EXTENDED_PRECISION();
    // Each row names the fault the bandwidth handler must throw and how many results it writes
    // before that.
    const struct {
        const char* name;
        const char* bandwidth;
        const char* frequency;
        bool zeroLoss;
        Kind kind;
        // 777 is written into all three results first, so any value other than 777 afterwards
        // shows that step ran. For "zero-bandwidth", written = 2 means nRR and the percentage
        // change while the dB value keeps 777.
        int written; // of nRR, nCalcEffPerCent, nCalcEffdB
    } rows[] = {
        {"zero-frequency", "50", "0", false, Kind::DivisionByZero, 0},
        // E is 0 and its logarithm divides by zero
        {"zero-bandwidth", "0", "7.1", false, Kind::DivisionByZero, 2},
        {"emptied-bandwidth", "", "7.1", false, Kind::DivisionByZero, 2},
        // Rr and Rl both 0: 0/0
        {"zero-bandwidth-and-loss", "0", "7.1", true, Kind::InvalidOperation, 1},
    };
    const Label order[] = {Label::nRR, Label::nCalcEffPerCent, Label::nCalcEffdB};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DesignSheet sheet;
        RecordingNotifier notes;
        runStartUp(sheet, notes);
        // With nRFRes at 0 as well as a zero bandwidth, the efficiency step divides 0 by 0, giving
        // an invalid operation instead of division by zero.
        if (row.zeroLoss)
            sheet.write(Label::nRFRes, 0);
        for (Label l : order)
            sheet.write(l, 777);
        sheet.setText(Field::nioMeasBW, row.bandwidth);
        sheet.setText(Field::nioFreq, row.frequency);
        // The handler must throw: reaching ADD_FAILURE means it finished without a fault.
        try {
            nioMeasBWChange(sheet);
            ADD_FAILURE() << "no fault";
        } catch (const FloatingPointFault& fault) {
            EXPECT_EQ(fault.kind(), row.kind);
        }
        // Each result must have changed exactly when its index is below written, which checks both
        // the steps before the fault and those after it.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(sheet.value(order[i]) != 777, i < row.written) << i;
    }
}

// At start-up a fault is returned rather than thrown and is reported once, flagged true with the
// box text, and the efficiency labels keep their opening 0.
TEST(Efficiency, StartUpFaultSkipsEfficiencyAndIsReported) {
    REQUIRE_EXTENDED_PRECISION();
    DesignSheet sheet;
    sheet.setText(Field::nioFreq, "0");
    RecordingNotifier notes;
    const auto fault = runStartUp(sheet, notes);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->kind(), Kind::DivisionByZero);
    ASSERT_EQ(notes.events.size(), 1u);
    EXPECT_EQ(notes.events[0],
              (RecordingNotifier::Event{true, "Floating point division by zero."}));
    EXPECT_EQ(sheet.value(Label::nRR), 0);
    EXPECT_EQ(sheet.value(Label::nCalcEffPerCent), 0);
}

// With a zero bandwidth the design results are written before efficiency faults: nRFRes shows
// "0.6", the percentage reads "0.0", and the dB result stays at 0.
TEST(Efficiency, StartUpEfficiencyFaultComesAfterDesignResults) {
    DesignSheet sheet;
    sheet.setText(Field::nioMeasBW, "0");
    RecordingNotifier notes;
    const auto fault = runStartUp(sheet, notes);
    ASSERT_TRUE(fault);
    EXPECT_EQ(sheet.text(Label::nRFRes), "0.6");
    EXPECT_EQ(sheet.text(Label::nCalcEffPerCent), "0.0");
    EXPECT_EQ(sheet.value(Label::nCalcEffdB), 0);
}

} // namespace
