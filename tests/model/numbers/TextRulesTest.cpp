// The three text rules and the typing pattern, as tables of exact strings.
#include "model/numbers/TextRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace dorvane;

namespace {

// `text` is a std::string so that rows can hold an embedded NUL and texts built from hundreds of
// repeated digits.
struct ReadRow {
    const char* name;
    std::string text;
    double value;
};

// readValue reads the longest leading number it can and ignores what follows. A text with no
// number, or a second decimal mark, gives 0, and magnitudes are clamped to ±1.7e308.
TEST(TextRules, FieldTextReadsAsTheUserMeantIt) {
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
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Exact double equality: each row's value is the correctly rounded reading, not an
        // approximation of it.
        EXPECT_EQ(readValue(row.text), row.value) << '"' << row.text << '"';
    }
}

// Shared by the fieldText and labelText tables: a value, a count of decimals and the exact text
// expected.
struct WriteRow {
    const char* name;
    double value;
    int decimals;
    const char* text;
};

// fieldText rounds half away from zero on the stored double. From 1e36 up the rows switch to a
// scientific form, with a blank in the sign's place for positive values and a four-digit exponent.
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

// A value written with fieldText and read back must give the same double as the rounded decimal
// literal. For example, 2/25.4 at 3 decimals writes "0.079" and reads back as 0.079.
TEST(TextRules, WrittenTextReadsBackAsRoundedValue) {
    EXPECT_EQ(readValue(fieldText(0.0393700787, 4)), 0.0394);
    EXPECT_EQ(readValue(fieldText(2 / 25.4, 3)), 0.079);
    EXPECT_EQ(readValue(fieldText(60 / 25.4, 3)), 2.362);
}

// labelText never shows a minus on a text that rounds to all zeros. From 1e18 up it uses a
// scientific form with a plain exponent and up to 18 significant digits.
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

// Written apart from TextRules: the 18 significant digits printf gives,
// rounded half away from zero at `decimals` in decimal text, with the sign
// as each rule writes it.
std::string byEighteenDigits(double value, int decimals, bool label) {
    // "%.17e" gives 18 significant digits, one before the point and 17 after. The fabs leaves the
    // sign to be added at the end.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));
    std::string digits;
    const char* p = buf;
    // The digits are collected without the point, stopping at the exponent letter that follows
    // them.
    for (; *p != 'e'; ++p)
        if (*p != '.')
            digits += *p;
    // For example, 12.85 prints as 1.28500000000000014e+01, giving point = 2 and digits
    // "128500000000000014".
    int point = std::atoi(p + 1) + 1; // value = 0.digits * 10^point
    if (value == 0)
        digits = "0", point = 1;
    // whole units of the last decimal, and the first digit after them
    std::string units;
    // Keeps the digits up to the last decimal and pads with '0' past the 18 digits. For 12.85 at 2
    // decimals that is "1285". When point + decimals ≤ 0 nothing is kept.
    for (int i = 0; i < point + decimals; ++i)
        units += i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)]
                                                               : '0';
    const int next = point + decimals;
    // A value below one unit of the last decimal, such as 1e-4 at 0 decimals (point −3), keeps no
    // digits and starts from "0".
    if (units.empty())
        units = "0";
    // Rounds half away from zero on the decimal digits. For example, 2.675 prints as
    // 2.67499999999999982, its next digit is '4' and it stays 2.67.
    if (next >= 0 && next < static_cast<int>(digits.size()) &&
        digits[static_cast<std::size_t>(next)] >= '5') {
        // Carries through trailing 9s: 99.995 at 2 decimals has units "9999" and next digit '5',
        // which becomes "0000" and then "10000", written "100.00".
        int i = static_cast<int>(units.size()) - 1;
        for (; i >= 0 && units[static_cast<std::size_t>(i)] == '9'; --i)
            units[static_cast<std::size_t>(i)] = '0';
        if (i >= 0)
            ++units[static_cast<std::size_t>(i)];
        else
            units.insert(0, "1");
    }
    // Drops leading zeros but always keeps the last character, so an all-zero text stays "0".
    units.erase(0, std::min(units.find_first_not_of('0'), units.size() - 1));
    // Pads so at least one digit sits before the point: "5" at 3 decimals becomes "0005", then
    // "0.005".
    if (static_cast<int>(units.size()) <= decimals)
        units.insert(0, static_cast<std::size_t>(decimals + 1) - units.size(), '0');
    if (decimals > 0)
        units.insert(units.size() - static_cast<std::size_t>(decimals), 1, '.');
    // True when every written digit is zero, e.g. "0.000".
    const bool zero = units.find_first_not_of("0.") == std::string::npos;
    // The label rule drops the minus from an all-zero text. The field rule keeps it for any
    // negative nonzero value, so −0.0001 at 3 decimals gives "-0.000" while −0.0 gives "0.0".
    return std::signbit(value) && (label ? !zero : value != 0) ? "-" + units : units;
}

// Across the magnitudes the sheet meets, at every count of decimals, and at
// the halves themselves and the doubles beside them, both rules write what
// the 18 digits round to.
TEST(TextRules, TextsAreTheEighteenDigitsRounded) {
    // A fixed seed makes the random values repeat from run to run.
    std::mt19937_64 random(20261217);
    std::vector<double> values;
    for (int k = 0; k < 20000; ++k) {
        // Magnitudes are spread evenly in their exponent from 1e-7 to 1e10, and each one whose k
        // is a multiple of 3 is negated.
        const double magnitude =
            std::pow(10.0, std::uniform_real_distribution<double>(-7, 10)(random));
        values.push_back(k % 3 ? magnitude : -magnitude);
    }
    for (int decimals = 0; decimals <= 6; ++decimals)
        for (long long k :
             {0LL, 1LL, 2LL, 12LL, 255LL, 12345LL, 999999LL, 99999999LL, 999999999LL}) {
            // halves of the last decimal, as near as a double gets, and their neighbours
            const double half = (static_cast<double>(k) + 0.5) / std::pow(10.0, decimals);
            // For example, k = 12 at 1 decimal gives half = 1.25. Beside it come the adjacent
            // doubles and offsets of +1e-7 and −2e-6 of one unit of the last decimal, each also
            // negated.
            for (double v :
                 {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300),
                  half + 1e-7 * std::pow(10.0, -decimals), half - 2e-6 * std::pow(10.0, -decimals)})
                values.push_back(v), values.push_back(-v);
        }
    for (double v : values)
        for (int decimals = 0; decimals <= 6; ++decimals) {
            ASSERT_EQ(fieldText(v, decimals), byEighteenDigits(v, decimals, false))
                << v << " " << decimals;
            // labelText is compared only below 1e18, where it still writes the fixed form that
            // byEighteenDigits builds.
            if (std::fabs(v) < 1e18) {
                ASSERT_EQ(labelText(v, decimals), byEighteenDigits(v, decimals, true))
                    << v << " " << decimals;
            }
        }
}

// isEntryText accepts unfinished typing such as an empty text, a lone sign or a lone mark. It
// rejects an exponent, although readValue reads one.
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
    // SCOPED_TRACE adds the row's name to any failure inside the loop.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isEntryText(row.text), row.accepted);
    }
}

} // namespace
