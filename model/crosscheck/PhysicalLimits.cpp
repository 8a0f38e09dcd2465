#include "model/crosscheck/PhysicalLimits.h"

#include "model/crosscheck/CrosscheckInputs.h"
#include "model/crosscheck/PhysicalConstants.h"
#include "model/texts/Marks.h"
#include "model/texts/PageTexts.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace dorvane {
namespace {

using physics::pi;
using physics::speedOfLight;
using physics::sqrt2;
using Why = std::optional<Message>;

// s of the bandwidth's SWR: 2:1. (s − 1)/√s = 1/√2.
constexpr double bandwidthSwr = 2;

// The first reason among a figure's inputs.
Why firstOf(std::initializer_list<const Why*> reasons) {
    for (const Why* why : reasons)
        if (*why)
            return *why;
    return std::nullopt;
}

void form(CrosscheckFigure& figure, std::initializer_list<const Why*> inputs, auto compute) {
    if (Why why = firstOf(inputs)) {
        figure.reason = std::move(why);
        return;
    }
    figure.set(compute());
}

// The x > 0 with 1/x³ + 1/x = q, by bisection: the left side falls as x
// grows, and the root lies where the larger term is between q/2 and q.
double electricalSizeForQ(double q) {
    double lo = std::max(1 / q, std::cbrt(1 / q));
    double hi = std::max(2 / q, std::cbrt(2 / q));
    for (int i = 0; i < 200; ++i) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi)
            break;
        (1 / (mid * mid * mid) + 1 / mid > q ? lo : hi) = mid;
    }
    return lo + (hi - lo) / 2;
}

} // namespace

PhysicalLimits PhysicalLimits::of(const CrosscheckInputs& in) {
    const Why sheetWhy =
        in.sheetFault
            // TRANSLATORS: why a physical limit of the second opinion has no figure, after "not
            // formed,": %s is the calculation fault of the sheet (e.g. "Floating point division by
            // zero"). Lower case.
            ? Why(Message(N_("the sheet faulted: %s")).message(reportedClause(*in.sheetFault)))
            : Why(std::nullopt);
    const auto positive = [&](double v, const char* what, bool fromSheet) -> Why {
        if (fromSheet && sheetWhy)
            return sheetWhy;
        if (!std::isfinite(v))
            // TRANSLATORS: why a physical limit has no figure, after "not formed,": %s is a figure
            // named as "the cylinder length", "the frequency". Lower case.
            return Message(N_("%s is not a number")).message(Message(what));
        if (!(v > 0))
            // TRANSLATORS: why a physical limit has no figure, after "not formed,": %s is a figure
            // named as "the cylinder length", "the frequency"; it is zero or negative. Lower case.
            return Message(N_("%s is not above 0")).message(Message(what));
        return std::nullopt;
    };
    // TRANSLATORS: a figure named in "%s is not a number" and "%s is not above 0": the length of
    // each cylinder. With the article the sentence needs.
    const Why lengthWhy = positive(in.cylinderLengthMm, N_("the cylinder length"), true);
    const Why diameterWhy = in.cylinderDiameterMm >= 0 && std::isfinite(in.cylinderDiameterMm)
                                ? Why(std::nullopt)
                                // TRANSLATORS: why a physical limit has no figure, after "not
                                // formed,". Lower case.
                                : Why(Message(N_("the cylinder diameter is below 0")));
    const Why gapWhy = CrosscheckInputs::checkGap(in.gapMm);
    // TRANSLATORS: a figure named in "%s is not a number" and "%s is not above 0": the design
    // frequency. With the article the sentence needs.
    const Why frequencyWhy = positive(in.frequencyMHz, N_("the frequency"), false);
    // TRANSLATORS: a figure named in "%s is not a number", "%s is not above 0" and "%s is
    // negative": the 2:1 SWR bandwidth measured on the built antenna. With the article the sentence
    // needs.
    const Why bandwidthWhy = positive(in.bandwidthKHz, N_("the measured bandwidth"), false);
    // TRANSLATORS: a figure named in "%s is not a number" and "%s is not above 0": the efficiency
    // the sheet calculated. With the article the sentence needs.
    const Why efficiencyWhy = positive(in.efficiencyPercent, N_("the sheet's efficiency"), true);
    const Why reactanceWhy = sheetWhy ? sheetWhy
                             : std::isfinite(in.reactanceOhm)
                                 ? Why(std::nullopt)
                                 // TRANSLATORS: why a physical limit has no figure, after "not
                                 // formed,": the sheet's reactance of the cylinders (Xc). Lower
                                 // case.
                                 : Why(Message(N_("the sheet's reactance is not a number")));

    const double Lc = in.cylinderLengthMm / 1000, Dc = in.cylinderDiameterMm / 1000;
    const double g = in.gapMm / 1000;
    const double f = in.frequencyMHz * 1e6;        // Hz
    const double fKHz = in.frequencyMHz * 1000;    // the bandwidth's unit
    const double k = 2 * pi * f / speedOfLight;    // 1/m
    const double eta = in.efficiencyPercent / 100; // a fraction

    PhysicalLimits l;
    form(l.enclosingRadius, {&lengthWhy, &diameterWhy, &gapWhy},
         [&] { return std::sqrt((Lc + g / 2) * (Lc + g / 2) + (Dc / 2) * (Dc / 2)); });
    form(l.ka, {&l.enclosingRadius.reason, &frequencyWhy},
         [&] { return k * l.enclosingRadius.value; });
    form(l.chuQ, {&l.ka.reason}, [&] {
        const double ka = l.ka.value;
        return 1 / (ka * ka * ka) + 1 / ka;
    });
    form(l.measuredQ, {&frequencyWhy, &bandwidthWhy},
         [&] { return (bandwidthSwr - 1) / std::sqrt(bandwidthSwr) * fKHz / in.bandwidthKHz; });
    form(l.efficiencyMax, {&l.measuredQ.reason, &l.chuQ.reason},
         [&] { return 100 * std::min(1.0, l.measuredQ.value / l.chuQ.value); });
    form(l.bandwidthMax, {&frequencyWhy, &efficiencyWhy, &l.chuQ.reason},
         [&] { return fKHz / (sqrt2 * eta * l.chuQ.value); });
    form(l.heightNeeded, {&l.measuredQ.reason, &efficiencyWhy, &frequencyWhy},
         [&] { return 2 * electricalSizeForQ(l.measuredQ.value / eta) / k; });
    const double lambda = speedOfLight / f;
    const double hOverLambda = (2 * Lc + g) / lambda;
    form(l.rrTriangular, {&lengthWhy, &gapWhy, &frequencyWhy},
         [&] { return 20 * pi * pi * hOverLambda * hOverLambda; });
    form(l.rrUniform, {&lengthWhy, &gapWhy, &frequencyWhy},
         [&] { return 80 * pi * pi * hOverLambda * hOverLambda; });
    form(l.totalResistance, {&reactanceWhy, &l.measuredQ.reason},
         [&] { return in.reactanceOhm / l.measuredQ.value; });
    return l;
}

} // namespace dorvane
