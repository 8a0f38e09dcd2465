#include "model/texts/TuningGuide.h"

#include "model/texts/Marks.h"

#include <array>

namespace dorvane {
namespace {

constexpr std::array<std::string_view, 6> tuningSteps{
    N_("Mount the antenna where it will be used and connect an antenna analyser through the source "
       "coil."),
    N_("Tap the tuning coil a few turns beyond the calculated number and sweep the analyser around "
       "the design frequency to find the resonance."),
    N_("Move the tap a turn at a time until the resonance sits on the design frequency; spreading "
       "or "
       "squeezing the last turns gives the fine tuning."),
    N_("Find the point where the resistance reads 50 ohms and note the reactance there: that is "
       "the "
       "Xc at R=50ohm the source coil is calculated from."),
    N_("Wind the source coil, connect it and check the match again; add or remove part of a turn "
       "until the SWR is lowest."),
    N_("Measure the 2:1 SWR bandwidth and enter it as the measured band width to see the radiation "
       "resistance and efficiency it implies."),
};

// As the calculation forms them, in its order.
constexpr std::array<TuningGuide::Formula, 18> formulaRows{{
    {N_("Cylinder length"), "Lc = F · Dc", "mm"},
    {N_("Cylinder self-capacitance"), "Cs = 0.546 · F · Dc + 2.06 · Dc", "pF"},
    {N_("Reactance of the cylinders"), "Xc = 1 / (2π · f · Cs)", "ohm"},
    {N_("Turns per cm, per inch"), "10 / s, 1 / s", ""},
    {N_("Cylinder wire capacitance"), "Cw = 0.614 / log10(Dc / w) · F · Dc", "pF"},
    {N_("Estimated coil capacitance"), "Cc = Cs / 2", "pF"},
    {N_("Total capacitance"), "Ct = Cs + Cw + Cc", "pF"},
    {N_("Tuning coil inductance"), "L = 1 / ((2π · f)² · Ct)", "µH"},
    {N_("Tuning coil turns"), "N = (√((10·L·s)² + 4.5·D³·L) + 10·L·s) / (D² / 2)", ""},
    {N_("Coil length, wire length"), "s · N, π · D · N", "mm"},
    {N_("Phasing coil wire"), "300 / f / 60 · 1000", "mm"},
    // TRANSLATORS: a formula in the help; "wire" is the phasing coil's wire length, Dp its
    // diameter. Keep the symbols.
    {N_("Phasing coil turns"), N_("wire / (π · Dp)"), ""},
    {N_("Source coil inductance"), "Ls = X / (2π · f)", "µH"},
    {N_("Source coil turns"), "Ns = (√(1600·w²·Ls² + 72·Ds³·Ls) + 40·w·Ls) / (2·Ds²)", ""},
    // TRANSLATORS: a formula in the help: f the frequency in hertz, w the wire diameter, the wire
    // length in feet (ft). Keep the symbols and figures.
    {N_("RF resistance of the tuning coil"), N_("9.96·10⁻⁷ · √f(Hz) / w · wire length (ft)"),
     "ohm"},
    {N_("Estimated bandwidth"), "2π · f² · Cs · 120 Ω", "kHz"},
    {N_("Estimated Q"), "f / BW", ""},
    {N_("Radiation resistance and efficiency"), "Rr = Xc · B / f, E = Rr / (Rr + R)", "ohm, %"},
}};

} // namespace

std::span<const std::string_view> TuningGuide::steps() {
    return tuningSteps;
}

std::span<const TuningGuide::Formula> TuningGuide::formulas() {
    return formulaRows;
}

} // namespace dorvane
