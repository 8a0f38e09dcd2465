#include "model/numbers/TextRules.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>

namespace dorvane {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isMark(char c) {
    return c == '.' || c == ',';
}

// The value as 18 significant decimal digits: value = 0.d1d2...d18 * 10^point.
struct Digits {
    bool negative = false;
    std::string digits; // exactly 18, or empty for zero
    int point = 0;
};

Digits digitsOf(double value) {
    Digits d;
    d.negative = std::signbit(value);
    if (value == 0)
        return d;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));
    d.digits.reserve(18);
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (isDigit(*p))
            d.digits.push_back(*p);
    d.point = std::atoi(p + 1) + 1;
    return d;
}

// Rounds half away from zero so that `fraction` digits remain after the point.
// Returns the digits from the first integer digit on; `point` is updated to the
// count of integer digits (which may grow by one on a carry).
std::string roundedDigits(const Digits& d, int fraction, int& point) {
    point = d.point;
    if (d.digits.empty())
        return {};
    const int keep = d.point + fraction;
    if (keep >= static_cast<int>(d.digits.size()))
        return d.digits;
    if (keep < 0)
        return {};
    std::string kept = d.digits.substr(0, static_cast<std::size_t>(keep));
    if (d.digits[static_cast<std::size_t>(keep)] >= '5') {
        int i = keep - 1;
        for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i)
            kept[static_cast<std::size_t>(i)] = '0';
        if (i >= 0) {
            ++kept[static_cast<std::size_t>(i)];
        } else {
            kept.insert(kept.begin(), '1');
            ++point;
        }
    }
    return kept;
}

// The digits of a count of the last decimal's units, laid out as fixed point.
void placePoint(std::string& units, int decimals) {
    if (static_cast<int>(units.size()) <= decimals)
        units.insert(0, static_cast<std::size_t>(decimals + 1) - units.size(), '0');
    if (decimals > 0)
        units.insert(units.size() - static_cast<std::size_t>(decimals), 1, '.');
}

// Lays out rounded digits as fixed point; digits beyond the 18 are zeros.
std::string fixedText(const Digits& d, int decimals) {
    int point = 0;
    std::string units = roundedDigits(d, decimals, point);
    units.resize(static_cast<std::size_t>(std::max(point + decimals, 0)), '0');
    placePoint(units, decimals);
    return units;
}

// Most values need no 18-digit expansion, which costs about as much as a
// design pass in WebAssembly: where value · 10^decimals is well inside a
// double's exact integers and clear of a half, rounding the product directly
// gives the digits the expansion gives. The window holds the product's own
// rounding (under 6e-8 below 1e9) and the expansion's (under 5e-10 there)
// with room to spare; inside it only the expansion can tell.
constexpr double directBelow = 1e9;
constexpr double halfWindow = 1e-6;
constexpr double powersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// The magnitude in units of the last decimal, rounded half away from zero;
// nullopt where the expansion must decide.
std::optional<std::uint64_t> directlyRounded(double magnitude, int decimals) {
    if (decimals < 0 || decimals >= static_cast<int>(std::size(powersOfTen)))
        return std::nullopt;
    const double scaled = magnitude * powersOfTen[decimals];
    if (!(scaled < directBelow))
        return std::nullopt;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= halfWindow)
        return std::nullopt;
    return static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
}

std::string fixedText(std::uint64_t units, int decimals) {
    char buf[24];
    std::string text(buf, std::to_chars(buf, buf + sizeof buf, units).ptr);
    placePoint(text, decimals);
    return text;
}

bool allZero(const std::string& text) {
    for (char c : text)
        if (isDigit(c) && c != '0')
            return false;
    return true;
}

// Reads "0.<digits>e<scale>", rounding correctly; false when out of range.
// The desktop's C library reads decimals by the user's locale once Qt has set
// it, so from_chars; the WebAssembly C++ library has no from_chars for
// doubles, and its C library knows only the "C" locale.
bool parseDecimal(const std::string& normal, double& magnitude) {
#if defined(__EMSCRIPTEN__)
    errno = 0;
    magnitude = std::strtod(normal.c_str(), nullptr);
    // strtod flags a subnormal result too; from_chars keeps it.
    return errno != ERANGE || (magnitude != 0 && std::isfinite(magnitude));
#else
    const auto res = std::from_chars(normal.data(), normal.data() + normal.size(), magnitude);
    return res.ec != std::errc::result_out_of_range;
#endif
}

} // namespace

