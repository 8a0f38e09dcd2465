// The page's wording: names read aloud, the status line, the summary of
// changed results and the tab title.
#include "model/editing/PageTexts.h"

#include "model/sheet/DesignSheet.h"
#include "model/sheet/FieldCoupling.h"
#include "model/sheet/WindowLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace dorvane;

// Each row works out its spoken name inside the table itself, so a failure names the row and not
// the field. A name reads group, caption, then the unit in words. The two commented rows show that
// a caption repeating its group, or a unit with a letter after it, still comes out as a plain
// group, caption and unit.
TEST(PageTexts, SpokenNamesSayGroupCaptionAndUnitInWords) {
    const struct {
        const char* row;
        std::string name, expected;
    } rows[] = {
        {"millimetres", spokenName(Field::nioTuneCoilDia),
         "Tuning coil, coil diameter, millimetres"},
        {"inches", spokenName(Field::nioTuneCoilDiaIn), "Tuning coil, coil diameter, inches"},
        {"microhenries", spokenName(Label::nSourceCoilL),
         "Source coil, required inductance, microhenries"},
        // the caption repeats the group: said as what it is
        {"caption-is-group", spokenName(Label::nlblCoilL), "Tuning coil, inductance, microhenries"},
        // "pF d" is the window's quirk; read as the unit alone
        {"unit-with-letter", spokenName(Label::nlblSelfCap),
         "Cylinder, cylinder capacitance, picofarads"},
        {"no-unit", spokenName(Label::nTurns), "Tuning coil, number of turns"},
        {"per-cent", spokenName(Label::nCalcEffPerCent),
         "Antenna, calculated antenna efficiency, per cent"},
        {"ratio", spokenName(Field::nioFaktor), "Cylinder, length to diameter ratio"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.name, r.expected) << r.row;
}

// Fields and labels share one set, so a name used twice fails even across the two kinds. insert
// returns false in .second on a repeat, and the repeated name is printed.
TEST(PageTexts, EverySpokenNameIsUnique) {
    std::set<std::string> names;
    for (const auto& f : fieldEntries)
        EXPECT_TRUE(names.insert(spokenName(f.field)).second) << spokenName(f.field);
    for (const auto& l : labelEntries)
        EXPECT_TRUE(names.insert(spokenName(l.label)).second) << spokenName(l.label);
}

// accessibleName keeps the short unit exactly as given, joined to the caption by a comma, unlike
// the spelled-out unit in spokenName.
TEST(PageTexts, WindowNamesStayAsTheyWere) {
    EXPECT_EQ(accessibleName("Coil diameter", "mm"), "Coil diameter, mm");
}

// Worked from the three calls: a field with false gives "While editing", a field with true gives
// "On leaving", and no field gives "On opening the design". A label adds "Not calculated: … and
// the results after it"; no label adds nothing.
TEST(PageTexts, StatusLineSaysWhereAReportArose) {
    EXPECT_EQ(statusText("Floating point division by zero.", Field::nioFreq, false, Label::nlblXc),
              "Floating point division by zero. While editing Cylinder, frequency, megahertz. Not "
              "calculated: Cylinder, reactance, ohms, and the results after it.");
    EXPECT_EQ(statusText(std::string(spacingExitMessage), Field::nSpacing, true, std::nullopt),
              std::string(spacingExitMessage) + " On leaving Tuning coil, spacing, millimetres.");
    EXPECT_EQ(statusText("Floating point overflow.", std::nullopt, false, Label::nRR),
              "Floating point overflow. On opening the design. Not calculated: Antenna, radiation "
              "resistance, ohms, and the results after it.");
}

// changeSummary takes a mask of label bits, and 0 gives the empty text. The listing follows sheet
// order rather than the order the bits are OR-ed. Each result is rounded to its own decimals, so
// 652.78 becomes 652.8 and 17.8 becomes 18.
TEST(PageTexts, SummaryAndTitleReadTheSheet) {
    DesignSheet sheet;
    sheet.write(Label::nlblCylLen, 652.78);
    sheet.write(Label::nTurns, 17.8);
    EXPECT_EQ(changeSummary(sheet, 0), "");
    EXPECT_EQ(changeSummary(sheet, ResultCurrency::bit(Label::nTurns) |
                                       ResultCurrency::bit(Label::nlblCylLen)),
              "Results: Cylinder, cylinder length, millimetres: 652.8; Tuning coil, number of "
              "turns: 18.");
    // The title repeats the frequency text as typed, comma and all, rather than reformatting the
    // number.
    sheet.setText(Field::nioFreq, "14,2");
    EXPECT_EQ(designTitle(sheet), "Dorvane \u00b7 14,2 MHz \u00b7 50.80 mm");
}
