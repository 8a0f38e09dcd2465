// The report tool's words for how its texts came into the sheet: where each
// report of --as-typed arose, and the notes on a text set as it stands that
// leaves a millimetre field and its inch partner telling different lengths,
// or on results typing left not current.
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
class Session;

using Assignments = std::vector<std::pair<Field, std::string>>;

// The session's start-up, then each text, in order, typed key by key over
// its field's whole text, and the field left (Session::typeOver, exit).
// Returns beside each report of the session where it arose: "" at start-up,
// the typing of the finished text or the leaving of its field. Every text
// must be one FieldEditor accepts.
std::vector<std::string> typeAssignments(Session& session, const Assignments& texts);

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
