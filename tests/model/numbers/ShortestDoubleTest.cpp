// The shortest digits of a double, against the standard library's writer:
// the table and sweep texts rest on them.
#include "model/numbers/ShortestDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

using namespace dorvane;

namespace {

std::string toChars(double value) {
    char text[64];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

// What writeShortest wrote, checked to stay inside its room.
std::string shortest(double value) {
    constexpr char guard = '#';
    char text[shortestRoom + 8];
    std::fill(std::begin(text), std::end(text), guard);
    const char* end = writeShortest(text, value);
    for (std::size_t i = shortestRoom; i < sizeof text; ++i)
        EXPECT_EQ(text[i], guard) << "written past its room";
    return {static_cast<const char*>(text), end};
}

TEST(ShortestDouble, WritesWhatToCharsWrites) {
    const struct {
        const char* name;
        double value;
        const char* text;
    } rows[] = {
        {"sweep-figure", 652.7799999999999, "652.7799999999999"},
        {"seventeen-digits", 0.30000000000000004, "0.30000000000000004"},
        {"negative-fraction", -0.07255343085042694, "-0.07255343085042694"},
        {"whole-number", 5, "5"},
        // the same length either way: the fixed form
        {"tie-ten-thousand", 1e4, "10000"},
        {"tie-thousandth", 0.001, "0.001"},
        // the exponent form once it is shorter
        {"exponent-hundred-thousand", 1e5, "1e+05"},
        {"exponent-ten-thousandth", 1e-4, "1e-04"},
        {"exponent-digits", 1.5e-7, "1.5e-07"},
        {"zeros-after-digits", 150000, "150000"},
        {"three-digit-exponent", 1e-300, "1e-300"},
        {"largest", DBL_MAX, "1.7976931348623157e+308"},
        {"longest", -2.2250738585072014e-308, "-2.2250738585072014e-308"},
        {"subnormal", 5e-324, "5e-324"},
        // an integer above 2^52 is written with its exact digits, not the
        // shortest ones padded with zeros
        {"exact-integer", 31322315702267408.0, "31322315702267408"},
        {"below-exact-integers", 999999999999999.0, "999999999999999"},
        {"zero", 0.0, "0"},
        {"negative-zero", -0.0, "-0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(shortest(row.value), row.text);
        EXPECT_EQ(toChars(row.value), row.text);
    }
}

// Every form and length, from random bits and from decimals near the
// lengths' turning points, against the standard library's own writer.
TEST(ShortestDouble, AgreesWithToCharsAcrossTheDoubles) {
    std::uint64_t state = 0x9E3779B97F4A7C15u; // xorshift64, fixed for repeatable runs
    const auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    std::vector<double> values;
    for (int i = 0; i < 100000; ++i) {
        const double bitsValue = std::bit_cast<double>(next());
        if (std::isfinite(bitsValue))
            values.push_back(bitsValue);
        // a significand of 1 to 17 digits, a power of ten from 1e-25 to 1e25
        const auto digits = static_cast<int>(next() % 17) + 1;
        const auto power = static_cast<int>(next() % 51) - 25;
        values.push_back(static_cast<double>(next() % 100000000000000000u) /
                         std::pow(10.0, 17 - digits) * std::pow(10.0, power));
    }
    int mismatches = 0;
    for (const double value : values)
        if (shortest(value) != toChars(value) && ++mismatches <= 5)
            ADD_FAILURE() << toChars(value) << " written as " << shortest(value);
    EXPECT_EQ(mismatches, 0);
}

} // namespace
