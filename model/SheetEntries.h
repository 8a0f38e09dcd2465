// The names, units, decimals and defaults of the sixteen input fields and
// twenty-eight result labels, in the order the design sheet lists them.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace dorvane {

// The enumerator's value indexes fieldEntries and FieldCoupling's handler table, so both must
// follow this order.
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

// Listed in the order the calculation writes them: CalcClick up to nRFRes, then the efficiency
// steps for the last three. The start-up fuzz test relies on this order when it checks that
// written labels form a prefix.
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

// Both arrays are sized by these counts; an entry left out would be value-initialised as the first
// enumerator with empty names rather than rejected.
inline constexpr int fieldCount = 16;
inline constexpr int labelCount = 28;

// decimals sets how many places the field's text keeps, so every value written to the field is
// rounded to that many.
struct FieldEntry {
    Field field;
    std::string_view name;
    std::string_view unit;
    int decimals;
    double defaultValue;
};

// Label values stay full doubles; decimals governs only their text.
struct LabelEntry {
    Label label;
    std::string_view name;
    std::string_view unit;
    int decimals;
};

// Each entry must sit at its enumerator's index, since entry() indexes by that value. The inch
// defaults are the mm ones converted and rounded: 50.8 mm is 2 inch, 1 mm is 0.0394 at four
// decimals.
inline constexpr std::array<FieldEntry, fieldCount> fieldEntries{{
    {Field::nioFaktor, "nioFaktor", "", 2, 12.85},
    {Field::nioCylDia, "nioCylDia", "mm", 2, 50.8},
    {Field::nioCylDiaIn, "nioCylDiaIn", "inch", 3, 2},
    {Field::nioFreq, "nioFreq", "MHz", 3, 7.1},
    {Field::nioTuneCoilDia, "nioTuneCoilDia", "mm", 2, 50.8},
    {Field::nioTuneCoilDiaIn, "nioTuneCoilDiaIn", "inch", 3, 2},
    {Field::nWireDia, "nWireDia", "mm", 1, 1},
    {Field::nioWireDiaIn, "nioWireDiaIn", "inch", 4, 0.0394},
    {Field::nSpacing, "nSpacing", "mm", 1, 2},
    {Field::nioSpacingIn, "nioSpacingIn", "inch", 4, 0.0787},
    {Field::nioPhasingCoilDia, "nioPhasingCoilDia", "mm", 2, 50.8},
    {Field::nioPhasingCoilDiaIn, "nioPhasingCoilDiaIn", "inch", 3, 2},
    {Field::nioSourceCoilC, "nioSourceCoilC", "ohm", 1, 100},
    {Field::nioSourceCoilDia, "nioSourceCoilDia", "mm", 2, 50.8},
    {Field::nioSourceCoilDiaIn, "nioSourceCoilDiaIn", "inch", 3, 2},
    {Field::nioMeasBW, "nioMeasBW", "kHz", 3, 50},
}};

inline constexpr std::array<LabelEntry, labelCount> labelEntries{{
    {Label::nlblCylLen, "nlblCylLen", "mm", 1},
    {Label::nlblCylLenIn, "nlblCylLenIn", "inch", 2},
    {Label::nlblSelfCap, "nlblSelfCap", "pF", 1},
    {Label::nlblXc, "nlblXc", "ohm", 1},
    {Label::nTurnsPerCm, "nTurnsPerCm", "1/cm", 1},
    {Label::nTurnsPerIn, "nTurnsPerIn", "1/inch", 1},
    {Label::nEstBW, "nEstBW", "kHz", 1},
    {Label::nEstQ, "nEstQ", "", 1},
    {Label::nTotC, "nTotC", "pF", 1},
    {Label::nCylC, "nCylC", "pF", 1},
    {Label::nEstC, "nEstC", "pF", 1},
    {Label::nlblCoilL, "nlblCoilL", "uH", 1},
    {Label::nTurns, "nTurns", "", 0},
    {Label::nCoilLength, "nCoilLength", "mm", 1},
    {Label::nCoilLengthIn, "nCoilLengthIn", "inch", 1},
    {Label::nWireLength, "nWireLength", "mm", 1},
    {Label::nWireLengthIn, "nWireLengthIn", "inch", 1},
    {Label::nWireLenPhasingCoil, "nWireLenPhasingCoil", "mm", 1},
    {Label::nWireLenPhasingCoilIn, "nWireLenPhasingCoilIn", "inch", 1},
    {Label::nPhasingCoilTurns, "nPhasingCoilTurns", "", 1},
    {Label::nSourceCoilTurns, "nSourceCoilTurns", "", 1},
    {Label::nSourceCoilLen, "nSourceCoilLen", "mm", 1},
    {Label::nSourceCoilLenIn, "nSourceCoilLenIn", "inch", 1},
    {Label::nSourceCoilL, "nSourceCoilL", "uH", 1},
    {Label::nRFRes, "nRFRes", "ohm", 1},
    {Label::nRR, "nRR", "ohm", 1},
    {Label::nCalcEffPerCent, "nCalcEffPerCent", "%", 1},
    {Label::nCalcEffdB, "nCalcEffdB", "dB", 1},
}};

// No range check: the argument must be a declared enumerator.
constexpr const FieldEntry& entry(Field f) {
    return fieldEntries[static_cast<int>(f)];
}
constexpr const LabelEntry& entry(Label l) {
    return labelEntries[static_cast<int>(l)];
}

// Looks up by the name string, which is spelled as the enumerator.
std::optional<Field> fieldByName(std::string_view name);
std::optional<Label> labelByName(std::string_view name);

} // namespace dorvane
