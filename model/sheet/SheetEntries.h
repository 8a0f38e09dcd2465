// The sixteen input fields and twenty-eight result labels, in the order the
// design sheet lists them, each described once: its name, decimals and
// default, its unit, the words a front end says it in, and for a result what
// it is formed from. Every other description of them derives from here.
#pragma once

#include "model/texts/Marks.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dorvane {

enum class Field {
    nioFaktor,
    nioCylDia,
    nioCylDiaIn,
    nioFreq,
    nioTuneCoilDia,
    nioTuneCoilDiaIn,
    nWireDia,
    nioWireDiaIn,
    nSpacing,
    nioSpacingIn,
    nioPhasingCoilDia,
    nioPhasingCoilDiaIn,
    nioSourceCoilC,
    nioSourceCoilDia,
    nioSourceCoilDiaIn,
    nioMeasBW,
};

enum class Label {
    nlblCylLen,
    nlblCylLenIn,
    nlblSelfCap,
    nlblXc,
    nTurnsPerCm,
    nTurnsPerIn,
    nEstBW,
    nEstQ,
    nTotC,
    nCylC,
    nEstC,
    nlblCoilL,
    nTurns,
    nCoilLength,
    nCoilLengthIn,
    nWireLength,
    nWireLengthIn,
    nWireLenPhasingCoil,
    nWireLenPhasingCoilIn,
    nPhasingCoilTurns,
    nSourceCoilTurns,
    nSourceCoilLen,
    nSourceCoilLenIn,
    nSourceCoilL,
    nRFRes,
    nRR,
    nCalcEffPerCent,
    nCalcEffdB,
};

// Every unit pair shows one length in millimetres and in inches.
inline constexpr long double mmPerInch = 25.4L;

inline constexpr int fieldCount = 16;
inline constexpr int labelCount = 28;

// A field or result as one bit of a set; both counts fit a 32-bit word.
constexpr std::uint32_t bitOf(Field f) {
    return std::uint32_t{1} << static_cast<int>(f);
}
constexpr std::uint32_t bitOf(Label l) {
    return std::uint32_t{1} << static_cast<int>(l);
}
template <class... E> constexpr std::uint32_t bitsOf(E... e) {
    return (std::uint32_t{0} | ... | bitOf(e));
}
static_assert(fieldCount <= 32 && labelCount <= 32, "a bit for every field and result");

// Where a field's value comes from, as its help says.
enum class HelpSource { chosen, chosenInTwoUnits, measured };

// What a result is formed from directly: the fields and the results its
// formula takes, read off the design pass and the efficiency evaluation.
struct FormedFrom {
    std::uint32_t fields = 0, labels = 0;
};

struct FieldEntry {
    Field field;
    std::string_view name;
    int decimals;
    double defaultValue;
    const char* unit;       // as the window shows it right of the field; "" for a ratio
    const char* spoken;     // the caption as a screen reader says it, after the group
    const char* named;      // how a sentence names the input
    const char* help;       // what the field is
    HelpSource source;      // where its value comes from
    const char* zeroAdvice; // what to type when a division by zero arose from it
};

struct LabelEntry {
    Label label;
    std::string_view name;
    int decimals;
    const char* unit;   // as the window shows it right of the label; "" for a count
    const char* spoken; // the caption as a screen reader says it, after the group
    FormedFrom from;
};

