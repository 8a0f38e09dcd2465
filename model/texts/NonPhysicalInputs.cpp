#include "model/texts/NonPhysicalInputs.h"

#include "model/sheet/DesignSheet.h"
#include "model/texts/Marks.h"

namespace dorvane {

bool NonPhysicalInputs::mustNotBeNegative(Field field) {
    // The source coil's reactance is a measured figure whose sign the
    // calculation takes as given; every other input is a size.
    return field != Field::nioSourceCoilC;
}

std::uint32_t NonPhysicalInputs::resultsFormedFrom(Field field) {
    return dorvane::resultsFormedFrom({bitOf(field), 0});
}

NonPhysicalInputs::NonPhysicalInputs(const DesignSheet& sheet) : sheet_(sheet) {
    for (const auto& e : fieldEntries)
        if (mustNotBeNegative(e.field) && sheet.value(e.field) < 0) {
            fields_.push_back(e.field);
            fieldBits_ |= bitOf(e.field);
            reached_ |= resultsFormedFrom(e.field);
        }
}

std::optional<Message> NonPhysicalInputs::note() const {
    std::vector<Field> named;
    for (Field f : fields_) {
        bool shared = false;
        for (Field n : named)
            shared = shared || std::string_view(entry(n).named) == entry(f).named;
        if (!shared)
            named.push_back(f);
    }
    if (named.empty())
        return std::nullopt;
    std::optional<Message> list;
    for (std::size_t k = 0; k < named.size(); ++k) {
        // TRANSLATORS: inside "Not physical: %s": %1$s an input named with its article ("the
        // cylinder diameter"), %2$s its figure, %3$s its unit.
        Message item = Message(N_("%1$s is negative (%2$s %3$s)"))
                           .message(Message(entry(named[k]).named))
                           .number(sheet_.text(named[k]))
                           .message(Message(entry(named[k]).unit));
        if (!list)
            list = std::move(item);
        else if (k + 1 == named.size())
            // TRANSLATORS: inside "Not physical: %s": the inputs named so far, then the last one.
            list = Message(NC_("list", "%1$s and %2$s"))
                       .message(std::move(*list))
                       .message(std::move(item));
        else
            // TRANSLATORS: inside "Not physical: %s": the inputs named one after the other (each
            // may end in a figure in brackets).
            list = Message(NC_("list", "%1$s, %2$s"))
                       .message(std::move(*list))
                       .message(std::move(item));
    }
    return Message(named.size() == 1
                       // TRANSLATORS: a note under the sheet: %s is one input no real antenna can
                       // have (e.g. "the cylinder diameter is negative (-50.8 mm)"); the results
                       // calculated from it are marked. One sentence.
                       ? N_("Not physical: %s; the results marked are formed from it.")
                       // TRANSLATORS: a note under the sheet: %s lists two or more inputs no real
                       // antenna can have; the results calculated from them are marked. One
                       // sentence.
                       : N_("Not physical: %s; the results marked are formed from them."))
        .message(std::move(*list));
}

} // namespace dorvane
