/*
 * Describes a sweep over log-spaced frequencies between two bounds, whose parameters check
 * validates before construction, and formats each frequency as the frequency field would. rows
 * collects one design row per point.
 */
#include "model/FrequencySweep.h"

#include "model/SheetEntries.h"
#include "model/TextRules.h"

#include <cmath>

namespace dorvane {

// Returns the first failing rule's message; the negated comparisons also reject NaN. From 7 to 7
// MHz fails the ordering rule.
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
    // Geometric spacing: from 1 to 100 MHz with 3 points, i = 1 gives t = 0.5 and 1 × 100^0.5 = 10
    // MHz.
    const double t = static_cast<double>(i) / (points_ - 1);
    return fromMHz_ * std::pow(toMHz_ / fromMHz_, t);
}

std::string FrequencySweep::frequencyText(int i) const {
    return fieldText(frequencyMHz(i), entry(Field::nioFreq).decimals);
}

// Keeps the rows in the order run passes them, with one slot reserved per point.
std::vector<DesignRow> FrequencySweep::rows(const DesignSheet& sheet) const {
    std::vector<DesignRow> out;
    out.reserve(static_cast<std::size_t>(points_));
    run(sheet, [&](int, const DesignRow& row) { out.push_back(row); });
    return out;
}

} // namespace dorvane
