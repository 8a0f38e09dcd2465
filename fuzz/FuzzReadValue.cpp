// Reading a value from text never crashes, always gives a finite value within
// the limit, and agrees with a second, plainly written reading of the grammar.
#include "model/numbers/TextRules.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The same grammar spelled out step by step, converted with strtod.
double simpleRead(const std::string& s) {
    // Only leading spaces are skipped; an empty or all-space text reads as 0.
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos)
        return 0;
    std::string number;
    if (s[i] == '+' || s[i] == '-')
        number += s[i++];
    std::string intDigits, fracDigits;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        intDigits += s[i++];
    bool mark = false;
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        mark = true;
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            fracDigits += s[i++];
    }
    // A second mark makes the whole text 0; for example, "1.2.3" gives 0.
    if (i < s.size() && (s[i] == '.' || s[i] == ','))
        return 0; // a second mark
    // A sign alone, or a lone mark, gives 0 (positive).
    if (intDigits.empty() && fracDigits.empty())
        return 0;
    (void)mark;
    std::string exponent = "0";
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        // An 'e' followed by a space, another e or a mark gives 0, while "5e" at the end keeps
        // exponent 0 and reads as 5.
        if (i < s.size() && std::string_view(" eE.,").find(s[i]) != std::string_view::npos)
            return 0;
        std::string sign = "+";
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            sign = s[i++];
            if (i < s.size() && (s[i] == '.' || s[i] == ','))
                return 0;
        }
        long e = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            // Digits that would push e past 4200 are consumed but not added: "1e99999" stops at
            // 999, strtod overflows to infinity, and the clamp below gives readLimit.
            if (e * 10 + (s[i] - '0') <= 4200)
                e = e * 10 + (s[i] - '0');
            ++i;
        }
        exponent = sign + std::to_string(e);
    }
    // Text after the number is ignored, and a comma is taken as the point: "-,5x" becomes
    // "-0.5e0", which is -0.5.
    number += (intDigits.empty() ? "0" : intDigits) + "." + fracDigits + "e" + exponent;
    double v = std::strtod(number.c_str(), nullptr);
    if (v > dorvane::readLimit)
        v = dorvane::readLimit;
    if (v < -dorvane::readLimit)
        v = -dorvane::readLimit;
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double v = dorvane::readValue(text);
    if (!std::isfinite(v) || std::fabs(v) > dorvane::readLimit)
        std::abort();
    const double expected = simpleRead(text);
    // The comparison is bitwise, so the sign of zero must match as well: "-0" gives -0.0, but "-"
    // gives +0.
    if (std::memcmp(&v, &expected, sizeof v) != 0)
        std::abort();
    return 0;
}
