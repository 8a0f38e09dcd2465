// Reading a number typed outside the sheet (a power, a sweep bound) where a
// text that is no number must be refused rather than read as 0.
#pragma once

#include <optional>
#include <string_view>

namespace dorvane {

// A sign, digits and at most one '.' or ',' with at least one digit, read as
// a field reads it; nullopt for anything else.
std::optional<double> readStrictNumber(std::string_view text);

} // namespace dorvane
