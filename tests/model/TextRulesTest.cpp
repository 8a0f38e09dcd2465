// The three text rules and the typing pattern, as tables of exact strings.
#include "model/TextRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace dorvane;

namespace {

// One row of the reading table; name goes to SCOPED_TRACE so a failure reports which row it came
// from.
struct ReadRow {
    const char* name;
    std::string text;
    // Compared with EXPECT_EQ, so the result must be bit-exact: "0.1" must give the same double as
    // the literal 0.1, and a clamped read must give exactly 1.7e308.
    double value;
};

// The rows show these rules. Either mark reads as the decimal point, and leading blanks are
// skipped. The number ends at the first character that does not fit, and the rest is ignored. A
// text with no digit reads 0. Magnitudes past 1.7e308 clamp to that limit rather than becoming
// infinite.
TEST(TextRules, FieldTextReadsAsTheUserMeantIt) {
    // The text field is a std::string so the NUL row can keep its embedded zero byte, given with
    // its length 4. A plain char pointer would end the text at that byte.
    const ReadRow rows[] = {
        {"point-decimal", "7.1", 7.1},
        {"comma-decimal", "7,1", 7.1},
        {"leading-blanks", "   7.1", 7.1},
        {"trailing-unit", "7.1 MHz", 7.1},
        {"trailing-letters", "7.1abc", 7.1},
        {"empty", "", 0},
        {"lone-minus", "-", 0},
        {"lone-plus", "+", 0},
        {"lone-mark", ".", 0},
        {"sign-and-mark", "-.", 0},
        {"trailing-mark", "5.", 5},
        {"leading-mark", ".5", 0.5},
        {"negative", "-2.5", -2.5},
        {"explicit-plus", "+2.5", 2.5},
        {"leading-zeros", "00012", 12},
        // a second mark breaks the number, whatever the first one was
        {"second-mark-comma-point", "1,234.5", 0},
        {"second-mark-after-comma", "7,1.0", 0},
        {"exponent", "1e3", 1000},
        {"exponent-upper-negative", "2.5E-3", 0.0025},
        {"exponent-letter-alone", "5e", 5},
        {"exponent-sign-alone", "5e-", 5},
        {"exponent-then-text", "1e3e4", 1000},
        // the pattern breaks right after the exponent letter or its sign
        {"mark-after-exponent-letter", "5e.3", 0},
        {"mark-after-exponent-sign", "5e+.3", 0},
        {"blank-after-exponent-letter", "5e 3", 0},
        {"second-e-after-e", "5eE3", 0},
        {"blank-after-sign", "- 5", 0},
        {"sign-after-sign", "+-5", 0},
        {"letter-first", "x5", 0},
        {"blank-inside-number", "7 1", 7},
        // a NUL after the exponent letter ends the number like any other character
        {"nul-after-exponent-letter",
         std::string("5e\0"
                     "3",
                     4),
         5},
        // exponent digits past 4200 are skipped, not wrapped or overflowed
        {"exponent-cap-reached", "1e4200", 1.7e308},
        {"exponent-digit-skipped", "1e4201", 1.7e308},
        {"exponent-cap-negative", "1e-4201", 0},
        {"clamp-positive", "1.8e308", 1.7e308},
        {"clamp-negative", "-1e309", -1.7e308},
        {"limit-itself", "1.7e308", 1.7e308},
        {"just-below-limit", "1.6999e308", 1.6999e308},
        {"denormal-kept", "1e-320", 1e-320},
        {"underflow-to-zero", "1e-400", 0},
        // correctly rounded: 2^53 + 1 lies halfway and rounds to even
        {"halfway-rounds-even", "9007199254740993", 9007199254740992.0},
        {"tenth", "0.1", 0.1},
        {"famous-slow-parse", "2.2250738585072011e-308", 2.2250738585072011e-308},
        {"many-digits", "1" + std::string(400, '0'), 1.7e308},
        {"many-fraction-zeros", "0." + std::string(400, '0') + "1e405", 1e4},
    };
    // EXPECT_EQ does not abort, so every row is checked even after one fails.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The input is printed in quotes so that leading or trailing blanks in a failing row stay
        // visible.
        EXPECT_EQ(readValue(row.text), row.value) << '"' << row.text << '"';
    }
}

struct WriteRow {
    const char* name;
    double value;
    int decimals;
    const char* text;
};