double readValue(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    std::string significant; // mantissa digits without leading zeros
    long long point = 0;     // integer digits counted in `significant`
    bool seenMark = false;
    bool seenDigit = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            seenDigit = true;
            if (significant.empty() && c == '0') {
                if (seenMark)
                    --point;
                continue;
            }
            significant.push_back(c);
            if (!seenMark)
                ++point;
        } else if (isMark(c)) {
            if (seenMark)
                return 0;
            seenMark = true;
        } else {
            break;
        }
    }
    if (!seenDigit)
        return 0;

    long long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < n && (text[i] == ' ' || text[i] == 'E' || text[i] == 'e' || isMark(text[i])))
            return 0;
        bool expNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
            if (i < n && isMark(text[i]))
                return 0;
        }
        for (; i < n && isDigit(text[i]); ++i) {
            const long long next = exponent * 10 + (text[i] - '0');
            // A digit that would take the exponent past 4200 is skipped (so
            // "1e4201" reads as 1e420); so far past a double's range, only
            // the clamping below still tells, and the sum cannot overflow.
            if (next <= 4200)
                exponent = next;
        }
        if (expNegative)
            exponent = -exponent;
    }

    double magnitude = 0;
    if (!significant.empty()) {
        while (significant.back() == '0')
            significant.pop_back();
        // value = 0.significant * 10^scale
        const long long scale = point + exponent;
        const long long digits = static_cast<long long>(significant.size());
        if (scale > 310) { // at least 1e309: past every double, clamped
            magnitude = readLimit;
        } else if (digits <= 15 && scale - digits >= -22 && scale - digits <= 22) {
            // Both the digits and the power of ten are exact doubles, so one
            // multiplication or division rounds correctly.
            static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
            std::uint64_t m = 0;
            for (char c : significant)
                m = m * 10 + static_cast<std::uint64_t>(c - '0');
            const long long e = scale - digits;
            magnitude =
                e >= 0 ? static_cast<double>(m) * powers[e] : static_cast<double>(m) / powers[-e];
        } else if (scale >= -330) { // below 1e-330 even the smallest denormal is gone: 0
            std::string normal = "0." + significant + "e" + std::to_string(scale);
            if (!parseDecimal(normal, magnitude))
                magnitude = scale > 0 ? readLimit : 0.0;
            if (magnitude > readLimit)
                magnitude = readLimit;
        }
    }
    return negative ? -magnitude : magnitude;
}

// Values no calculation can store; shown plainly rather than misread.
static std::string nonFiniteText(double value) {
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

std::string fieldText(double value, int decimals) {
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (const auto units = directlyRounded(std::fabs(value), decimals)) {
        const std::string body = fixedText(*units, decimals);
        return std::signbit(value) && value != 0 ? "-" + body : body;
    }
    const Digits d = digitsOf(value);
    const bool negative = d.negative && value != 0;
    if (std::fabs(value) >= 1e36) {
        int point = 0;
        std::string two = roundedDigits(d, 2 - d.point, point);
        two.resize(2, '0');
        const int exponent = point - 1;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%c.%cE%c%04d", two[0], two[1], exponent < 0 ? '-' : '+',
                      std::abs(exponent));
        return (negative ? "-" : " ") + std::string(buf);
    }
    const std::string body = fixedText(d, decimals);
    return negative ? "-" + body : body;
}

std::string labelText(double value, int decimals) {
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (const auto units = directlyRounded(std::fabs(value), decimals)) {
        const std::string body = fixedText(*units, decimals);
        return std::signbit(value) && *units != 0 ? "-" + body : body;
    }
    const Digits d = digitsOf(value);
    if (std::fabs(value) >= 1e18) {
        std::string digits = d.digits;
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        std::string out = d.negative ? "-" : "";
        out.push_back(digits[0]);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        return out + "E" + std::to_string(d.point - 1);
    }
    const std::string body = fixedText(d, decimals);
    return d.negative && !allZero(body) ? "-" + body : body;
}

bool isEntryText(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool seenMark = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i]))
            continue;
        if (!isMark(text[i]) || seenMark)
            return false;
        seenMark = true;
    }
    return true;
}

} // namespace dorvane
