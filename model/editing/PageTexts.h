// The web page's own wording, kept beside the model so the page's script
// only shows it: names a screen reader reads aloud, the status line that
// stands in for the window's message boxes, and the tab title.
#pragma once

#include "model/editing/ResultCurrency.h"
#include "model/sheet/SheetEntries.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dorvane {

class DesignSheet;

// Group, caption and unit in words: "Tuning coil, coil diameter, millimetres".
// The window keeps its own shorter names (accessibleName).
std::string spokenName(Field field);
std::string spokenName(Label label);

// What a front end without message boxes says about a report: the text as
// the window shows it, then where it arose (`field`, none at start-up,
// `onExit` when it came from leaving the field) and, after a fault, the first
// result the pass did not write.
std::string statusText(std::string_view reported, std::optional<Field> field, bool onExit,
                       std::optional<Label> firstNotWritten);

// Said of a result a screen reader reaches while it is marked.
std::string_view stateWords(ResultState state);

inline constexpr const char* efficiencyHint =
    "Radiation resistance and efficiency are for an earlier design: enter the measured band "
    "width again to update them.";

// One polite summary of the results that changed while typing went on:
// each result's name and its text, in sheet order. `labels` holds a bit per
// label (ResultCurrency::bit).
std::string changeSummary(const DesignSheet& sheet, std::uint32_t labels);

// The program's name, then the frequency and the cylinder diameter as typed.
std::string designTitle(const DesignSheet& sheet);

} // namespace dorvane
