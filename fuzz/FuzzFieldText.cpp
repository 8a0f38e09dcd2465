// Writing a value as a field's or a label's text: the text has the output
// format, and a field's text reads back as the value rounded to its decimals.
#include "model/numbers/TextRules.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

namespace {

// Fixed point with exactly `decimals` digits after the point, for 0 to 4.
const std::regex& fixedPattern(int decimals) {
    static const std::regex patterns[] = {
        std::regex("-?[0-9]+"),
        std::regex(R"(-?[0-9]+\.[0-9])"),
        std::regex(R"(-?[0-9]+\.[0-9]{2})"),
        std::regex(R"(-?[0-9]+\.[0-9]{3})"),
        std::regex(R"(-?[0-9]+\.[0-9]{4})"),
    };
    return patterns[decimals];
}

bool fieldFormat(const std::string& t, int decimals, bool scientific) {
    static const std::regex sci(R"([ -][0-9]\.[0-9]E[+-][0-9]{4})");
    return std::regex_match(t, scientific ? sci : fixedPattern(decimals));
}

bool labelFormat(const std::string& t, int decimals, bool scientific) {
    static const std::regex sci(R"(-?[1-9](\.[0-9]*[1-9])?E[0-9]+)");
    if (scientific)
        return std::regex_match(t, sci);
    if (!std::regex_match(t, fixedPattern(decimals)))
        return false;
    // no negative zero
    return t[0] != '-' || t.find_first_of("123456789") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < sizeof(double) + 1)
        return 0;
    double v;
    std::memcpy(&v, data, sizeof v);
    if (!std::isfinite(v))
        return 0;
    const int decimals = data[sizeof v] % 5; // the sheet uses 0 to 4
    const bool scientific = std::fabs(v) >= 1e36;

    const std::string field = dorvane::fieldText(v, decimals);
    if (!fieldFormat(field, decimals, scientific))
        std::abort();
    const double back = dorvane::readValue(field);
    if (scientific) {
        // two significant digits, clamped at the reading limit
        if (std::fabs(back - v) > 0.051 * std::fabs(v) + std::fabs(v - dorvane::readLimit))
            std::abort();
    } else {
        // rounded to the decimals: within half a unit of them, and written
        // again it gives the same text
        const double half = 0.5 * std::pow(10.0, -decimals);
        if (std::fabs(back - v) > half * (1 + 1e-9) + std::fabs(v) * 1e-15)
            std::abort();
        if (dorvane::fieldText(back, decimals) != field &&
            !(back == 0 && field[0] == '-')) // "-0.000" reads back as zero
            std::abort();
    }

    const bool labelScientific = std::fabs(v) >= 1e18;
    if (!labelFormat(dorvane::labelText(v, decimals), decimals, labelScientific))
        std::abort();
    return 0;
}