// fieldText rounds half away from zero on the stored double, so 2.675, held just below the half,
// gives "2.67". A negative value that rounds to zero keeps its minus. Below 1e36 it writes fixed
// digits, with only zeros past the 18th significant digit. From 1e36 it writes one decimal, a
// signed four-digit exponent, and a blank where a positive value has no minus.
TEST(TextRules, WrittenValueShowsFieldDecimals) {
    const WriteRow rows[] = {
        {"default-frequency", 7.1, 3, "7.100"},
        {"default-ratio", 12.85, 2, "12.85"},
        {"mm-to-inch", 1 / 25.4, 4, "0.0394"},
        {"two-mm-to-inch", 2 / 25.4, 3, "0.079"},
        {"rounded-input", 0.0393700787, 4, "0.0394"},
        {"exact-half-away", 0.125, 2, "0.13"},
        // 2.675 is stored just below the half
        {"just-below-half", 2.675, 2, "2.67"},
        {"just-above-half", 8.345, 2, "8.35"},
        {"half-no-decimals", 2.5, 0, "3"},
        {"negative-half", -2.5, 0, "-3"},
        {"carry-into-new-digit", 99.995, 2, "100.00"},
        {"negative-rounds-to-zero", -0.0001, 3, "-0.000"},
        {"negative-half-to-zero", -0.0005, 3, "-0.001"},
        {"positive-zero", 0.0, 1, "0.0"},
        {"tiny", 5e-324, 3, "0.000"},
        // past 18 significant digits only zeros are written
        {"eighteen-digits", 123456789012345678.0, 1, "123456789012345680.0"},
        {"below-1e36-fixed", std::nextafter(1e36, 0.0), 0, "999999999999999895000000000000000000"},
        {"from-1e36-scientific", 1e36, 3, " 1.0E+0036"},
        {"scientific-example", 1e40, 2, " 1.0E+0040"},
        {"scientific-carry", 9.96e40, 2, " 1.0E+0041"},
        {"scientific-negative", -9.5e36, 2, "-9.5E+0036"},
        {"scientific-limit", 1.7e308, 3, " 1.7E+0308"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fieldText(row.value, row.decimals), row.text);
    }
}

// A written text reads back as exactly the rounded double, so the field holds what it shows. For
// example, 2/25.4 is 0.07874…, which is written as "0.079" and reads back as 0.079.
TEST(TextRules, WrittenTextReadsBackAsRoundedValue) {
    EXPECT_EQ(readValue(fieldText(0.0393700787, 4)), 0.0394);
    EXPECT_EQ(readValue(fieldText(2 / 25.4, 3)), 0.079);
    EXPECT_EQ(readValue(fieldText(60 / 25.4, 3)), 2.362);
}

// Unlike fieldText, a result that rounds to zero shows no minus: -0.04 at 1 decimal gives "0.0".
// The scientific form starts at 1e18, has no plus sign and no exponent padding, and keeps up to 18
// significant digits, so 1e18 gives "1E18".
TEST(TextRules, LabelShowsValueRoundedWithoutNegativeZero) {
    const WriteRow rows[] = {
        {"turns-no-decimals", 17.808, 0, "18"},
        {"half-no-decimals", 12.5, 0, "13"},
        {"exact-half-away", 0.25, 1, "0.3"},
        // 4.95 is stored just above the half, 0.15 just below
        {"just-above-half", 4.95, 1, "5.0"},
        {"just-below-half", 0.15, 1, "0.1"},
        {"negative-to-zero", -0.0001, 1, "0.0"},
        {"negative-below-half", -0.04, 1, "0.0"},
        {"negative-half", -0.05, 1, "-0.1"},
        {"negative-zero", -0.0, 1, "0.0"},
        {"zero-no-point", 0.0, 0, "0"},
        {"two-decimals", 25.7, 2, "25.70"},
        {"negative-value", -0.3, 1, "-0.3"},
        {"below-1e18-fixed", std::nextafter(1e18, 0.0), 1, "999999999999999872.0"},
        {"from-1e18-scientific", 1e18, 1, "1E18"},
        {"scientific-negative", -2.5e20, 1, "-2.5E20"},
        {"scientific-eighteen-digits", 1.2345678901234567e25, 1, "1.23456789012345661E25"},
        {"scientific-eighteen-of-limit", 1.7e308, 0, "1.69999999999999994E308"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(labelText(row.value, row.decimals), row.text);
    }
}

// isEntryText judges text while it is being typed. Incomplete forms such as "-", "." or "-." pass.
// Only a leading sign, digits and a single mark of either kind are allowed, and the exponent that
// readValue accepts is refused here.
TEST(TextRules, TypingKeepsOnlySignDigitsAndOneMark) {
    const struct {
        const char* name;
        const char* text;
        bool accepted;
    } rows[] = {
        {"empty", "", true},
        {"lone-minus", "-", true},
        {"lone-plus", "+", true},
        {"lone-mark", ".", true},
        {"sign-and-mark", "-.", true},
        {"trailing-mark", "5.", true},
        {"leading-mark", ".5", true},
        {"comma", "7,2", true},
        {"number", "-12.50", true},
        {"second-mark", "1.2.3", false},
        {"mixed-marks", "1,2.3", false},
        {"sign-inside", "1-2", false},
        {"double-sign", "--1", false},
        {"blank", "1 2", false},
        {"letter", "1a", false},
        {"exponent", "1e5", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isEntryText(row.text), row.accepted);
    }
}

} // namespace
