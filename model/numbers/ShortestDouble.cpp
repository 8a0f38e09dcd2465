#include "model/numbers/ShortestDouble.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace dorvane {
namespace {

// The longest text std::to_chars gives a double, "-2.2250738585072014e-308".
constexpr int longestText = 24;
// A double's shortest significand has at most 17 digits.
constexpr std::size_t significandDigits = 17;
// Above this std::to_chars writes an integer's exact digits rather than the
// shortest digits padded with zeros; below it (under 2^52) the two agree.
constexpr int exactIntegerDigits = 15;

constexpr char digitPairs[] = "00010203040506070809101112131415161718192021222324"
                              "25262728293031323334353637383940414243444546474849"
                              "50515253545556575859606162636465666768697071727374"
                              "75767778798081828384858687888990919293949596979899";

constexpr std::uint64_t powersOfTen[] = {1,
                                         10,
                                         100,
                                         1000,
                                         10000,
                                         100000,
                                         1000000,
                                         10000000,
                                         100000000,
                                         1000000000,
                                         10000000000,
                                         100000000000,
                                         1000000000000,
                                         10000000000000,
                                         100000000000000,
                                         1000000000000000,
                                         10000000000000000,
                                         100000000000000000};

// n has at most 17 digits: a double's significand.
int digitCount(std::uint64_t n) {
    const int guess = (std::bit_width(n) * 1233) >> 12; // log10(2) ≈ 1233/4096
    return guess + (n >= powersOfTen[guess] ? 1 : 0);
}

// Two digits of n (below 100) at `at`.
void writePair(char* at, std::uint32_t n) {
    std::memcpy(at, digitPairs + 2 * n, 2);
}

// The 17 digits of n, leading zeros included, at `at`; the number's own
// digits are the last digitCount(n). Done in 32-bit halves: the division
// by 10^8 is one multiplication, and the rest stays in 32 bits.
void writeSignificandDigits(char* at, std::uint64_t n) {
    constexpr std::uint64_t lowHalf = 100000000;
    auto high = static_cast<std::uint32_t>(n / lowHalf); // 9 digits
    auto low = static_cast<std::uint32_t>(n % lowHalf);  // 8 digits
    for (int i = 15; i >= 9; i -= 2) {
        writePair(at + i, low % 100);
        low /= 100;
    }
    for (int i = 7; i >= 1; i -= 2) {
        writePair(at + i, high % 100);
        high /= 100;
    }
    at[0] = static_cast<char>('0' + high);
}

} // namespace

char* writeShortest(char* first, double value) {
    if (value == 0) {
        char* at = first;
        if (std::signbit(value))
            *at++ = '-';
        *at++ = '0';
        return at;
    }
    if (!std::isfinite(value))
        return fmt::format_to_n(first, longestText, "{}", value).out;
    // The shortest digits that read back, the nearest of them on a choice:
    // what std::to_chars picks too. fmt keeps this Dragonbox step in its
    // detail namespace; the tests compare the whole text with std::to_chars.
    const auto decimal = fmt::detail::dragonbox::to_decimal(value);
    const std::uint64_t significand = decimal.significand;
    const int exponent = decimal.exponent; // value = significand · 10^exponent
    const int digits = digitCount(significand);
    const int powerOfTen = exponent + digits - 1;

    const int exponentLength = 2 + (std::abs(powerOfTen) >= 100 ? 3 : 2);
    const int scientificLength = digits + (digits > 1 ? 1 : 0) + exponentLength;
    const int fixedLength = exponent >= 0           ? digits + exponent
                            : digits + exponent > 0 ? digits + 1
                                                    : 2 - exponent;
    if (fixedLength <= scientificLength && exponent > 0 && digits + exponent > exactIntegerDigits)
        return fmt::format_to_n(first, longestText, "{:.0f}", value).out;

    // Every copy below is of a fixed size, which the compiler does in a move
    // or two; copying just the length called memcpy three times a number.
    char* at = first;
    if (value < 0)
        *at++ = '-';
    char padded[2 * significandDigits] = {}; // read past the digits when cut
    writeSignificandDigits(padded, significand);
    const char* text = padded + significandDigits - digits;
    if (fixedLength > scientificLength) {
        *at = text[0];
        at[1] = '.';
        std::memcpy(at + 2, text + 1, significandDigits - 1);
        at += digits > 1 ? digits + 1 : 1;
        *at++ = 'e';
        *at++ = powerOfTen < 0 ? '-' : '+';
        int power = std::abs(powerOfTen);
        if (power >= 100) {
            *at++ = static_cast<char>('0' + power / 100);
            power %= 100;
        }
        writePair(at, static_cast<std::uint32_t>(power));
        return at + 2;
    }
    if (exponent >= 0) { // below 10^15: at most 15 digits and zeros
        std::memcpy(at, text, significandDigits);
        std::memset(at + digits, '0', exactIntegerDigits);
        return at + digits + exponent;
    }
    const int whole = digits + exponent; // digits before the point
    if (whole > 0) {
        std::memcpy(at, text, significandDigits);
        at[whole] = '.';
        std::memcpy(at + whole + 1, text + whole, significandDigits);
        return at + digits + 1;
    }
    // Fixed only while no longer than the exponent form: a few zeros.
    constexpr std::size_t mostLeadingZeros = 8;
    at[0] = '0';
    at[1] = '.';
    std::memset(at + 2, '0', mostLeadingZeros);
    std::memcpy(at + 2 - whole, text, significandDigits);
    return at + 2 - whole + digits;
}

} // namespace dorvane
