#include "model/texts/TuningGuide.h"

#include "model/texts/Marks.h"

#include <array>

namespace dorvane {
namespace {

// In the order the work goes: the source coil is wound from a reactance
// read with the antenna tuned, so it goes in last.
constexpr std::array<std::string_view, 8> tuningSteps{
    // TRANSLATORS: tuning step 1 of 8 in the help: winding the coils before anything is mounted.
    N_("Wind the tuning coil with a few turns more than the calculated number, and the phasing "
       "coil from its calculated wire length; the source coil is wound later, from a "
       "measurement."),
    // TRANSLATORS: tuning step 2 of 8: assembling the cylinders and the tuning coil; "the wiring
    // diagram" is the figure under the steps.
    N_("Mount the two cylinders on the common form with the tuning coil between them, and connect "
       "the upper cylinder to the tuning coil's top end, as the wiring diagram shows."),
    // TRANSLATORS: tuning step 3 of 8: the coaxial feed line's shield (braid) and centre conductor;
    // the source coil is not in place yet.
    N_("Connect the feed line's shield through the phasing coil to the lower cylinder, and for now "
       "its centre straight to a tap on the tuning coil at the calculated number of turns from "
       "the top; the turns beyond the tap stay free."),
    // TRANSLATORS: tuning step 4 of 8: finding the resonance with an antenna analyser.
    N_("Mount the antenna where it will be used, connect the antenna analyser to the feed line "
       "and sweep it around the design frequency to find the resonance."),
    // TRANSLATORS: tuning step 5 of 8: setting the resonance with the tap.
    N_("Move the tap a turn at a time until the resonance sits on the design frequency; spreading "
       "or squeezing the last turns gives the fine tuning."),
    // TRANSLATORS: tuning step 6 of 8; "Xc at R=50ohm" is the field's caption as the sheet shows
    // it.
    N_("Find the point where the resistance reads 50 ohms and note the reactance there: the "
       "analyser shows it negative, and its size without the sign goes into Xc at R=50ohm, from "
       "which the source coil is calculated."),
    // TRANSLATORS: tuning step 7 of 8: the source coil goes in series between the feed line's
    // centre and the tap.
    N_("Wind the source coil, put it between the feed line's centre and the tap, and check the "
       "match again; add or remove part of a turn until the SWR is lowest."),
    // TRANSLATORS: tuning step 8 of 8.
    N_("Measure the 2:1 SWR bandwidth and enter it as the measured bandwidth to see the radiation "
       "resistance and efficiency it implies."),
};

// The words of the second opinion a builder meets without a textbook.
constexpr std::array<TuningGuide::Term, 7> secondOpinionTerms{{
    // TRANSLATORS: a term of the second opinion, the heading of its entry in the help: the names of
    // the two physicists whose bound on the Q of a small antenna it is.
    {N_("Chu\u2011McLean"),
     // TRANSLATORS: the help's explanation of the Chu-McLean bound, for a builder; a few sentences.
     N_("The least radiation Q any antenna can have when it fits inside a sphere of a given size. "
        "The smaller the sphere against the wavelength, the higher that Q and the narrower the "
        "bandwidth a lossless antenna of that size can have.")},
    // TRANSLATORS: a term of the second opinion, the heading of its entry in the help.
    {N_("Radiation Q against measured Q"),
     // TRANSLATORS: the help's explanation of radiation Q and measured Q; a few sentences.
     N_("The radiation Q is the antenna's own, without losses; the measured Q follows from the "
        "2:1 SWR bandwidth you measured. Losses widen the bandwidth and so lower the Q: a measured "
        "Q below the least radiation Q means loss, and their ratio is the most the efficiency can "
        "be.")},
    // TRANSLATORS: a term of the second opinion, the heading of its entry in the help: NEC-2 and
    // nec2c are program names, kept as they are.
    {N_("NEC-2 and nec2c"),
     // TRANSLATORS: the help's explanation of NEC-2 and nec2c; a few sentences.
     N_("NEC-2 is the long-standing program that computes the currents on an antenna made of "
        "wires; nec2c is its free translation to C, which the page runs inside itself. Here it "
        "models the two cylinders as one thick wire in free space.")},
    // TRANSLATORS: a term of the second opinion (the current's distribution along a short dipole),
    // the heading of its entry in the help.
    {N_("Triangular to uniform current"),
     // TRANSLATORS: the help's explanation of triangular and uniform current; a few sentences.
     N_("Along a short antenna the current falls from the feed to the tips in a straight line "
        "(triangular) unless a load at the tips holds it even (uniform). The textbook radiation "
        "resistance of the two cases brackets the real one; the uniform case gives four times the "
        "triangular.")},
    // TRANSLATORS: a term of the second opinion, the heading of its entry in the help.
    {N_("Average gain of the lossless model"),
     // TRANSLATORS: the help's explanation of the NEC-2 model's average gain; a few sentences.
     N_("The power the model radiates over the power it is fed, averaged over every direction. "
        "Without losses it must come out at 1; well away from 1 means the engine has not solved "
        "the wire well, and its figures are withheld.")},
    // TRANSLATORS: a heading in the help: why the NEC-2 efficiency can be higher than the
    // Chu-McLean bound.
    {N_("NEC-2's efficiency above the bound"),
     // TRANSLATORS: the help's explanation under that heading; 21.5 % and 10.2 % are the default
     // design's figures, written with the language's decimal mark.
     N_("The bound assumes the bandwidth you measured; NEC-2 works out its own, far narrower "
        "bandwidth for the cylinders and coil alone. A narrower bandwidth allows a higher "
        "efficiency, so for the default design NEC-2's 21.5 % can stand above the bound's "
        "10.2 % without either being wrong.")},
    // TRANSLATORS: a heading in the help: how a builder reads the second opinion's figures.
    {N_("Read as a builder"),
     // TRANSLATORS: the help's paragraph under "Read as a builder"; a few sentences.
     N_("When the bound lies far below the sheet's efficiency, or the measured bandwidth means far "
        "more series resistance than a short dipole radiates with, nearly all of that resistance "
        "is loss. A measured bandwidth wider than NEC-2's is loss too, or current on the feed "
        "line and the mast.")},
}};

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

std::span<const TuningGuide::Term> TuningGuide::terms() {
    return secondOpinionTerms;
}

} // namespace dorvane
