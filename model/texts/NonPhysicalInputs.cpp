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
        // TRANSLATORS: an input, its figure and its unit.
        Message item = Message(N_("%1$s is negative (%2$s %3$s)"))
                           .message(Message(entry(named[k]).named))
                           .number(sheet_.text(named[k]))
                           .message(Message(entry(named[k]).unit));
        if (!list)
            list = std::move(item);
        else if (k + 1 == named.size())
            // TRANSLATORS: the last of several inputs named.
            list = Message(NC_("list", "%1$s and %2$s"))
                       .message(std::move(*list))
                       .message(std::move(item));
        else
            // TRANSLATORS: inputs named one after the other.
            list = Message(NC_("list", "%1$s, %2$s"))
                       .message(std::move(*list))
                       .message(std::move(item));
    }
    return Message(named.size() == 1
                       ? N_("Not physical: %s; the results marked are formed from it.")
                       : N_("Not physical: %s; the results marked are formed from them."))
        .message(std::move(*list));
}

} // namespace dorvane
