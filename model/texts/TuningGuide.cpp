#include "model/texts/TuningGuide.h"

#include "model/texts/Marks.h"

#include <array>

namespace dorvane {
namespace {

// The help's steps for tuning the built antenna with an analyser, in order.
constexpr std::array<std::string_view, 6> tuningSteps{
    // TRANSLATORS: tuning step 1. The source coil is the small series matching
    // coil at the feed. One sentence.
    N_("Mount the antenna where it will be used and connect an antenna analyser through the source "
       "coil."),
    // TRANSLATORS: tuning step 2: put the tap on the tuning coil a few turns more
    // than calculated, and sweep the analyser over the design frequency. One
    // sentence.
    N_("Tap the tuning coil a few turns beyond the calculated number and sweep the analyser around "
       "the design frequency to find the resonance."),
    // TRANSLATORS: tuning step 3: moving the tap brings the resonance onto the
    // design frequency; spreading or squeezing the last turns fine-tunes it. One
    // sentence.
    N_("Move the tap a turn at a time until the resonance sits on the design frequency; spreading "
       "or squeezing the last turns gives the fine tuning."),
    // TRANSLATORS: tuning step 4. "Xc at R=50ohm" is the caption of the field the
    // reactance goes into: write it as that caption is translated. One sentence.
    N_("Find the point where the resistance reads 50 ohms and note the reactance there: that is "
       "the Xc at R=50ohm the source coil is calculated from."),
    // TRANSLATORS: tuning step 5: wind the source coil and adjust it by less
    // than a turn until the SWR is lowest. One sentence.
    N_("Wind the source coil, connect it and check the match again; add or remove part of a turn "
       "until the SWR is lowest."),
    // TRANSLATORS: tuning step 6: the bandwidth between the 2:1 SWR points,
    // typed into the measured bandwidth field, gives the radiation resistance and
    // the efficiency. One sentence.
    N_("Measure the 2:1 SWR bandwidth and enter it as the measured bandwidth to see the radiation "
       "resistance and efficiency it implies."),
};

// As the calculation forms them, in its order.
constexpr std::array<TuningGuide::Formula, 18> formulaRows{{
    // TRANSLATORS: a row of the help's table of formulas: the length of each cylinder, in mm. Also
    // a result's caption in the sheet. Short.
    {N_("Cylinder length"), "Lc = F · Dc", "mm"},
    // TRANSLATORS: a row of the help's table of formulas: the self-capacitance of the cylinders, in
    // pF. A phrase.
    {N_("Cylinder self-capacitance"), "Cs = 0.546 · F · Dc + 2.06 · Dc", "pF"},
    // TRANSLATORS: a row of the help's table of formulas: the capacitive reactance of the cylinders
    // at the frequency, in ohms. A phrase.
    {N_("Reactance of the cylinders"), "Xc = 1 / (2π · f · Cs)", "ohm"},
    // TRANSLATORS: a row of the help's table of formulas: the tuning coil's turns per centimetre
    // and per inch of its length. A phrase.
    {N_("Turns per cm, per inch"), "10 / s, 1 / s", ""},
    // TRANSLATORS: a row of the help's table of formulas: the capacitance of the cylinders treated
    // as a thick wire, in pF. A phrase.
    {N_("Cylinder wire capacitance"), "Cw = 0.614 / log10(Dc / w) · F · Dc", "pF"},
    // TRANSLATORS: a row of the help's table of formulas: the tuning coil's own (stray)
    // capacitance, estimated, in pF. A phrase.
    {N_("Estimated coil capacitance"), "Cc = Cs / 2", "pF"},
    // TRANSLATORS: a row of the help's table of formulas: the total capacitance the tuning coil
    // resonates, in pF. A phrase.
    {N_("Total capacitance"), "Ct = Cs + Cw + Cc", "pF"},
    // TRANSLATORS: a row of the help's table of formulas: the tuning (loading) coil's inductance,
    // in µH. A phrase.
    {N_("Tuning coil inductance"), "L = 1 / ((2π · f)² · Ct)", "µH"},
    // TRANSLATORS: a row of the help's table of formulas: how many turns to wind on the tuning
    // coil. A phrase.
    {N_("Tuning coil turns"), "N = (√((10·L·s)² + 4.5·D³·L) + 10·L·s) / (D² / 2)", ""},
    // TRANSLATORS: a row of the help's table of formulas: the tuning coil's wound length and the
    // length of wire to cut for it, in mm. A phrase.
    {N_("Coil length, wire length"), "s · N, π · D · N", "mm"},
    // TRANSLATORS: a row of the help's table of formulas: the length of wire for the phasing coil
    // (between the cylinders), in mm. A phrase.
    {N_("Phasing coil wire"), "300 / f / 60 · 1000", "mm"},
    // TRANSLATORS: a row of the help's table of formulas: how many turns to wind on the phasing
    // coil. Also a result's caption in the sheet. Short.
    {N_("Phasing coil turns"),
     // TRANSLATORS: a formula in the help; "wire" is the phasing coil's wire length, Dp its
     // diameter. Keep the symbols.
     N_("wire / (π · Dp)"), ""},
    // TRANSLATORS: a row of the help's table of formulas: the inductance of the source coil (the
    // small series matching coil at the feed), in µH. A phrase.
    {N_("Source coil inductance"), "Ls = X / (2π · f)", "µH"},
    // TRANSLATORS: a row of the help's table of formulas: how many turns to wind on the source
    // (matching) coil. A phrase.
    {N_("Source coil turns"), "Ns = (√(1600·w²·Ls² + 72·Ds³·Ls) + 40·w·Ls) / (2·Ds²)", ""},
    // TRANSLATORS: a row of the help's table of formulas: the tuning coil's resistance at radio
    // frequency, in ohms. A phrase.
    {N_("RF resistance of the tuning coil"),
     // TRANSLATORS: a formula in the help: f the frequency in hertz, w the wire diameter, the wire
     // length in feet (ft). Keep the symbols and figures.
     N_("9.96·10⁻⁷ · √f(Hz) / w · wire length (ft)"), "ohm"},
    // TRANSLATORS: a row of the help's table of formulas: the 2:1 SWR bandwidth the sheet
    // estimates, in kHz. A phrase.
    {N_("Estimated bandwidth"), "2π · f² · Cs · 120 Ω", "kHz"},
    // TRANSLATORS: a row of the help's table of formulas: the antenna's estimated quality factor Q
    // (no unit). Also a result's caption in the sheet. Short.
    {N_("Estimated Q"), "f / BW", ""},
    // TRANSLATORS: a row of the help's table of formulas: the radiation resistance (ohms) and
    // efficiency (per cent) the measured bandwidth gives. A phrase.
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
