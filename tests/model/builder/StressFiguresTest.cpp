// The current, voltages and loss at the transmitter's power: golden values
// from tests/model/builder/golden_stress.py, the fault texts, and the power's range.
#include "model/builder/StressFigures.h"

#include "model/sheet/DesignSheet.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/StartUp.h"

#include "ExtendedPrecision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace dorvane;

namespace {

TEST(StressFigures, MatchGoldenValuesFromTheSheetsResults) {
    const struct {
        const char* name;
        std::vector<std::pair<Field, const char*>> fields;
        double power;
        // golden_stress.py <dorvane-sheet> POWER [fields]
        double current, coilVoltage, cylinderVoltage, coilLoss;
        const char* texts[4];
    } rows[] = {
        {"default-design",
         {},
         100,
         3.2748078888763712,
         2012.3792976659213,
         4044.0670070566766,
         6.7356159306066177,
         {"3.27", "2012", "4044", "6.7"}},
        // a different diameter for each part moves every input of the figures
        {"four-diameters-at-1500W",
         {{Field::nioCylDia, "60"},
          {Field::nioTuneCoilDia, "40"},
          {Field::nioPhasingCoilDia, "70"},
          {Field::nioSourceCoilDia, "30"}},
         1500,
         13.732323671457838,
         7219.0633411787694,
         14357.836652306387,
         111.50380189160596,
         {"13.73", "7219", "14358", "111.5"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DesignSheet sheet;
        for (const auto& [field, text] : row.fields)
            sheet.setText(field, text);
        RecordingNotifier notes;
        ASSERT_FALSE(runStartUp(sheet, notes));
        const StressFigures s = stressAt(sheet, row.power);
        EXPECT_EQ(s.powerW, row.power);
        EXPECT_DOUBLE_EQ(s.current.value, row.current);
        EXPECT_DOUBLE_EQ(s.coilVoltage.value, row.coilVoltage);
        EXPECT_DOUBLE_EQ(s.cylinderVoltage.value, row.cylinderVoltage);
        EXPECT_DOUBLE_EQ(s.coilLoss.value, row.coilLoss);
        const auto figures = s.figures();
        for (std::size_t i = 0; i < figures.size(); ++i) {
            EXPECT_FALSE(figures[i]->fault);
            EXPECT_EQ(figures[i]->text(), row.texts[i]) << figures[i]->key;
        }
    }
}

// Results written straight into the labels: the figures read them as stored.
TEST(StressFigures, FigureThatCannotBeFormedShowsTheFaultText) {
    REQUIRE_EXTENDED_PRECISION();
    const struct {
        const char* name;
        double Rr, Rl, coilL, power;
        const char* current; // the text of the current; nullptr when it is fine
        const char* later;   // the text of the figures after it
    } rows[] = {
        {"no-resistance", 0, 0, 13.8, 100, "Floating point division by zero.",
         "Floating point division by zero."},
        // a negative measured bandwidth gives a negative radiation resistance
        {"negative-resistance", -5, 0.6, 13.8, 100, "Invalid floating point operation.",
         "Invalid floating point operation."},
        // the current is fine; only the coil voltage is too large for a double
        {"coil-voltage-overflows", 8.7, 0.6, 1e307, 100, nullptr, "Floating point overflow."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DesignSheet sheet;
        sheet.write(Label::nRR, row.Rr);
        sheet.write(Label::nRFRes, row.Rl);
        sheet.write(Label::nlblCoilL, row.coilL);
        sheet.write(Label::nlblXc, 1234.9);
        const StressFigures s = stressAt(sheet, row.power);
        if (row.current) {
            EXPECT_EQ(s.current.text(), row.current);
            for (const auto* f : {&s.coilVoltage, &s.cylinderVoltage, &s.coilLoss})
                EXPECT_EQ(f->text(), row.later) << f->key;
        } else {
            EXPECT_FALSE(s.current.fault);
            EXPECT_EQ(s.coilVoltage.text(), row.later);
            EXPECT_FALSE(s.cylinderVoltage.fault);
        }
    }
}

// What each figure says it is formed from is what moves it: every field and
// result of the sheet a tenth larger, alone, from the default design.
TEST(StressFigures, EachFigureMovesWithWhatItIsFormedFromAndNothingElse) {
    DesignSheet base;
    RecordingNotifier notes;
    ASSERT_FALSE(runStartUp(base, notes));
    const StressFigures before = stressAt(base, 100);
    const auto check = [&](const char* name, const DesignSheet& sheet, auto formedFrom) {
        const StressFigures after = stressAt(sheet, 100);
        for (std::size_t i = 0; i < after.figures().size(); ++i) {
            const auto* f = after.figures()[i];
            EXPECT_EQ(f->value != before.figures()[i]->value, formedFrom(f->from))
                << f->key << " and " << name;
        }
    };
    for (const auto& e : fieldEntries) {
        DesignSheet sheet = base;
        sheet.write(e.field, base.value(e.field) * 1.1);
        check(e.name.data(), sheet,
              [&](FormedFrom from) { return (from.fields & bitOf(e.field)) != 0; });
    }
    for (const auto& e : labelEntries) {
        DesignSheet sheet = base;
        sheet.write(e.label, base.value(e.label) * 1.1);
        check(e.name.data(), sheet,
              [&](FormedFrom from) { return (from.labels & bitOf(e.label)) != 0; });
    }
    // the page marks the figures by these, in the sheet's order
    EXPECT_EQ(StressFigures::results(),
              (std::vector<Label>{Label::nlblXc, Label::nlblCoilL, Label::nRFRes, Label::nRR}));
    EXPECT_EQ(StressFigures::formedFrom().fields, bitOf(Field::nioFreq));
}

TEST(StressFigures, PowerOutsideOneToTenThousandWattsIsRefused) {
    const struct {
        const char* name;
        double watts;
        bool refused;
    } rows[] = {
        {"lowest", 1, false},
        {"highest", 10000, false},
        {"default", StressFigures::defaultPowerW, false},
        {"below-lowest", 0.999, true},
        {"above-highest", 10000.5, true},
        {"zero", 0, true},
        {"negative", -100, true},
        // NaN compares false both ways: it must still be refused
        {"not-a-number", std::nan(""), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto why = StressFigures::checkPower(row.watts);
        EXPECT_EQ(why.has_value(), row.refused);
        if (why) {
            EXPECT_EQ(why->english(), "the power must be 1 to 10000 W");
            // the limits are numbers the page writes with the language's mark
            EXPECT_EQ(why->arguments().at(1).kind, Message::Argument::Kind::number);
        }
    }
}

} // namespace
