#include "model/builder/FrequencySweep.h"

#include "model/numbers/TextRules.h"
#include "model/sheet/SheetEntries.h"
#include "model/texts/Marks.h"

#include <cmath>

namespace dorvane {

std::optional<Message> FrequencySweep::check(double fromMHz, double toMHz, long long points) {
    if (!(fromMHz > 0) || !std::isfinite(fromMHz))
        // TRANSLATORS: under the sweep's frequency fields when the lower frequency typed is zero or
        // negative. Lower case, no full stop.
        return Message(N_("the lower frequency must be above 0 MHz"));
    if (!(toMHz > 0) || !std::isfinite(toMHz))
        // TRANSLATORS: under the sweep's frequency fields when the upper frequency typed is zero or
        // negative. Lower case, no full stop.
        return Message(N_("the upper frequency must be above 0 MHz"));
    if (!(fromMHz < toMHz))
        // TRANSLATORS: under the sweep's frequency fields when the two frequencies are the wrong
        // way round. Lower case, no full stop.
        return Message(N_("the lower frequency must be below the upper one"));
    if (points < minPoints || points > maxPoints)
        // TRANSLATORS: under the sweep's fields when the number of points is out of range: %1$s and
        // %2$s the least and most points. Lower case, no full stop.
        return Message(N_("the number of points must be %1$s to %2$s"))
            .number(std::to_string(minPoints))
            .number(std::to_string(maxPoints));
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

// The frequency field's own writer: a rounding of f·1000 of the sweep's own
// was no faster (56 against 53 ns a text over a 100,000-point sweep,
// bench/SweepRoundingBench), so there is one rounding rule.
std::string FrequencySweep::textOf(double MHz) {
    return fieldText(MHz, entry(Field::nioFreq).decimals);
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
