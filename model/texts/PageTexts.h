// The web page's own wording, kept beside the model so the page's script
// only words it: names a screen reader reads aloud, the status line that
// stands in for the window's message boxes, the summary and the tab title.
#pragma once

#include "model/sheet/ResultState.h"
#include "model/sheet/SheetEntries.h"
#include "model/texts/Marks.h"
#include "model/texts/Message.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dorvane {

class DesignSheet;

// Group, caption and unit in words: "Tuning coil, coil diameter, millimetres".
// The window keeps its own shorter names (accessibleName).
Message spokenName(Field field);
Message spokenName(Label label);

// A text the window reports (a message box's or a fault's), as a message:
// the window's own words, a fault's with its full stop.
Message reportedMessage(const std::string& windowText);
// The same report inside a sentence of the page's own ("the sheet faulted:
// %s"): without the box's full stop, which the sentence ends with its own.
Message reportedClause(const std::string& windowText);
// Two sentences one after the other.
Message sentences(Message first, Message second);

// What a front end without message boxes says about a report: the text as
// the window shows it, then where it arose (`field`, none at start-up,
// `onExit` when it came from leaving the field) and, after a fault, the first
// result the pass did not write.
Message statusText(Message reported, std::optional<Field> field, bool onExit,
                   std::optional<Label> firstNotWritten);

// Said of a result a screen reader reaches while it is marked.
std::string_view stateWords(ResultState state);

inline constexpr const char* efficiencyHint =
    // TRANSLATORS: a note under the sheet when the radiation resistance and the efficiency belong
    // to an earlier design (the fields changed after the measured bandwidth was typed). One
    // sentence.
    N_("Radiation resistance and efficiency are for an earlier design: enter the measured "
       "bandwidth again to update them.");

// One polite summary of the results that changed while typing went on:
// each result's name and its text, in sheet order; none when none changed.
// `labels` holds a bit per label, 1 << label.
std::optional<Message> changeSummary(const DesignSheet& sheet, std::uint32_t labels);

// The program's name, then the frequency and the cylinder diameter as typed.
Message designTitle(const DesignSheet& sheet);

} // namespace dorvane
