/*
 * Finds fields and labels by their sheet names through a linear search of the entry tables.
 */
#include "model/sheet/SheetEntries.h"

namespace dorvane {

std::optional<Field> fieldByName(std::string_view name) {
    for (const auto& e : fieldEntries)
        if (e.name == name)
            return e.field;
    // An unknown name gives nullopt.
    return std::nullopt;
}

std::optional<Label> labelByName(std::string_view name) {
    for (const auto& e : labelEntries)
        if (e.name == name)
            return e.label;
    return std::nullopt;
}

} // namespace dorvane
