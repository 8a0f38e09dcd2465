// A short explanation of each input field for the page's help: what the
// field is, where its value comes from, and its unit. Each part is a text of
// its own, so a catalog translates it once for every field that shares it.
#pragma once

#include "model/sheet/SheetEntries.h"

#include <string_view>

namespace dorvane {

// Where a field's value comes from.
enum class HelpSource { chosen, chosenInTwoUnits, measured };

struct FieldHelp {
    std::string_view what;
    HelpSource source;
    std::string_view unit; // the unit's caption, empty for a ratio
};

FieldHelp fieldHelp(Field field);

// The sentence a source is said in.
std::string_view sourceWords(HelpSource source);

// The unit sentence with the unit for its placeholder; a ratio has its own.
inline constexpr const char* unitPattern = "Unit: %s.";
inline constexpr const char* noUnitWords = "No unit: a ratio.";

// The three parts joined as the page shows them in English.
std::string fieldHelpText(Field field);

} // namespace dorvane
