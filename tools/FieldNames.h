// The report tool's words for the sheet's names: an argument quoted in an
// error line, the closest field names to a wrong one, the field list that
// --help prints, and a CSV column's name with its unit.
#pragma once

#include "model/sheet/SheetEntries.h"

#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

// In single quotes, control characters shown as '?' so the line stays one.
std::string quotedText(std::string_view text);

// The input fields whose names are nearest to `name`, nearest first, at
// most three; none when no name is near.
std::vector<std::string_view> closestFieldNames(std::string_view name);

// "unknown field 'freq' (did you mean nioFreq?)"
std::string unknownFieldText(std::string_view name);

// Every input field, one a line: its name, unit, default and what it is.
std::string fieldListText();

// A column name with the unit of what it holds, for CSV headers:
// "nlblCoilL_uH"; unchanged for a count or a ratio.
std::string withUnit(std::string_view name, std::string_view unit);
std::string unitOf(Field field);
std::string unitOf(Label label);

} // namespace dorvane
