/*
 * Reads a plain decimal into a double only when one correctly rounded operation gives it, and
 * returns none otherwise. Digits collect into a 64-bit integer while the point and exponent shift
 * a power of ten. The integer is then multiplied or divided once by an exact power from the table.
 */
#include "model/numbers/ExactDecimal.h"

#include <array>
#include <cstdint>

namespace dorvane {
namespace {

// Every integer below 2^53 is a double; 10^15 is below it.
constexpr int mostDigits = 15;
// 10^22 is the largest power of ten a double holds exactly.
constexpr int mostPower = 22;
// An exponent past this is no figure of a sweep; the slow path reads it.
constexpr int mostExponent = 1000;

constexpr std::array<double, mostPower + 1> powersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<double> exactDecimal(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    std::uint64_t digits = 0;
    int significant = 0, power = 0;
    bool any = false;
    // Zeros before the first nonzero digit add nothing, so "0.05" counts one significant digit.
    // Past the point they still lower the power, which gives 5 over 100.
    const auto take = [&](char c) {
        any = true;
        if (digits == 0 && c == '0')
            return true; // a leading zero
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        return ++significant <= mostDigits;
    };
    for (; p != end && isDigit(*p); ++p)
        if (!take(*p))
            return std::nullopt;
    if (p != end && *p == '.')
        for (++p; p != end && isDigit(*p); ++p) {
            if (!take(*p))
                return std::nullopt;
            --power;
        }
    if (!any)
        return std::nullopt;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool below = p != end && *p == '-';
        if (p != end && (*p == '-' || *p == '+'))
            ++p;
        if (p == end)
            return std::nullopt;
        int exponent = 0;
        for (; p != end && isDigit(*p); ++p)
            if ((exponent = exponent * 10 + (*p - '0')) > mostExponent)
                return std::nullopt;
        power += below ? -exponent : exponent;
    }
    // Trailing text refuses the whole number. For "1.5e3", digits is 15 and power is -1 + 3 = 2,
    // so 15 × 100 gives 1500.
    if (p != end || power < -mostPower || power > mostPower)
        return std::nullopt;
    const double whole = static_cast<double>(digits);
    const double value = power < 0 ? whole / powersOfTen[static_cast<std::size_t>(-power)]
                                   : whole * powersOfTen[static_cast<std::size_t>(power)];
    return negative ? -value : value;
}

} // namespace dorvane
