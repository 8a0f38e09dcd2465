// A short explanation of each input field for the page's help: what the
// field is, where its value comes from, and its unit, from the field's entry.
// Each part is a message of its own, so a catalog translates it once for
// every field that shares it.
#pragma once

#include "model/sheet/SheetEntries.h"
#include "model/texts/Message.h"

#include <string_view>

namespace dorvane {

// The sentence a source is said in.
std::string_view sourceWords(HelpSource source);

// The explanation, where its value comes from, and the unit the field
// shows to its right (the window's caption), one sentence each.
Message fieldHelpText(Field field);

} // namespace dorvane