// The words fields and results share: the millimetre and inch entries of
// one length are one size and are described alike.
namespace entry_words {
// TRANSLATORS: the unit after a field or result in the millimetre groups: millimetres, as written
// beside numbers. A symbol.
inline constexpr const char* mm = N_("mm");
// TRANSLATORS: the unit after a field or result in the inch groups: inches, as written beside
// numbers. A short word or abbreviation.
inline constexpr const char* inch = N_("inch");
// TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
// caption, unit); lower case, in full: the caption "Coil diameter".
inline constexpr const char* coilDiameter = N_("coil diameter");
// TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
// caption, unit); lower case, in full: the caption "Cylinder diameter".
inline constexpr const char* cylinderDiameter = N_("cylinder diameter");
// TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
// caption, unit); lower case, in full: the caption "Wire diameter".
inline constexpr const char* wireDiameter = N_("wire diameter");
// TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
// caption, unit); lower case, in full: the caption "Spacing" (the winding pitch).
inline constexpr const char* spacing = N_("spacing");
// TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
// caption, unit); lower case, in full: the caption "Cylinder length".
inline constexpr const char* cylinderLength = N_("cylinder length");
// TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
// caption, unit); lower case, in full: the caption "Coil length".
inline constexpr const char* coilLength = N_("coil length");
// TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
// caption, unit); lower case, in full: the caption "Wire length".
inline constexpr const char* wireLength = N_("wire length");
// TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
// caption, unit); lower case, in full: the caption "Calculated antenna efficiency".
inline constexpr const char* efficiency = N_("calculated antenna efficiency");
// TRANSLATORS: the unit after a resistance or reactance result: ohms. The symbol or a short word.
inline constexpr const char* ohms = N_("Ohms");
// TRANSLATORS: the unit after a capacitance: picofarads. The symbol.
inline constexpr const char* picofarads = N_("pF");
// TRANSLATORS: the unit after an inductance: microhenries, written "uH" for "µH". The symbol.
inline constexpr const char* microhenries = N_("uH");

// TRANSLATORS: an input named inside "Not physical: %s is negative (...)"; with the article the
// sentence needs: the cylinder diameter.
inline constexpr const char* cylinderDiameterNamed = N_("the cylinder diameter");
// TRANSLATORS: an input named inside "Not physical: %s is negative (...)"; with the article the
// sentence needs: the tuning coil's diameter.
inline constexpr const char* tuningCoilDiameterNamed = N_("the tuning coil's diameter");
// TRANSLATORS: an input named inside "Not physical: %s is negative (...)"; with the article the
// sentence needs: the wire diameter.
inline constexpr const char* wireDiameterNamed = N_("the wire diameter");
// TRANSLATORS: an input named inside "Not physical: %s is negative (...)"; with the article the
// sentence needs: the winding pitch (the field captioned Spacing).
inline constexpr const char* spacingNamed = N_("the spacing");
// TRANSLATORS: an input named inside "Not physical: %s is negative (...)"; with the article the
// sentence needs: the phasing coil's diameter.
inline constexpr const char* phasingCoilDiameterNamed = N_("the phasing coil's diameter");
// TRANSLATORS: an input named inside "Not physical: %s is negative (...)"; with the article the
// sentence needs: the source coil's diameter.
inline constexpr const char* sourceCoilDiameterNamed = N_("the source coil's diameter");

inline constexpr const char* cylinderDiameterHelp =
    // TRANSLATORS: a field's explanation, shown under the sheet while the field has the focus and
    // in the help: the cylinder diameter field. One sentence.
    N_("The outer diameter of each of the two cylinders.");
// TRANSLATORS: a field's explanation, shown under the sheet while the field has the focus and in
// the help: the tuning coil's diameter field: the diameter of the form (former) it is wound on. One
// sentence.
inline constexpr const char* tuningCoilDiameterHelp = N_("The diameter of the tuning coil's form.");
inline constexpr const char* wireDiameterHelp =
    // TRANSLATORS: a field's explanation, shown under the sheet while the field has the focus and
    // in the help: the wire diameter field; "spacing" is the winding pitch field, centre to centre.
    // One sentence.
    N_("The diameter of the tuning coil's wire; it must not exceed the spacing.");
inline constexpr const char* spacingHelp =
    // TRANSLATORS: a field's explanation, shown under the sheet while the field has the focus and
    // in the help: the field captioned "Spacing": the winding pitch, not the gap between turns. One
    // sentence.
    N_("The tuning coil's winding pitch, from the centre of one turn to the next.");
inline constexpr const char* phasingCoilDiameterHelp =
    // TRANSLATORS: a field's explanation, shown under the sheet while the field has the focus and
    // in the help: the phasing coil's diameter field. One sentence.
    N_("The diameter of the phasing coil's form.");
// TRANSLATORS: a field's explanation, shown under the sheet while the field has the focus and in
// the help: the source (series matching) coil's diameter field. One sentence.
inline constexpr const char* sourceCoilDiameterHelp = N_("The diameter of the source coil's form.");

inline constexpr const char* cylinderZero =
    // TRANSLATORS: advice under the status line when the sheet stopped because this field is empty
    // or zero: the cylinder diameter. One sentence.
    N_("The cylinder diameter is empty or zero: type the cylinders' outer diameter.");
inline constexpr const char* tuningCoilZero =
    // TRANSLATORS: advice under the status line when the sheet stopped because this field is empty
    // or zero: the tuning coil's diameter. One sentence.
    N_("The coil diameter is empty or zero: type the diameter of the tuning coil's form.");
inline constexpr const char* wireZero =
    // TRANSLATORS: advice under the status line when the sheet stopped because this field is empty
    // or zero: the wire diameter. One sentence.
    N_("The wire diameter is empty or zero: type the diameter of the tuning coil's wire.");
inline constexpr const char* spacingZero =
    // TRANSLATORS: advice under the status line when the sheet stopped because this field is empty
    // or zero: the field captioned "Spacing" (the winding pitch, centre to centre). One sentence.
    N_("The spacing is empty or zero: type the winding pitch, at least the wire diameter.");
inline constexpr const char* phasingZero =
    // TRANSLATORS: advice under the status line when the sheet stopped because this field is empty
    // or zero: the phasing coil's diameter. One sentence.
    N_("The coil diameter is empty or zero: type the diameter of the phasing coil's form.");
inline constexpr const char* sourceZero =
    // TRANSLATORS: advice under the status line when the sheet stopped because this field is empty
    // or zero: the source (matching) coil's diameter. One sentence.
    N_("The coil diameter is empty or zero: type the diameter of the source coil's form.");
} // namespace entry_words

