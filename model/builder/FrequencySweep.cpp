#include "model/builder/FrequencySweep.h"

#include "model/numbers/TextRules.h"
#include "model/sheet/SheetEntries.h"

#include <cfloat>
#include <cmath>

namespace dorvane {

std::optional<std::string> FrequencySweep::check(double fromMHz, double toMHz, long long points) {
    if (!(fromMHz > 0) || !std::isfinite(fromMHz))
        return "the lower frequency must be above 0 MHz";
    if (!(toMHz > 0) || !std::isfinite(toMHz))
        return "the upper frequency must be above 0 MHz";
    if (!(fromMHz < toMHz))
        return "the lower frequency must be below the upper one";
    if (points < minPoints || points > maxPoints)
        return "the number of points must be " + std::to_string(minPoints) + " to " +
               std::to_string(maxPoints);
    return std::nullopt;
}

FrequencySweep::FrequencySweep(double fromMHz, double toMHz, int points)
    : fromMHz_(fromMHz), toMHz_(toMHz), points_(points) {}

// The bounds are returned as given, so the first and last texts are exactly
// the bounds' own.
double FrequencySweep::frequencyMHz(int i) const {
    if (i <= 0)
        return fromMHz_;
    if (i >= points_ - 1)
        return toMHz_;
    const double t = static_cast<double>(i) / (points_ - 1);
    return fromMHz_ * std::pow(toMHz_ / fromMHz_, t);
}

std::string FrequencySweep::frequencyText(int i) const {
    return textOf(frequencyMHz(i));
}

// Writing a field's text goes through an 18-digit decimal expansion, which
// costs more than a design pass. For the frequencies a sweep meets the
// rounding can be read off f·1000 directly: with a 64-bit significand the
// product is exact (53 bits times the 7 of 125), and the expansion can only
// decide a value within a hair of a half, which is left to the field's own
// writer.
std::string FrequencySweep::textOf(double MHz) {
    constexpr int decimals = entry(Field::nioFreq).decimals;
#if LDBL_MANT_DIG >= 64
    // Below a million the 18 digits hold every value to 1e-12 of a step.
    constexpr double exactBelow = 1e6;
    constexpr long double tieWindow = 1e-6L;
    static_assert(decimals == 3, "the product is exact for 10^3");
    if (MHz >= 0 && MHz < exactBelow) {
        const long double scaled = static_cast<long double>(MHz) * 1000;
        const long double whole = std::floor(scaled);
        const long double fraction = scaled - whole;
        if (std::fabs(fraction - 0.5L) > tieWindow) {
            const auto n = static_cast<long long>(whole) + (fraction > 0.5L ? 1 : 0);
            std::string text = std::to_string(n / 1000);
            const auto rest = n % 1000;
            text += '.';
            text += static_cast<char>('0' + rest / 100);
            text += static_cast<char>('0' + rest / 10 % 10);
            text += static_cast<char>('0' + rest % 10);
            return text;
        }
    }
#endif
    return fieldText(MHz, decimals);
}

// Writing the text costs more than a design pass; in a dense sweep most
// points repeat their neighbour's text. The span's top is checked by
// writing it, so the shortcut can only ever agree with the text itself.
FrequencySweep::TextSpan FrequencySweep::spanFrom(double f, const std::string& text) {
    // Fixed-point texts only; the exponent form starts far above any band.
    constexpr double fixedPointBelow = 1e15;
    // Stays clear of the rounding step by far more than a double's error.
    constexpr double shyOfHalfStep = 0.9998;
    const TextSpan just{f, f};
    if (!(f >= 0 && f < fixedPointBelow))
        return just;
    const double halfStep = 0.5 * std::pow(10.0, -entry(Field::nioFreq).decimals);
    const double top = readValue(text) + halfStep * shyOfHalfStep;
    if (!(top >= f) || textOf(top) != text)
        return just;
    return {f, top};
}

std::vector<DesignRow> FrequencySweep::rows(const DesignSheet& sheet) const {
    std::vector<DesignRow> out;
    out.reserve(static_cast<std::size_t>(points_));
    run(sheet, [&](int, const DesignRow& row) { out.push_back(row); });
    return out;
}

} // namespace dorvane
