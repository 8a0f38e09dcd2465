#include "model/measured/CoilRetune.h"

#include "model/sheet/DesignSheet.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/StartUp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace dorvane {
namespace {

// The frequency typed with all its digits: the field's three decimals
// would move it.
DesignSheet designedAt(double MHz) {
    DesignSheet sheet;
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", MHz);
    sheet.setText(Field::nioFreq, text);
    RecordingNotifier notes;
    runStartUp(sheet, notes);
    return sheet;
}

MeasuredFigure resonance(double MHz) {
    MeasuredFigure f{"resonance_MHz", 3};
    f.set(MHz);
    return f;
}

// The sheet's coil goes as 1/f², so L·(f_r/f)² is the coil the sheet itself
// designs at f²/f_r: its turns, less the design's, are the change.
TEST(CoilRetune, TurnsAreTheSheetsOwnWindingAtTheMovedCoil) {
    for (double fr : {7.05, 7.15, 6.8}) {
        const double f = 7.1;
        const DesignSheet sheet = designedAt(f);
        const CoilRetune retune(resonance(fr), sheet);
        const DesignSheet moved = designedAt(f * f / fr);
        ASSERT_TRUE(retune.turns().formed()) << fr;
        EXPECT_NEAR(retune.coilUH().value, moved.value(Label::nlblCoilL), 1e-9) << fr;
        EXPECT_NEAR(retune.turns().value, moved.value(Label::nTurns) - sheet.value(Label::nTurns),
                    1e-9)
            << fr;
        EXPECT_EQ(fr < f, retune.turns().value < 0) << fr;
        EXPECT_DOUBLE_EQ(retune.tapMm(), retune.turns().value * sheet.value(Field::nSpacing));
    }
}

TEST(CoilRetune, AdviceInABuildersWords) {
    const DesignSheet sheet = designedAt(7.1);
    EXPECT_EQ(CoilRetune(resonance(7.05), sheet).advice().english(),
              "to move the resonance from 7.050 to 7.100 MHz, take off about 0.2 turns (the tap "
              "0.4 mm further along)");
    EXPECT_EQ(CoilRetune(resonance(7.2), sheet).advice().english(),
              "to move the resonance from 7.200 to 7.100 MHz, add about 0.4 turns (the tap 0.7 mm "
              "back)");
    EXPECT_EQ(CoilRetune(resonance(7.1), sheet).advice().english(),
              "to move the resonance from 7.100 to 7.100 MHz, leave the coil as it is: the "
              "change is under 0.05 turns");
}

// The page puts the language's decimal mark into the figures: each must come
// as a number of the message, never inside its English.
TEST(CoilRetune, AdviceHandsItsFiguresOverAsNumbers) {
    const Message advice = CoilRetune(resonance(7.05), designedAt(7.1)).advice();
    EXPECT_EQ(advice.id(), "to move the resonance from %1$s to %2$s MHz, take off about %3$s turns "
                           "(the tap %4$s mm further along)");
    std::vector<std::string> numbers;
    for (const auto& a : advice.arguments()) {
        EXPECT_EQ(a.kind, Message::Argument::Kind::number);
        numbers.push_back(a.text);
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"7.050", "7.100", "0.2", "0.4"}));
}

TEST(CoilRetune, CarriesTheResonancesReason) {
    const DesignSheet sheet = designedAt(7.1);
    MeasuredFigure none{"resonance_MHz", 3};
    none.withhold(Message("X does not cross 0 in the sweep"));
    const CoilRetune retune(none, sheet);
    EXPECT_EQ(retune.coilUH().text(), "X does not cross 0 in the sweep");
    EXPECT_EQ(retune.advice().english(), "X does not cross 0 in the sweep");
    const CoilRetune uncalculated(resonance(7.05), DesignSheet());
    EXPECT_EQ(uncalculated.turns().text(), "the sheet's coil is not above 0");
}

} // namespace
} // namespace dorvane
