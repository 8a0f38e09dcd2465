// A short explanation of each input field for the page's help: what the
// field is, where its value comes from, and its unit. Each part is a message
// of its own, so a catalog translates it once for every field that shares it.
#pragma once

#include "model/sheet/SheetEntries.h"
#include "model/texts/Message.h"

#include <string_view>

namespace dorvane {

// Where a field's value comes from.
enum class HelpSource { chosen, chosenInTwoUnits, measured };

struct FieldHelp {
    std::string_view what;
    HelpSource source;
};

FieldHelp fieldHelp(Field field);

// The sentence a source is said in.
std::string_view sourceWords(HelpSource source);

// The explanation, where its value comes from, and the unit the field
// shows to its right (the window's caption), one sentence each.
Message fieldHelpText(Field field);

} // namespace dorvane
