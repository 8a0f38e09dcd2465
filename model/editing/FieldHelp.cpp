/*
 * Maps each input field to the parts of its help through a constant table and joins those parts
 * into the English help sentence. fieldHelp finds a field's row, sourceWords turns the row's
 * source into a sentence, and fieldHelpText joins the explanation, the source sentence and a unit
 * sentence built from unitPattern, or noUnitWords when the unit is empty.
 */
#include "model/editing/FieldHelp.h"

#include <algorithm>
#include <string>

namespace dorvane {
namespace {

// One row of the table: the field and the three parts of its help.
struct Entry {
    Field field;
    FieldHelp help;
};

using S = HelpSource;

// The mm and inch fields of one length share their explanation.
constexpr const char* cylinderDiameter = "The outer diameter of each of the two cylinders.";
constexpr const char* tuningCoilDiameter = "The diameter of the tuning coil's form.";
constexpr const char* wireDiameter =
    "The diameter of the tuning coil's wire; it must not exceed the spacing.";
constexpr const char* spacing =
    "The tuning coil's winding pitch, from the centre of one turn to the next.";
constexpr const char* phasingCoilDiameter = "The diameter of the phasing coil's form.";
constexpr const char* sourceCoilDiameter = "The diameter of the source coil's form.";

// Each length has two rows, mm and inch, that point to one shared explanation and differ only in
// the unit caption; the ratio's unit is empty.
constexpr Entry entries[] = {
    {Field::nioFaktor,
     {"How many times longer each cylinder is than its diameter.", S::chosen, ""}},
    {Field::nioCylDia, {cylinderDiameter, S::chosenInTwoUnits, "mm"}},
    {Field::nioCylDiaIn, {cylinderDiameter, S::chosenInTwoUnits, "inch"}},
    {Field::nioFreq, {"The operating frequency the antenna is tuned to.", S::chosen, "MHz"}},
    {Field::nioTuneCoilDia, {tuningCoilDiameter, S::chosenInTwoUnits, "mm"}},
    {Field::nioTuneCoilDiaIn, {tuningCoilDiameter, S::chosenInTwoUnits, "inch"}},
    {Field::nWireDia, {wireDiameter, S::chosenInTwoUnits, "mm"}},
    {Field::nioWireDiaIn, {wireDiameter, S::chosenInTwoUnits, "inch"}},
    {Field::nSpacing, {spacing, S::chosenInTwoUnits, "mm"}},
    {Field::nioSpacingIn, {spacing, S::chosenInTwoUnits, "inch"}},
    {Field::nioPhasingCoilDia, {phasingCoilDiameter, S::chosenInTwoUnits, "mm"}},
    {Field::nioPhasingCoilDiaIn, {phasingCoilDiameter, S::chosenInTwoUnits, "inch"}},
    {Field::nioSourceCoilC,
     {"The reactance the analyser reads where the antenna shows a resistance of 50 ohms; the "
      "source coil is calculated from it.",
      S::measured, "ohm"}},
    {Field::nioSourceCoilDia, {sourceCoilDiameter, S::chosenInTwoUnits, "mm"}},
    {Field::nioSourceCoilDiaIn, {sourceCoilDiameter, S::chosenInTwoUnits, "inch"}},
    {Field::nioMeasBW,
     {"The bandwidth between the 2:1 SWR points of the finished antenna; the radiation "
      "resistance and the efficiency follow from it.",
      S::measured, "kHz"}},
};
// The row count must equal fieldCount, so adding a field without a row, or a row without a field,
// fails to compile.
static_assert(std::size(entries) == fieldCount, "an explanation for every field");

} // namespace

// A linear search over the table that returns the help of the first row whose field matches.
FieldHelp fieldHelp(Field field) {
    return std::find_if(std::begin(entries), std::end(entries),
                        [&](const Entry& e) { return e.field == field; })
        ->help;
}

std::string_view sourceWords(HelpSource source) {
    switch (source) {
    case HelpSource::chosen:
        return "Chosen by you.";
    case HelpSource::chosenInTwoUnits:
        return "Chosen by you, in this unit or the other: the twin field follows.";
    case HelpSource::measured:
        return "Measured on the finished antenna with an antenna analyser.";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

// For nioFreq the result is "The operating frequency the antenna is tuned to. Chosen by you. Unit:
// MHz."; for nioFaktor it ends "No unit: a ratio." instead.
std::string fieldHelpText(Field field) {
    const FieldHelp help = fieldHelp(field);
    std::string text(help.what);
    (text += ' ') += sourceWords(help.source);
    text += ' ';
    if (help.unit.empty())
        return text += noUnitWords;
    const std::string_view pattern(unitPattern);
    // The pattern is split at its placeholder: "Unit: " before it and "." after, with the unit
    // caption between them.
    const auto at = pattern.find("%s");
    return ((text += pattern.substr(0, at)) += help.unit) += pattern.substr(at + 2);
}

} // namespace dorvane
