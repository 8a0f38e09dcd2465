// A number written with its unit after it, as it comes pasted from a
// datasheet or a message ("14.2 MHz", "2\""): which units each field
// takes, and the number they follow. The power takes watts the same way.
#pragma once

#include "model/sheet/SheetEntries.h"

#include <optional>
#include <span>
#include <string_view>

namespace dorvane {

// The ways of writing the unit a field shows to its right; none for a
// field without a unit.
std::span<const std::string_view> unitsOf(Field field);

// The number's text when `text` is one followed by one of `units`, with or
// without one space between (letters in either case); nullopt otherwise,
// and for a number without a unit.
std::optional<std::string_view> numberBeforeUnit(std::string_view text,
                                                 std::span<const std::string_view> units);

inline constexpr std::string_view powerUnits[] = {"W"};

// A power as typed: a number, with or without "W" after it, read as a
// field reads it; nullopt for anything else.
std::optional<double> readPower(std::string_view text);

} // namespace dorvane