namespace entry_rows {
using namespace entry_words;
using F = Field;
using L = Label;
using S = HelpSource;

inline constexpr std::array<FieldEntry, fieldCount> fieldEntries{{
    {F::nioFaktor, "nioFaktor", 2, 12.85, "",
     // TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
     // caption, unit); lower case, in full: the caption "Length/Diameter".
     N_("length to diameter ratio"),
     // TRANSLATORS: an input named inside "Not physical: %s is negative (...)"; with the article
     // the sentence needs: the length to diameter ratio.
     N_("the length/diameter ratio"),
     // TRANSLATORS: a field's explanation, shown under the sheet while the field has the focus and
     // in the help: the "Length/Diameter" field. One sentence.
     N_("How many times longer each cylinder is than its diameter."), S::chosen,
     // TRANSLATORS: advice under the status line when the sheet stopped because this field is empty
     // or zero: the "Length/Diameter" ratio. One sentence.
     N_("The length to diameter ratio is empty or zero: type how many times longer a cylinder is "
        "than wide.")},
    {F::nioCylDia, "nioCylDia", 2, 50.8, mm, cylinderDiameter, cylinderDiameterNamed,
     cylinderDiameterHelp, S::chosenInTwoUnits, cylinderZero},
    {F::nioCylDiaIn, "nioCylDiaIn", 3, 2, inch, cylinderDiameter, cylinderDiameterNamed,
     cylinderDiameterHelp, S::chosenInTwoUnits, cylinderZero},
    {F::nioFreq, "nioFreq", 3, 7.1,
     // TRANSLATORS: the unit after the frequency field: megahertz. A symbol.
     N_("MHz"),
     // TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name
     // (group, caption, unit); lower case, in full: the caption "Frequency".
     N_("frequency"), N_("the frequency"),
     // TRANSLATORS: a field's explanation, shown under the sheet while the field has the focus and
     // in the help: the frequency field. One sentence.
     N_("The operating frequency the antenna is tuned to."), S::chosen,
     // TRANSLATORS: advice under the status line when the sheet stopped because this field is empty
     // or zero: the frequency. One sentence.
     N_("The frequency is empty or zero: type the operating frequency in MHz.")},
    {F::nioTuneCoilDia, "nioTuneCoilDia", 2, 50.8, mm, coilDiameter, tuningCoilDiameterNamed,
     tuningCoilDiameterHelp, S::chosenInTwoUnits, tuningCoilZero},
    {F::nioTuneCoilDiaIn, "nioTuneCoilDiaIn", 3, 2, inch, coilDiameter, tuningCoilDiameterNamed,
     tuningCoilDiameterHelp, S::chosenInTwoUnits, tuningCoilZero},
    {F::nWireDia, "nWireDia", 1, 1, mm, wireDiameter, wireDiameterNamed, wireDiameterHelp,
     S::chosenInTwoUnits, wireZero},
    {F::nioWireDiaIn, "nioWireDiaIn", 4, 0.0394, inch, wireDiameter, wireDiameterNamed,
     wireDiameterHelp, S::chosenInTwoUnits, wireZero},
    {F::nSpacing, "nSpacing", 1, 2, mm, spacing, spacingNamed, spacingHelp, S::chosenInTwoUnits,
     spacingZero},
    {F::nioSpacingIn, "nioSpacingIn", 4, 0.0787, inch, spacing, spacingNamed, spacingHelp,
     S::chosenInTwoUnits, spacingZero},
    {F::nioPhasingCoilDia, "nioPhasingCoilDia", 2, 50.8, mm, coilDiameter, phasingCoilDiameterNamed,
     phasingCoilDiameterHelp, S::chosenInTwoUnits, phasingZero},
    {F::nioPhasingCoilDiaIn, "nioPhasingCoilDiaIn", 3, 2, inch, coilDiameter,
     phasingCoilDiameterNamed, phasingCoilDiameterHelp, S::chosenInTwoUnits, phasingZero},
    {F::nioSourceCoilC, "nioSourceCoilC", 1, 100,
     // TRANSLATORS: the unit after the "Xc at R=50ohm" field: ohms. A symbol or a short word.
     N_("ohm"),
     // TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name
     // (group, caption, unit); lower case, in full: the caption "Xc at R=50ohm".
     N_("reactance at 50 ohms"),
     // TRANSLATORS: an input named inside "Not physical: %s is negative (...)"; with the article
     // the sentence needs: the reactance typed into "Xc at R=50ohm".
     N_("the source coil's reactance"),
     // TRANSLATORS: a field's explanation, shown under the sheet while the field has the focus and
     // in the help: the "Xc at R=50ohm" field: the reactance measured on the built antenna where
     // its resistance is 50 ohms, and why it is typed without its minus sign.
     N_("The reactance the analyser reads where the antenna shows a resistance of 50 ohms, "
        "typed without its minus sign: the antenna is capacitive there, so the analyser shows it "
        "negative (type 100 for a reading of -100 ohms), and the source coil is the inductance "
        "that cancels it."),
     S::measured,
     // TRANSLATORS: advice under the status line when the sheet stopped because this field is empty
     // or zero: the "Xc at R=50ohm" field. One sentence.
     N_("The reactance is empty or zero: type the reactance measured where the antenna shows 50 "
        "ohms.")},
    {F::nioSourceCoilDia, "nioSourceCoilDia", 2, 50.8, mm, coilDiameter, sourceCoilDiameterNamed,
     sourceCoilDiameterHelp, S::chosenInTwoUnits, sourceZero},
    {F::nioSourceCoilDiaIn, "nioSourceCoilDiaIn", 3, 2, inch, coilDiameter, sourceCoilDiameterNamed,
     sourceCoilDiameterHelp, S::chosenInTwoUnits, sourceZero},
    {F::nioMeasBW, "nioMeasBW", 3, 50,
     // TRANSLATORS: the unit after a bandwidth: kilohertz. A symbol.
     N_("kHz"),
     // TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name
     // (group, caption, unit); lower case, in full: the caption "Measured Band Width".
     N_("measured bandwidth"),
     // TRANSLATORS: an input named inside "Not physical: %s is negative (...)"; with the article
     // the sentence needs: the measured 2:1 SWR bandwidth.
     N_("the measured bandwidth"),
     // TRANSLATORS: a field's explanation, shown under the sheet while the field has the focus and
     // in the help: the measured bandwidth field, in kHz. One sentence.
     N_("The bandwidth between the 2:1 SWR points of the finished antenna; the radiation "
        "resistance and the efficiency follow from it."),
     S::measured,
     // TRANSLATORS: advice under the status line when the sheet stopped because this field is empty
     // or zero: the measured bandwidth, in kHz. One sentence.
     N_("The measured bandwidth is empty or zero: type the 2:1 SWR bandwidth of the finished "
        "antenna in kHz.")},
}};

inline constexpr std::array<LabelEntry, labelCount> labelEntries{{
    {L::nlblCylLen, "nlblCylLen", 1, mm, cylinderLength, {bitsOf(F::nioFaktor, F::nioCylDia), 0}},
    {L::nlblCylLenIn, "nlblCylLenIn", 2, inch, cylinderLength, {0, bitsOf(L::nlblCylLen)}},
    {L::nlblSelfCap,
     "nlblSelfCap",
     1,
     // TRANSLATORS: the unit after the cylinder capacitance: picofarads. The window writes "pF d"
     // (the "d" means nothing to the reader): write the symbol for picofarads alone.
     N_("pF d"),
     // TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
     // caption, unit); lower case, in full: the caption "Cylinder C".
     N_("cylinder capacitance"),
     {bitsOf(F::nioFaktor, F::nioCylDia), 0}},
    {L::nlblXc,
     "nlblXc",
     1,
     ohms,
     // TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
     // caption, unit); lower case, in full: the caption "Xc" (of the cylinders).
     N_("reactance"),
     {bitsOf(F::nioFreq), bitsOf(L::nlblSelfCap)}},
    {L::nTurnsPerCm,
     "nTurnsPerCm",
     1,
     "",
     // TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
     // caption, unit); lower case, in full: the caption "Turns per cm".
     N_("turns per cm"),
     {bitsOf(F::nSpacing), 0}},
    {L::nTurnsPerIn,
     "nTurnsPerIn",
     1,
     "",
     // TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
     // caption, unit); lower case, in full: the caption "Turns per inch".
     N_("turns per inch"),
     {bitsOf(F::nioSpacingIn), 0}},
    {L::nEstBW,
     "nEstBW",
     1,
     N_("kHz"),
     // TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
     // caption, unit); lower case, in full: the caption "Estimated Band Width".
     N_("estimated bandwidth"),
     {bitsOf(F::nioFreq), bitsOf(L::nlblSelfCap)}},
    {L::nEstQ,
     "nEstQ",
     1,
     "",
     // TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
     // caption, unit); lower case, in full: the caption "Estimated Q".
     N_("estimated Q"),
     {bitsOf(F::nioFreq), bitsOf(L::nEstBW)}},
    // Ct = Cs + Cw + Cc, and Cw takes the wire's diameter
    {L::nTotC,
     "nTotC",
     1,
     picofarads,
     // TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
     // caption, unit); lower case, in full: the caption "Total C".
     N_("total capacitance"),
     {bitsOf(F::nioFaktor, F::nioCylDia, F::nWireDia), 0}},
    {L::nCylC,
     "nCylC",
     1,
     picofarads,
     // TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
     // caption, unit); lower case, in full: the caption "Cylinder wire C".
     N_("cylinder wire capacitance"),
     {bitsOf(F::nioFaktor, F::nioCylDia, F::nWireDia), 0}},
    {L::nEstC,
     "nEstC",
     1,
     picofarads,
     // TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
     // caption, unit); lower case, in full: the caption "Estimated coil C".
     N_("estimated coil capacitance"),
     {bitsOf(F::nioFaktor, F::nioCylDia), 0}},
    {L::nlblCoilL,
     "nlblCoilL",
     1,
     microhenries,
     // TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
     // caption, unit); lower case, in full: the caption "Tuning coil" (the tuning coil's
     // inductance).
     N_("inductance"),
     {bitsOf(F::nioFreq), bitsOf(L::nTotC)}},
    {L::nTurns,
     "nTurns",
     0,
     "",
     // TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
     // caption, unit); lower case, in full: the caption "Number of turns".
     N_("number of turns"),
     {bitsOf(F::nSpacing, F::nioTuneCoilDia), bitsOf(L::nlblCoilL)}},
    {L::nCoilLength, "nCoilLength", 1, mm, coilLength, {bitsOf(F::nSpacing), bitsOf(L::nTurns)}},
    {L::nCoilLengthIn, "nCoilLengthIn", 1, inch, coilLength, {0, bitsOf(L::nCoilLength)}},
    {L::nWireLength,
     "nWireLength",
     1,
     mm,
     wireLength,
     {bitsOf(F::nioTuneCoilDia), bitsOf(L::nTurns)}},
    {L::nWireLengthIn, "nWireLengthIn", 1, inch, wireLength, {0, bitsOf(L::nWireLength)}},
    {L::nWireLenPhasingCoil, "nWireLenPhasingCoil", 1, mm, wireLength, {bitsOf(F::nioFreq), 0}},
    {L::nWireLenPhasingCoilIn,
     "nWireLenPhasingCoilIn",
     1,
     inch,
     wireLength,
     {0, bitsOf(L::nWireLenPhasingCoil)}},
    {L::nPhasingCoilTurns,
     "nPhasingCoilTurns",
     1,
     "",
     // TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
     // caption, unit); lower case, in full: the caption "Phasing coil turns".
     N_("phasing coil turns"),
     {bitsOf(F::nioPhasingCoilDia), bitsOf(L::nWireLenPhasingCoil)}},
    {L::nSourceCoilTurns,
     "nSourceCoilTurns",
     1,
     "",
     // TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
     // caption, unit); lower case, in full: the caption "Coil turns".
     N_("coil turns"),
     {bitsOf(F::nWireDia, F::nioSourceCoilDia), bitsOf(L::nSourceCoilL)}},
    {L::nSourceCoilLen,
     "nSourceCoilLen",
     1,
     mm,
     wireLength,
     {bitsOf(F::nioSourceCoilDia), bitsOf(L::nSourceCoilTurns)}},
    {L::nSourceCoilLenIn, "nSourceCoilLenIn", 1, inch, wireLength, {0, bitsOf(L::nSourceCoilLen)}},
    {L::nSourceCoilL,
     "nSourceCoilL",
     1,
     microhenries,
     // TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
     // caption, unit); lower case, in full: the caption "Required L".
     N_("required inductance"),
     {bitsOf(F::nioSourceCoilC, F::nioFreq), 0}},
    {L::nRFRes,
     "nRFRes",
     1,
     ohms,
     // TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
     // caption, unit); lower case, in full: the caption "RF resistance in coil".
     N_("RF resistance in the coil"),
     {bitsOf(F::nioFreq, F::nioWireDiaIn), bitsOf(L::nWireLengthIn)}},
    {L::nRR,
     "nRR",
     1,
     ohms,
     // TRANSLATORS: how a screen reader says a caption of the sheet, inside its spoken name (group,
     // caption, unit); lower case, in full: the caption "Radiation resistance".
     N_("radiation resistance"),
     {bitsOf(F::nioMeasBW, F::nioFreq), bitsOf(L::nlblXc)}},
    {L::nCalcEffPerCent,
     "nCalcEffPerCent",
     1,
     // TRANSLATORS: the unit after the efficiency: per cent. The sign.
     N_("%"),
     efficiency,
     {0, bitsOf(L::nRR, L::nRFRes)}},
    {L::nCalcEffdB,
     "nCalcEffdB",
     1,
     // TRANSLATORS: the unit after the efficiency in decibels. The symbol.
     N_("dB"),
     efficiency,
     {0, bitsOf(L::nCalcEffPerCent)}},
}};
} // namespace entry_rows

using entry_rows::fieldEntries;
using entry_rows::labelEntries;

constexpr const FieldEntry& entry(Field f) {
    return fieldEntries[static_cast<int>(f)];
}
constexpr const LabelEntry& entry(Label l) {
    return labelEntries[static_cast<int>(l)];
}

std::optional<Field> fieldByName(std::string_view name);
std::optional<Label> labelByName(std::string_view name);

// The results formed from `fields` and `labels`, directly or through other
// results: the closure of the table's formed-from.
constexpr std::uint32_t resultsFormedFrom(FormedFrom inputs) {
    std::uint32_t reached = 0;
    // A result may be formed from one listed after it: repeat until no
    // result is added.
    for (bool grew = true; grew;) {
        grew = false;
        for (const LabelEntry& e : labelEntries) {
            const bool formed = (e.from.fields & inputs.fields) != 0 ||
                                (e.from.labels & (inputs.labels | reached)) != 0;
            if (formed && !(reached & bitOf(e.label))) {
                reached |= bitOf(e.label);
                grew = true;
            }
        }
    }
    return reached;
}

} // namespace dorvane
