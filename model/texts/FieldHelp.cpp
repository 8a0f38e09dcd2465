#include "model/texts/FieldHelp.h"

#include "model/texts/Marks.h"
#include "model/texts/PageTexts.h"

#include <string>

namespace dorvane {

std::string_view sourceWords(HelpSource source) {
    switch (source) {
    case HelpSource::chosen:
        // TRANSLATORS: a field's explanation, shown under the sheet while the field has the focus
        // and in the help: the second sentence for a value the builder picks (not measured). Short.
        return N_("Chosen by you.");
    case HelpSource::chosenInTwoUnits:
        // TRANSLATORS: a field's explanation, shown under the sheet while the field has the focus
        // and in the help: the second sentence for a length shown in mm and in inches: either may
        // be typed, the other is recalculated. One sentence.
        return N_("Chosen by you, in this unit or the other; the field in the other unit is "
                  "updated to match.");
    case HelpSource::measured:
        // TRANSLATORS: a field's explanation, shown under the sheet while the field has the focus
        // and in the help: the second sentence for a value measured on the built antenna. One
        // sentence.
        return N_("Measured on the finished antenna with an antenna analyser.");
    }
    return "";
}

Message fieldHelpText(Field field) {
    const FieldEntry& e = entry(field);
    const std::string_view unit = e.unit;
    Message unitSentence = unit.empty()
                               // TRANSLATORS: a field's explanation, shown under the sheet while
                               // the field has the focus and in the help: the last sentence for the
                               // length to diameter ratio, which has no unit. Short.
                               ? Message(N_("No unit: a ratio."))
                               // TRANSLATORS: a field's explanation, shown under the sheet while
                               // the field has the focus and in the help: the last sentence: %s is
                               // the field's unit as the sheet writes it ("mm", "inch", "MHz").
                               // Short.
                               : Message(N_("Unit: %s.")).message(Message(std::string(unit)));
    return sentences(Message(e.help), sentences(Message(std::string(sourceWords(e.source))),
                                                std::move(unitSentence)));
}

} // namespace dorvane
