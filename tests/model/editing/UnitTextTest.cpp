// A number with its unit after it: which units each field takes, and the
// number they follow.
#include "model/editing/UnitText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace dorvane;

// A number is returned only when it is followed, after at most one space, by one of the field's
// own units, with case ignored. It comes back as typed, so ",04" keeps its comma. A bare number, a
// leading space, two spaces, a unit first, a lone sign or unit, two decimal marks, or another
// field's unit all give nullopt.
TEST(UnitText, TheNumberBeforeAFieldsOwnUnit) {
    const struct {
        const char* row;
        Field field;
        const char* text;
        // Each string literal converts to the optional string_view, and nullopt marks the rows
        // that must be refused.
        std::optional<std::string_view> number;
    } rows[] = {
        {"spaced", Field::nioFreq, "14.2 MHz", "14.2"},
        {"unspaced", Field::nioFreq, "14.2MHz", "14.2"},
        {"upper-case", Field::nioCylDia, "40 MM", "40"},
        {"inch-mark", Field::nioCylDiaIn, "1.5\"", "1.5"},
        {"in", Field::nioCylDiaIn, "1.5 in", "1.5"},
        {"inch", Field::nioCylDiaIn, "1.5inch", "1.5"},
        {"omega", Field::nioSourceCoilC, "50 \u03a9", "50"},
        {"ohm", Field::nioSourceCoilC, "50ohm", "50"},
        {"kilohertz", Field::nioMeasBW, "-50 kHz", "-50"},
        {"comma", Field::nioWireDiaIn, ",04 in", ",04"},
        // no unit: typing takes it, not this rule
        {"bare-number", Field::nioFreq, "14.2", std::nullopt},
        {"other-fields-unit", Field::nioFreq, "14.2 kHz", std::nullopt},
        {"inch-unit-in-mm-field", Field::nioCylDia, "2 in", std::nullopt},
        {"two-spaces", Field::nioFreq, "14.2  MHz", std::nullopt},
        {"space-before", Field::nioFreq, " 14.2 MHz", std::nullopt},
        {"unit-alone", Field::nioFreq, "MHz", std::nullopt},
        {"space-and-unit", Field::nioFreq, " MHz", std::nullopt},
        {"sign-alone", Field::nioFreq, "- MHz", std::nullopt},
        {"two-marks", Field::nioFreq, "1.4.2 MHz", std::nullopt},
        {"unit-first", Field::nioFreq, "MHz 14.2", std::nullopt},
        {"field-without-unit", Field::nioFaktor, "12 mm", std::nullopt},
    };
    // unitsOf supplies the field's accepted spellings, for instance MHz, "in", "inch" and the inch
    // mark. A field with no unit, like nioFaktor, has nothing to match.
    for (const auto& r : rows)
        EXPECT_EQ(numberBeforeUnit(r.text, unitsOf(r.field)), r.number) << r.row;
}

// readPower takes a bare number or a number with W in either case, with comma or point as decimal
// mark. Any other unit, such as kW, gives nullopt rather than a scaled value, as do a unit alone,
// words or an empty text.
TEST(UnitText, APowerWithOrWithoutWatts) {
    const struct {
        const char* row;
        const char* text;
        std::optional<double> watts;
    } rows[] = {
        {"number", "400", 400},
        {"watts", "400 W", 400},
        {"unspaced", "400W", 400},
        {"comma", "1,5 w", 1.5},
        {"kilowatts", "1 kW", std::nullopt},
        {"unit-alone", "W", std::nullopt},
        {"words", "lots", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& r : rows)
        EXPECT_EQ(readPower(r.text), r.watts) << r.row;
}
