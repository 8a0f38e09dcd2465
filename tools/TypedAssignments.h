// The two ways the report tool takes NAME=TEXT: typed, as a person types
// each text into the window's field and leaves it, or set as it stands,
// with a note when that leaves a millimetre field and its inch partner
// telling different lengths.
#pragma once

#include "model/editing/ResultCurrency.h"
#include "model/sheet/SheetEntries.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dorvane {

class DesignSheet;
class TrackedSheet;

using Assignments = std::vector<std::pair<Field, std::string>>;

// The sheet opens as the window's does (its start-up), then each text, in
// order, is typed key by key over the field's whole text, and the field is
// left. Every key runs the field's change handler as in the window; only the
// finished text's change and the exit report, with where they arose: the
// texts on the way (the "0" of "0.5") are no design of the user's. Every
// text must be one FieldEditor accepts.
void typeAssignments(DesignSheet& sheet, TrackedSheet& tracked, const Assignments& texts);

// How a report names the finished text's change and the exit.
std::string typingOrigin(Field field, const std::string& text);
std::string leavingOrigin(Field field);

// One line naming each millimetre field whose inch partner differs from it
// by more than the inch field's rounding, and the option that keeps them
// in step; none when every pair agrees.
std::optional<std::string> partnerNote(const DesignSheet& sheet);

// One line naming the results that are not current after typing, by what
// they are instead; none when all are current.
std::optional<std::string> currencyNote(const std::array<ResultState, labelCount>& states);

} // namespace dorvane
