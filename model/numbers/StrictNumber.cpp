/*
 * A lone sign, or text that does not fit the entry pattern, gives none; the rest reads as a field
 * reads it.
 */
#include "model/numbers/StrictNumber.h"

#include "model/numbers/TextRules.h"

namespace dorvane {

std::optional<double> readStrictNumber(std::string_view text) {
    if (!isEntryText(text) || text.find_first_of("0123456789") == std::string_view::npos)
        return std::nullopt;
    return readValue(text);
}

} // namespace dorvane
