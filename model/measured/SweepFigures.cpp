/*
 * Turns a measured sweep into its figures against one line impedance. The constructor converts
 * each point's impedance to SWR and finds the lowest, then findBand walks outward from that point
 * to the 2:1 edges and derives the bandwidth and the band's Q, and findResonance picks the upward
 * reactance zero crossing nearest the lowest-SWR frequency for the resonance and the impedance's
 * Q. Each figure ends either set or withheld with a message, and a withheld figure hands its
 * reason on to the figures derived from it. swr_ and figures_ are filled once, in the constructor;
 * complete and bandwidthFieldText only read them.
 */
#include "model/measured/SweepFigures.h"

#include "model/measured/MeasuredTexts.h"
#include "model/numbers/TextRules.h"
#include "model/sheet/SheetEntries.h"

#include <cmath>
#include <limits>

namespace dorvane {
namespace {

constexpr double hzPerMHz = 1e6;
constexpr double kHzPerMHz = 1e3;
constexpr double infinity = std::numeric_limits<double>::infinity();

// Where a line through (x0, y0) and (x1, y1) reaches y.
double crossing(double x0, double y0, double x1, double y1, double y) {
    // Linear interpolation: from (7.0e6, 1.5) to (7.1e6, 2.5), reaching 2 gives 7.0e6 + 0.5 ×
    // 0.1e6 / 1 = 7.05e6. findBand calls it only with one point within the band and one above it,
    // so y1 and y0 differ.
    return x0 + (y - y0) * (x1 - x0) / (y1 - y0);
}

bool finite(std::complex<double> z) {
    return std::isfinite(z.real()) && std::isfinite(z.imag());
}

} // namespace

std::optional<std::string> SweepFigures::checkZ0(double z0) {
    // Written as a negated test so that NaN fails as well as values out of range.
    if (!(z0 > 0 && z0 <= maxZ0))
        return measured_texts::z0OutOfRange(maxZ0);
    return std::nullopt;
}

double SweepFigures::swrOf(std::complex<double> z, double z0) {
    if (!finite(z))
        return infinity;
    // |Γ|² = |z − z0|² / |z + z0|², Γ taken against the line.
    const double r = z.real(), x = z.imag();
    const double num = (r - z0) * (r - z0) + x * x;
    const double den = (r + z0) * (r + z0) + x * x;
    const double g = std::sqrt(num / den);
    // Example: z = 100 ohm against z0 = 50 gives num 2500, den 22500, g = 1/3 and SWR (4/3)/(2/3)
    // = 2. A g of 1 or more, as for a pure reactance or a negative R, has no finite SWR.
    return g < 1 ? (1 + g) / (1 - g) : infinity;
}

SweepFigures::SweepFigures(const MeasuredSweep& sweep, double z0) : z0_(z0) {
    const std::size_t n = sweep.size();
    swr_.resize(n);
    std::size_t lowest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        swr_[i] = swrOf(sweep.impedanceOhm[i], z0);
        // The strict < keeps the first of equal minima, and any finite SWR beats an infinite one
        // at the start.
        if (swr_[i] < swr_[lowest])
            lowest = i;
    }
    Figures& f = figures_;
    // The n == 0 test must come first, because swr_[lowest] does not exist in an empty sweep.
    if (n == 0 || !std::isfinite(swr_[lowest])) {
        const Message why = measured_texts::everyPointReflectsAll();
        for (MeasuredFigure* fig : {&f.swrMin, &f.swrMinMHz, &f.bandLowMHz, &f.bandHighMHz,
                                    &f.bandwidthKHz, &f.qBandwidth})
            fig->withhold(why);
    } else {
        f.swrMin.set(swr_[lowest]);
        f.swrMinMHz.set(sweep.frequencyHz[lowest] / hzPerMHz);
        findBand(sweep, lowest);
    }
    // An empty sweep passes 0; findResonance's loop then never runs and the resonance figures are
    // withheld.
    findResonance(sweep, n == 0 ? 0 : sweep.frequencyHz[lowest] / hzPerMHz);
}

