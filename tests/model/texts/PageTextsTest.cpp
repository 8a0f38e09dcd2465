// The page's wording: names read aloud, the status line, the summary of
// changed results and the tab title.
#include "model/texts/PageTexts.h"

#include "model/sheet/DesignSheet.h"
#include "model/sheet/FieldCoupling.h"
#include "model/sheet/WindowLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace dorvane;

// spokenName joins the group, the caption and the unit spelt out in words, separated by commas. A
// name with no unit has only two parts.
TEST(PageTexts, SpokenNamesSayGroupCaptionAndUnitInWords) {
    const struct {
        const char* row;
        std::string name, expected;
    } rows[] = {
        {"millimetres", spokenName(Field::nioTuneCoilDia).english(),
         "Tuning coil, coil diameter, millimetres"},
        {"inches", spokenName(Field::nioTuneCoilDiaIn).english(),
         "Tuning coil, coil diameter, inches"},
        {"microhenries", spokenName(Label::nSourceCoilL).english(),
         "Source coil, required inductance, microhenries"},
        // the caption repeats the group: said as what it is
        {"caption-is-group", spokenName(Label::nlblCoilL).english(),
         "Tuning coil, inductance, microhenries"},
        // "pF d" is the window's quirk; read as the unit alone
        {"unit-with-letter", spokenName(Label::nlblSelfCap).english(),
         "Cylinder, cylinder capacitance, picofarads"},
        {"no-unit", spokenName(Label::nTurns).english(), "Tuning coil, number of turns"},
        {"per-cent", spokenName(Label::nCalcEffPerCent).english(),
         "Antenna, calculated antenna efficiency, per cent"},
        {"ratio", spokenName(Field::nioFaktor).english(), "Cylinder, length to diameter ratio"},
    };
    // The row's name is streamed with a failure so the failing case can be told apart.
    for (const auto& r : rows)
        EXPECT_EQ(r.name, r.expected) << r.row;
}

// Fields and labels share one set, so a label that sounds the same as a field fails too. insert's
// second member is false on a repeat, and the repeated name is streamed with the failure.
TEST(PageTexts, EverySpokenNameIsUnique) {
    std::set<std::string> names;
    for (const auto& f : fieldEntries)
        EXPECT_TRUE(names.insert(spokenName(f.field).english()).second)
            << spokenName(f.field).english();
    for (const auto& l : labelEntries)
        EXPECT_TRUE(names.insert(spokenName(l.label).english()).second)
            << spokenName(l.label).english();
}

TEST(PageTexts, WindowNamesStayAsTheyWere) {
    // accessibleName keeps the unit as its abbreviation, after a comma and a space.
    EXPECT_EQ(accessibleName("Coil diameter", "mm"), "Coil diameter, mm");
}

TEST(PageTexts, StatusLineSaysWhereAReportArose) {
    // statusText takes the report, the field being edited if any, whether that field was being
    // left, and the label where calculation stopped. Here false gives "While editing" and true on
    // the next call gives "On leaving". A missing field gives "On opening the design", and a
    // missing label drops the "Not calculated" sentence.
    EXPECT_EQ(statusText(reportedMessage("Floating point division by zero."), Field::nioFreq, false,
                         Label::nlblXc)
                  .english(),
              "Floating point division by zero. While editing Cylinder, frequency, megahertz. Not "
              "calculated: Cylinder, reactance, ohms, and the results after it.");
    EXPECT_EQ(statusText(reportedMessage(spacingExitMessage), Field::nSpacing, true, std::nullopt)
                  .english(),
              std::string(spacingExitMessage) + " On leaving Tuning coil, spacing, millimetres.");
    EXPECT_EQ(
        statusText(reportedMessage("Floating point overflow."), std::nullopt, false, Label::nRR)
            .english(),
        "Floating point overflow. On opening the design. Not calculated: Antenna, radiation "
        "resistance, ohms, and the results after it.");
}

TEST(PageTexts, SummaryAndTitleReadTheSheet) {
    DesignSheet sheet;
    sheet.write(Label::nlblCylLen, 652.78);
    sheet.write(Label::nTurns, 17.8);
    // A zero mask names no result, so there is no summary at all.
    EXPECT_EQ(changeSummary(sheet, 0), std::nullopt);
    // A label's bit in the mask is its place in the Label enumeration.
    const auto bit = [](Label l) { return std::uint32_t{1} << static_cast<int>(l); };
    // Each figure is rounded for the summary: 652.78 mm shows as 652.8 and 17.8 turns as 18. Items
    // are separated by a semicolon and the sentence ends with a full stop.
    EXPECT_EQ(changeSummary(sheet, bit(Label::nTurns) | bit(Label::nlblCylLen))->english(),
              "Results: Cylinder, cylinder length, millimetres: 652.8; Tuning coil, number of "
              "turns: 18.");
    // The title takes the frequency text as typed, decimal comma and all, together with the
    // cylinder diameter's text, here still its 50.80 mm.
    sheet.setText(Field::nioFreq, "14,2");
    EXPECT_EQ(designTitle(sheet).english(), "Dorvane \u00b7 14,2 MHz \u00b7 50.80 mm");
}

// The page words a report through the catalogs: a fault by its message and
// the full stop its box adds, the window's own messages as they are, and
// the figures of the summary as numbers that take the language's mark.
TEST(PageTexts, ReportsAreMessagesThePageCanWord) {
    // A fault's box adds a full stop, so the report is the message without it, nested in a "%s."
    // pattern whose context is "full stop".
    EXPECT_EQ(reportedMessage("Floating point division by zero."),
              Message("%s.", "full stop").message(Message("Floating point division by zero")));
    // The window's own message is kept as the id unchanged, with nothing nested.
    EXPECT_EQ(reportedMessage(spacingExitMessage), Message(spacingExitMessage));
    // sentences joins two reports under "%1$s %2$s", and that joined message is the status line's
    // first nested argument. The spoken field name is its second.
    const Message line = statusText(
        sentences(reportedMessage("Floating point overflow."), reportedMessage(wireExitMessage)),
        Field::nWireDia, true, std::nullopt);
    EXPECT_EQ(line.id(), "%s On leaving %s.");
    EXPECT_EQ(line.arguments()[0].nested.front().id(), "%1$s %2$s");
    EXPECT_EQ(line.arguments()[1].nested.front(), spokenName(Field::nWireDia));
    EXPECT_EQ(line.english(), "Floating point overflow. " + std::string(wireExitMessage) +
                                  " On leaving Tuning coil, wire diameter, millimetres.");

    DesignSheet sheet;
    sheet.write(Label::nTurns, 17.8);
    // In the summary's item the figure is the second argument and of number kind, already rounded
    // to "18", so a catalog can give it the language's decimal mark.
    const auto summary = changeSummary(sheet, std::uint32_t{1} << static_cast<int>(Label::nTurns));
    const Message& item = summary->arguments()[0].nested.front();
    EXPECT_EQ(item.arguments()[1].kind, Message::Argument::Kind::number);
    EXPECT_EQ(item.arguments()[1].text, "18");
}
