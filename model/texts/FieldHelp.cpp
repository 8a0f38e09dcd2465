/*
 * Keeps one row of help per input field and builds that field's help text from it. fieldHelp finds
 * the row. fieldHelpText then adds a sentence for where the value comes from and a sentence for
 * the unit the window shows to the field's right. It joins the three as nested messages, so each
 * part reaches a front end as a text of its own.
 */
#include "model/texts/FieldHelp.h"

#include "model/sheet/WindowLayout.h"
#include "model/texts/Marks.h"
#include "model/texts/PageTexts.h"

#include <algorithm>
#include <string>

namespace dorvane {
namespace {

// One row of the table: the field and its help. Rows are found by a linear search on the field.
struct Entry {
    Field field;
    FieldHelp help;
};

using S = HelpSource;

// The mm and inch fields of one length share their explanation.
constexpr const char* cylinderDiameter = N_("The outer diameter of each of the two cylinders.");
constexpr const char* tuningCoilDiameter = N_("The diameter of the tuning coil's form.");
constexpr const char* wireDiameter =
    N_("The diameter of the tuning coil's wire; it must not exceed the spacing.");
constexpr const char* spacing =
    N_("The tuning coil's winding pitch, from the centre of one turn to the next.");
constexpr const char* phasingCoilDiameter = N_("The diameter of the phasing coil's form.");
constexpr const char* sourceCoilDiameter = N_("The diameter of the source coil's form.");

// Each field needs exactly one row. fieldHelp takes the first match, so a second row for a field
// would never be read.
constexpr Entry entries[] = {
    {Field::nioFaktor,
     {N_("How many times longer each cylinder is than its diameter."), S::chosen}},
    {Field::nioCylDia, {cylinderDiameter, S::chosenInTwoUnits}},
    {Field::nioCylDiaIn, {cylinderDiameter, S::chosenInTwoUnits}},
    {Field::nioFreq, {N_("The operating frequency the antenna is tuned to."), S::chosen}},
    {Field::nioTuneCoilDia, {tuningCoilDiameter, S::chosenInTwoUnits}},
    {Field::nioTuneCoilDiaIn, {tuningCoilDiameter, S::chosenInTwoUnits}},
    {Field::nWireDia, {wireDiameter, S::chosenInTwoUnits}},
    {Field::nioWireDiaIn, {wireDiameter, S::chosenInTwoUnits}},
    {Field::nSpacing, {spacing, S::chosenInTwoUnits}},
    {Field::nioSpacingIn, {spacing, S::chosenInTwoUnits}},
    {Field::nioPhasingCoilDia, {phasingCoilDiameter, S::chosenInTwoUnits}},
    {Field::nioPhasingCoilDiaIn, {phasingCoilDiameter, S::chosenInTwoUnits}},
    {Field::nioSourceCoilC,
     // TRANSLATORS: the explanation of the field "Xc at R=50ohm", shown under the status line while
     // it has the focus; why it takes the reactance without its minus sign.
     {N_("The reactance the analyser reads where the antenna shows a resistance of 50 ohms, "
         "typed without its minus sign: the antenna is capacitive there, so the analyser shows it "
         "negative (type 100 for a reading of -100 ohms), and the source coil is the inductance "
         "that cancels it."),
      S::measured}},
    {Field::nioSourceCoilDia, {sourceCoilDiameter, S::chosenInTwoUnits}},
    {Field::nioSourceCoilDiaIn, {sourceCoilDiameter, S::chosenInTwoUnits}},
    {Field::nioMeasBW,
     {N_("The bandwidth between the 2:1 SWR points of the finished antenna; the radiation "
         "resistance and the efficiency follow from it."),
      S::measured}},
};
// Checks only how many rows there are against fieldCount, not which fields they name.
static_assert(std::size(entries) == fieldCount, "an explanation for every field");

} // namespace

// Searches the table from the start and reads the help of the row found without checking it. Every
// field passed in must therefore have a row in entries.
FieldHelp fieldHelp(Field field) {
    return std::find_if(std::begin(entries), std::end(entries),
                        [&](const Entry& e) { return e.field == field; })
        ->help;
}

// Returns the English words as they are marked for the catalogs; a front end translates them when
// it words the message.
std::string_view sourceWords(HelpSource source) {
    switch (source) {
    case HelpSource::chosen:
        return N_("Chosen by you.");
    case HelpSource::chosenInTwoUnits:
        return N_("Chosen by you, in this unit or the other: the twin field follows.");
    case HelpSource::measured:
        return N_("Measured on the finished antenna with an antenna analyser.");
    }
    // Reached only by a value outside the three enumerators, such as one made by a cast, because
    // the switch returns for each of the three.
    return "";
}

// Example: for a field whose right text is "mm", the English wording is the field's explanation,
// then its source sentence, then "Unit: mm.", with single spaces between them.
Message fieldHelpText(Field field) {
    const FieldHelp help = fieldHelp(field);
    // The unit is the caption the window shows right of the field, not the entry's unit, so the
    // help names the same text the reader sees. An empty caption is taken to mean a ratio.
    const std::string_view unit = layoutOf(field).rightText;
    Message unitSentence = unit.empty()
                               ? Message(N_("No unit: a ratio."))
                               : Message(N_("Unit: %s.")).message(Message(std::string(unit)));
    // The last two sentences are nested inside one sentences message, so the pattern "%1$s %2$s"
    // only ever joins two parts.
    return sentences(
        Message(std::string(help.what)),
        sentences(Message(std::string(sourceWords(help.source))), std::move(unitSentence)));
}

} // namespace dorvane