void SweepFigures::findBand(const MeasuredSweep& sweep, std::size_t lowest) {
    Figures& f = figures_;
    const auto& hz = sweep.frequencyHz;
    const std::size_t n = swr_.size();
    // Even the best point lies above 2:1, so no band can exist and its four figures carry the
    // lowest SWR and where it occurs.
    if (swr_[lowest] > bandSwr) {
        const Message why = measured_texts::neverReachesBand(f.swrMin.value, f.swrMinMHz.value);
        for (MeasuredFigure* fig : {&f.bandLowMHz, &f.bandHighMHz, &f.bandwidthKHz, &f.qBandwidth})
            fig->withhold(why);
        return;
    }
    // Outward from the lowest sample to the first above 2; the edge lies
    // between it and its inner neighbour. A neighbour that reflects all
    // puts the edge on the last sample within the band.
    const auto edge = [&](std::size_t outer, std::size_t inner) {
        if (!std::isfinite(swr_[outer]))
            return hz[inner] / hzPerMHz;
        return crossing(hz[inner], swr_[inner], hz[outer], swr_[outer], bandSwr) / hzPerMHz;
    };
    std::size_t lo = lowest;
    // Walks down while the lower neighbour is still within 2:1; lo ends on the lowest in-band
    // sample of this contiguous band.
    while (lo > 0 && swr_[lo - 1] <= bandSwr)
        --lo;
    // The band runs into the first sample, so its true lower edge lies outside the sweep.
    if (lo == 0)
        f.bandLowMHz.withhold(measured_texts::sweepBeginsInBand(hz[0] / hzPerMHz));
    else
        f.bandLowMHz.set(edge(lo - 1, lo));
    std::size_t hi = lowest;
    while (hi + 1 < n && swr_[hi + 1] <= bandSwr)
        ++hi;
    // Mirrors the lower edge: when hi reaches the last sample, the upper edge lies beyond the
    // sweep.
    if (hi + 1 == n)
        f.bandHighMHz.withhold(measured_texts::sweepEndsInBand(hz[n - 1] / hzPerMHz));
    else
        f.bandHighMHz.set(edge(hi + 1, hi));
    if (!f.bandLowMHz.formed() || !f.bandHighMHz.formed()) {
        // When both edges are missing, the lower edge's reason is the one shown.
        const Message why = f.bandLowMHz.reason ? *f.bandLowMHz.reason : *f.bandHighMHz.reason;
        f.bandwidthKHz.withhold(why);
        f.qBandwidth.withhold(why);
        return;
    }
    const double widthMHz = f.bandHighMHz.value - f.bandLowMHz.value;
    f.bandwidthKHz.set(widthMHz * kHzPerMHz);
    // The width can be 0, for example when both neighbours of a lone in-band sample reflect
    // everything, so both edges fall on that sample's frequency.
    if (!(widthMHz > 0)) {
        f.qBandwidth.withhold(measured_texts::bandHasNoWidth());
        return;
    }
    // Q = (s − 1)/√s · f/B for the band within SWR s (Yaghjian and Best,
    // IEEE Trans. Antennas Propag., April 2005).
    const double s = bandSwr;
    // With s = 2 the factor is 1/√2 ≈ 0.707, so a lowest SWR at 7.1 MHz and a width of 0.2 MHz
    // give Q ≈ 25.1. The frequency used is that of the lowest SWR, not the band's centre.
    f.qBandwidth.set((s - 1) / std::sqrt(s) * f.swrMinMHz.value / widthMHz);
}

void SweepFigures::findResonance(const MeasuredSweep& sweep, double nearMHz) {
    Figures& f = figures_;
    const auto& hz = sweep.frequencyHz;
    const auto& z = sweep.impedanceOhm;
    bool downward = false;
    std::optional<std::size_t> best;
    double bestMHz = 0, bestT = 0;
    // Looks at each pair of neighbouring samples; a pair that includes an open or short point is
    // skipped.
    for (std::size_t i = 0; i + 1 < sweep.size(); ++i) {
        if (!finite(z[i]) || !finite(z[i + 1]))
            continue;
        const double x0 = z[i].imag(), x1 = z[i + 1].imag();
        // A downward crossing is only noted; it changes the message when no upward crossing turns
        // up.
        if (x0 > 0 && x1 <= 0)
            downward = true;
        if (!(x0 < 0 && x1 >= 0))
            continue;
        // t is the fraction of the step at which X reaches 0: x0 = −10 and x1 = 30 give t = 0.25.
        const double t = -x0 / (x1 - x0);
        const double at = (hz[i] + t * (hz[i + 1] - hz[i])) / hzPerMHz;
        // Among several upward crossings the one nearest nearMHz wins; on a tie the earlier one is
        // kept.
        if (!best || std::fabs(at - nearMHz) < std::fabs(bestMHz - nearMHz)) {
            best = i;
            bestMHz = at;
            bestT = t;
        }
    }
    if (!best) {
        const Message why = downward ? measured_texts::reactanceCrossesOnlyDownward()
                                     : measured_texts::reactanceNeverCrosses();
        f.resonanceMHz.withhold(why);
        f.qImpedance.withhold(why);
        return;
    }
    f.resonanceMHz.set(bestMHz);
    // Q_Z = f/(2R)·|dZ/df| (Yaghjian and Best again), R taken where X
    // crosses 0 and the slope as the secant over the crossing's two samples.
    const std::size_t i = *best;
    // R is interpolated with the same t, so it is read at the crossing itself.
    const double r = z[i].real() + bestT * (z[i + 1].real() - z[i].real());
    if (!(r > 0)) {
        f.qImpedance.withhold(measured_texts::resistanceNotAboveZero(r));
        return;
    }
    // The modulus of the complex difference over the step in Hz, so both R's and X's change count
    // toward the slope.
    const double slope = std::abs((z[i + 1] - z[i]) / (hz[i + 1] - hz[i]));
    // Converts the resonance back to Hz so that it matches the per-Hz slope.
    f.qImpedance.set(bestMHz * hzPerMHz / (2 * r) * slope);
}

bool SweepFigures::complete() const {
    // Checks every one of the eight figures that Figures::all lists.
    for (const MeasuredFigure* fig : figures_.all())
        if (!fig->formed())
            return false;
    return true;
}

std::optional<std::string> SweepFigures::bandwidthFieldText() const {
    if (!figures_.bandwidthKHz.formed())
        return std::nullopt;
    // Rounded to the decimals of the sheet's field entry, not to the figure's own 3.
    return fieldText(figures_.bandwidthKHz.value, entry(Field::nioMeasBW).decimals);
}

} // namespace dorvane
