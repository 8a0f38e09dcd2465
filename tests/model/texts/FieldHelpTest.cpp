// The help a front end shows for each field and the plain line it adds under
// a report.
#include "model/texts/FieldHelp.h"
#include "model/numbers/FloatingPointFault.h"
#include "model/sheet/DesignCalculation.h"
#include "model/sheet/FieldCoupling.h"
#include "model/sheet/WindowLayout.h"
#include "model/texts/FaultAdvice.h"
#include "model/texts/PageTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace dorvane;

// Help shorter than about a sentence fails, and the layout's leftText names the failing field.
TEST(FieldHelp, EveryFieldSaysWhatItIsWhereItComesFromAndItsUnit) {
    for (const auto& f : fieldLayouts)
        EXPECT_GT(std::string_view(entry(f.field).help).size(), 20u) << f.leftText;
}

// fieldHelpText joins what the field is, where its value comes from and its unit, and english()
// renders the joined text.
TEST(FieldHelp, TextsJoinTheThreeParts) {
    const struct {
        const char* row;
        Field field;
        std::string expected;
    } rows[] = {
        {"chosen", Field::nioFreq,
         "The operating frequency the antenna is tuned to. Chosen by you. Unit: MHz."},
        // the sign the field takes, and why, since an analyser shows it negative
        {"measured", Field::nioSourceCoilC,
         "The reactance the analyser reads where the antenna shows a resistance of 50 ohms, "
         "typed without its minus sign: the antenna is capacitive there, so the analyser shows it "
         "negative (type 100 for a reading of -100 ohms), and the source coil is the inductance "
         "that cancels it. Measured on the finished antenna with an antenna analyser. Unit: ohm."},
        // the inch twin of a length says the other field is updated to match
        {"twin", Field::nioWireDiaIn,
         "The diameter of the tuning coil's wire; it must not exceed the spacing. Chosen by you, "
         "in this unit or the other; the field in the other unit is updated to match. Unit: "
         "inch."},
        // a ratio has no unit to name
        {"ratio", Field::nioFaktor,
         "How many times longer each cylinder is than its diameter. Chosen by you. No unit: a "
         "ratio."},
    };
    // The row name tells which kind of help text differs.
    for (const auto& r : rows)
        EXPECT_EQ(fieldHelpText(r.field).english(), r.expected) << r.row;
}

// Only the reactance and bandwidth fields are marked as measured on the antenna; every other field
// is chosen.
TEST(FieldHelp, OnlyTheTwoAnalyserReadingsAreMeasured) {
    std::set<Field> measured;
    for (const auto& e : fieldEntries)
        if (e.source == HelpSource::measured)
            measured.insert(e.field);
    EXPECT_EQ(measured, (std::set<Field>{Field::nioSourceCoilC, Field::nioMeasBW}));
}

// faultAdvice takes the reported text and the field being edited, or none, and returns one line of
// advice. The same fault gives different advice for different fields. When a message and a fault
// come together, the fault's advice wins. Text it does not recognise gets an empty line.
TEST(FaultAdvice, EachReportGetsItsLine) {
    using Kind = FloatingPointFault::Kind;
    // This is the box text a division-by-zero report carries, the text faultAdvice matches.
    const std::string zero = FloatingPointFault(Kind::DivisionByZero).boxText();
    const struct {
        const char* row;
        std::string reported;
        // std::nullopt stands for a report with no field being edited, as at start-up.
        std::optional<Field> field;
        std::string_view expected;
    } rows[] = {
        {"zero-frequency", zero, Field::nioFreq,
         "The frequency is empty or zero: type the operating frequency in MHz."},
        // the inch field shares the millimetre field's line
        {"zero-inch-twin", zero, Field::nioCylDiaIn,
         "The cylinder diameter is empty or zero: type the cylinders' outer diameter."},
        {"zero-at-start", zero, std::nullopt,
         "A field is empty or zero: type a value into each empty field, starting with the first."},
        {"invalid", FloatingPointFault(Kind::InvalidOperation).boxText(), Field::nWireDia,
         "These values make no real coil: check that every diameter is positive and the wire is "
         "thinner than the cylinder."},
        // a negative analyser reading: the advice names the field and the sign it takes
        {"negative-reactance", FloatingPointFault(Kind::InvalidOperation).boxText(),
         Field::nioSourceCoilC,
         "Xc at R=50ohm takes the reactance without its minus sign: type 100 for an analyser "
         "reading of -100 ohms."},
        {"overflow", FloatingPointFault(Kind::Overflow).boxText(), Field::nioFreq,
         "A result is too large to hold: type a value nearer the usual range into this field."},
        {"wire-on-leaving", wireExitMessage, Field::nWireDia,
         "Choose a thinner wire or a larger spacing: the turns of wire must not overlap."},
        // a message and a fault together: the fault says what to do first
        {"message-then-fault", std::string(wireOverPitchMessage) + " " + zero, Field::nSpacing,
         "The spacing is empty or zero: type the winding pitch, at least the wire diameter."},
        {"nothing-to-add", "Link copied.", std::nullopt, ""},
    };
    // Comparison is exact, so wording and punctuation both count.
    for (const auto& r : rows)
        EXPECT_EQ(faultAdvice(r.reported, r.field), r.expected) << r.row;
}

// For a zero fault every field gets advice saying "empty or zero", and every such line must appear
// in allFaultAdvice.
TEST(FaultAdvice, EveryFieldHasItsZeroLineAndAllAreListed) {
    const std::string zero = FloatingPointFault(FloatingPointFault::Kind::DivisionByZero).boxText();
    const auto all = allFaultAdvice();
    for (const auto& e : fieldEntries) {
        const auto line = faultAdvice(zero, e.field);
        EXPECT_NE(line.find("empty or zero"), std::string_view::npos) << e.name;
        // A line missing from allFaultAdvice fails here, naming the field whose line it is.
        EXPECT_NE(std::find(all.begin(), all.end(), line), all.end()) << e.name;
    }
}
