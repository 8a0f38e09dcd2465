#include "model/numbers/ExactDecimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace dorvane {
namespace {

// The reading the C++ library gives: correctly rounded.
double libraryRead(const std::string& text) {
    double v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    EXPECT_EQ(res.ptr, text.data() + text.size()) << text;
    return v;
}

struct Case {
    const char* name;
    const char* text;
    bool quick; // read here, or left to the slow path
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ExactDecimalCase : public ::testing::TestWithParam<Case> {};

TEST_P(ExactDecimalCase, ReadsExactlyOrLeavesIt) {
    const auto got = exactDecimal(GetParam().text);
    ASSERT_EQ(got.has_value(), GetParam().quick) << GetParam().text;
    if (got)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*got),
                  std::bit_cast<std::uint64_t>(libraryRead(GetParam().text)))
            << GetParam().text;
}

const Case cases[] = {
    {"analyser_frequency", "7.0500000", true},
    {"vna_real_part", "-0.067684517179", true},
    {"hz_integer", "7050000", true},
    {"exponent", "1.25e-3", true},
    {"exponent_capital_plus", "4E+2", true},
    {"negative_zero", "-0", true},
    {"leading_zeros_not_counted", "0.000123456789012345", true},
    {"leading_zeros_but_power_too_far", "0.000000000000123456789012345", false},
    {"point_first", ".5", true},
    {"point_last", "5.", true},
    {"fifteen_digits", "123456789012345", true},
    {"power_22", "1e22", true},
    {"power_minus_22", "3e-22", true},
    {"sixteen_digits", "1234567890123456", false},
    {"trailing_zeros_count", "1.0000000000000000", false},
    {"power_23", "1e23", false},
    {"power_minus_23", "1e-23", false},
    {"exponent_without_digits", "1e", false},
    {"exponent_sign_only", "1e+", false},
    {"point_alone", ".", false},
    {"minus_alone", "-", false},
    {"empty", "", false},
    {"plus_sign", "+5", false},
    {"hexadecimal", "0x10", false},
    {"infinity", "inf", false},
    {"nan", "nan", false},
    {"trailing_letter", "7.05x", false},
    {"huge_exponent", "1e99999999999", false},
};

INSTANTIATE_TEST_SUITE_P(Texts, ExactDecimalCase, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Figures as sweep files write them, of every length and power the quick
// path takes: each the very double the library reads.
TEST(ExactDecimal, AgreesWithTheLibraryBitForBit) {
    std::mt19937_64 random(20261217);
    // past the quick path too: any text it takes must still agree
    std::uniform_int_distribution<int> length(1, 19), power(-25, 25), form(0, 2);
    int quick = 0;
    for (int k = 0; k < 200000; ++k) {
        std::string digits;
        for (int i = length(random); i > 0; --i)
            digits += static_cast<char>('0' + random() % 10);
        std::string text = random() % 2 ? "-" : "";
        const int p = power(random);
        switch (form(random)) {
        case 0: // a point within the digits
            text += digits.substr(0, digits.size() / 2) + "." + digits.substr(digits.size() / 2);
            break;
        case 1: // an exponent
            text += digits + "e" + std::to_string(p);
            break;
        default:
            text += digits;
        }
        const auto got = exactDecimal(text);
        if (!got)
            continue;
        ++quick;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*got),
                  std::bit_cast<std::uint64_t>(libraryRead(text)))
            << text;
    }
    // most of them are within the quick path's reach
    EXPECT_GT(quick, 80000);
}

} // namespace
} // namespace dorvane
