// The names, decimals and defaults of the sixteen input fields and
// twenty-eight result labels, in the order the design sheet lists them.
#pragma once

#include <array>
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

struct FieldEntry {
    Field field;
    std::string_view name;
    int decimals;
    double defaultValue;
};

struct LabelEntry {
    Label label;
    std::string_view name;
    int decimals;
};

inline constexpr std::array<FieldEntry, fieldCount> fieldEntries{{
    {Field::nioFaktor, "nioFaktor", 2, 12.85},
    {Field::nioCylDia, "nioCylDia", 2, 50.8},
    {Field::nioCylDiaIn, "nioCylDiaIn", 3, 2},
    {Field::nioFreq, "nioFreq", 3, 7.1},
    {Field::nioTuneCoilDia, "nioTuneCoilDia", 2, 50.8},
    {Field::nioTuneCoilDiaIn, "nioTuneCoilDiaIn", 3, 2},
    {Field::nWireDia, "nWireDia", 1, 1},
    {Field::nioWireDiaIn, "nioWireDiaIn", 4, 0.0394},
    {Field::nSpacing, "nSpacing", 1, 2},
    {Field::nioSpacingIn, "nioSpacingIn", 4, 0.0787},
    {Field::nioPhasingCoilDia, "nioPhasingCoilDia", 2, 50.8},
    {Field::nioPhasingCoilDiaIn, "nioPhasingCoilDiaIn", 3, 2},
    {Field::nioSourceCoilC, "nioSourceCoilC", 1, 100},
    {Field::nioSourceCoilDia, "nioSourceCoilDia", 2, 50.8},
    {Field::nioSourceCoilDiaIn, "nioSourceCoilDiaIn", 3, 2},
    {Field::nioMeasBW, "nioMeasBW", 3, 50},
}};

inline constexpr std::array<LabelEntry, labelCount> labelEntries{{
    {Label::nlblCylLen, "nlblCylLen", 1},
    {Label::nlblCylLenIn, "nlblCylLenIn", 2},
    {Label::nlblSelfCap, "nlblSelfCap", 1},
    {Label::nlblXc, "nlblXc", 1},
    {Label::nTurnsPerCm, "nTurnsPerCm", 1},
    {Label::nTurnsPerIn, "nTurnsPerIn", 1},
    {Label::nEstBW, "nEstBW", 1},
    {Label::nEstQ, "nEstQ", 1},
    {Label::nTotC, "nTotC", 1},
    {Label::nCylC, "nCylC", 1},
    {Label::nEstC, "nEstC", 1},
    {Label::nlblCoilL, "nlblCoilL", 1},
    {Label::nTurns, "nTurns", 0},
    {Label::nCoilLength, "nCoilLength", 1},
    {Label::nCoilLengthIn, "nCoilLengthIn", 1},
    {Label::nWireLength, "nWireLength", 1},
    {Label::nWireLengthIn, "nWireLengthIn", 1},
    {Label::nWireLenPhasingCoil, "nWireLenPhasingCoil", 1},
    {Label::nWireLenPhasingCoilIn, "nWireLenPhasingCoilIn", 1},
    {Label::nPhasingCoilTurns, "nPhasingCoilTurns", 1},
    {Label::nSourceCoilTurns, "nSourceCoilTurns", 1},
    {Label::nSourceCoilLen, "nSourceCoilLen", 1},
    {Label::nSourceCoilLenIn, "nSourceCoilLenIn", 1},
    {Label::nSourceCoilL, "nSourceCoilL", 1},
    {Label::nRFRes, "nRFRes", 1},
    {Label::nRR, "nRR", 1},
    {Label::nCalcEffPerCent, "nCalcEffPerCent", 1},
    {Label::nCalcEffdB, "nCalcEffdB", 1},
}};

constexpr const FieldEntry& entry(Field f) {
    return fieldEntries[static_cast<int>(f)];
}
constexpr const LabelEntry& entry(Label l) {
    return labelEntries[static_cast<int>(l)];
}

std::optional<Field> fieldByName(std::string_view name);
std::optional<Label> labelByName(std::string_view name);

} // namespace dorvane
