#include "model/texts/FieldHelp.h"

#include "model/texts/Marks.h"
#include "model/texts/PageTexts.h"

#include <string>

namespace dorvane {

std::string_view sourceWords(HelpSource source) {
    switch (source) {
    case HelpSource::chosen:
        return N_("Chosen by you.");
    case HelpSource::chosenInTwoUnits:
        return N_("Chosen by you, in this unit or the other: the twin field follows.");
    case HelpSource::measured:
        return N_("Measured on the finished antenna with an antenna analyser.");
    }
    return "";
}

Message fieldHelpText(Field field) {
    const FieldEntry& e = entry(field);
    const std::string_view unit = e.unit;
    Message unitSentence = unit.empty()
                               ? Message(N_("No unit: a ratio."))
                               : Message(N_("Unit: %s.")).message(Message(std::string(unit)));
    return sentences(Message(e.help), sentences(Message(std::string(sourceWords(e.source))),
                                                std::move(unitSentence)));
}

} // namespace dorvane
