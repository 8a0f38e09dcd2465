// Which inputs the page calls not physical, the line it shows, and which
// results are formed from each input: the last against the design pass and
// the efficiency evaluation themselves, by changing one field at a time and
// seeing which results move.
#include "model/texts/NonPhysicalInputs.h"

#include "model/sheet/DesignCalculation.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/Efficiency.h"
#include "model/sheet/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

using namespace dorvane;

namespace {

std::array<double, labelCount> resultsOf(DesignSheet& sheet) {
    RecordingNotifier notes;
    CalcClick(sheet, notes);
    nioMeasBWChange(sheet);
    std::array<double, labelCount> values{};
    for (const auto& e : labelEntries)
        values[static_cast<std::size_t>(e.label)] = sheet.value(e.label);
    return values;
}

std::string namesOf(std::uint32_t labels) {
    std::string names;
    for (const auto& e : labelEntries)
        if (labels & NonPhysicalInputs::bit(e.label))
            (names += names.empty() ? "" : " ") += e.name;
    return names;
}

TEST(NonPhysicalInputsTest, resultsFormedFromAFieldAreThoseThatMoveWithIt) {
    DesignSheet defaults;
    const auto base = resultsOf(defaults);
    for (const auto& e : fieldEntries) {
        DesignSheet sheet;
        // a tenth more, the field alone: its inch or millimetre partner stays
        sheet.write(e.field, sheet.value(e.field) * 1.1);
        const auto moved = resultsOf(sheet);
        std::uint32_t changed = 0;
        for (const auto& l : labelEntries)
            if (moved[static_cast<std::size_t>(l.label)] != base[static_cast<std::size_t>(l.label)])
                changed |= NonPhysicalInputs::bit(l.label);
        EXPECT_EQ(namesOf(NonPhysicalInputs::resultsFormedFrom(e.field)), namesOf(changed))
            << e.name;
    }
}

struct Case {
    const char* name;
    std::vector<std::pair<Field, std::string>> texts;
    std::vector<Field> fields;
    std::string note;
};

TEST(NonPhysicalInputsTest, negativeSizesAreNamedWithTheirTexts) {
    const Case cases[] = {
        {"defaults", {}, {}, ""},
        {"negative-band-width",
         {{Field::nioMeasBW, "-50"}},
         {Field::nioMeasBW},
         "Not physical: the measured bandwidth is negative (-50 kHz); the results marked are "
         "formed from it."},
        // a millimetre field and its inch partner are one size, named once
        {"negative-diameter-both-units",
         {{Field::nioCylDia, "-50.80"}, {Field::nioCylDiaIn, "-2.000"}},
         {Field::nioCylDia, Field::nioCylDiaIn},
         "Not physical: the cylinder diameter is negative (-50.80 mm); the results marked are "
         "formed from it."},
        {"three-inputs",
         {{Field::nioFreq, "-7"}, {Field::nSpacing, "-2,5"}, {Field::nioMeasBW, "-1"}},
         {Field::nioFreq, Field::nSpacing, Field::nioMeasBW},
         "Not physical: the frequency is negative (-7 MHz), the spacing is negative (-2,5 mm) and "
         "the measured bandwidth is negative (-1 kHz); the results marked are formed from them."},
        // zero is no size either, but the calculation faults on it and says so
        {"zero-band-width", {{Field::nioMeasBW, "0"}}, {}, ""},
        // a reactance's sign is the measurement's, not a size's
        {"negative-reactance", {{Field::nioSourceCoilC, "-100"}}, {}, ""},
    };
    for (const Case& c : cases) {
        DesignSheet sheet;
        for (const auto& [field, text] : c.texts)
            sheet.setText(field, text);
        const NonPhysicalInputs inputs(sheet);
        EXPECT_EQ(inputs.fields(), c.fields) << c.name;
        EXPECT_EQ(inputs.note() ? inputs.note()->english() : "", c.note) << c.name;
        std::uint32_t reached = 0;
        for (Field f : c.fields)
            reached |= NonPhysicalInputs::resultsFormedFrom(f);
        for (const auto& l : labelEntries)
            EXPECT_EQ(inputs.formedFromThem(l.label),
                      (reached & NonPhysicalInputs::bit(l.label)) != 0)
                << c.name << " " << l.name;
    }
}

TEST(NonPhysicalInputsTest, aNegativeBandWidthReachesOnlyTheEfficiencyFigures) {
    DesignSheet sheet;
    sheet.setText(Field::nioMeasBW, "-50");
    EXPECT_EQ(namesOf(NonPhysicalInputs::resultsFormedFrom(Field::nioMeasBW)),
              "nRR nCalcEffPerCent nCalcEffdB");
}

} // namespace
