// A decimal number read at once when its double is one exact operation away:
// the quick path for the long columns of figures a sweep file holds, which
// strtod reads slowly in WebAssembly.
#pragma once

#include <optional>
#include <string_view>

namespace dorvane {

// [-]digits[.digits][e[+-]digits] of at most 15 significant digits and a
// power of ten of at most 22 either way: the integer of its digits, exact in
// a double, times or over an exact power of ten, rounded once (Clinger's
// fast path). None for any other text, which the caller reads otherwise.
std::optional<double> exactDecimal(std::string_view text);

} // namespace dorvane
