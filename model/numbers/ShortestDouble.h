// Writes a double as the shortest text that reads back to it, fixed or
// exponent form, whichever is shorter: std::to_chars's text, the report
// tool's tables write every number so (about 37 ns a number of a long sweep).
// WebAssembly's standard library lacks it, and the page needs none: its
// JSON writes its own numbers.
#pragma once

#include <cstddef>

namespace dorvane {

// The longest text is 24 characters, "-2.2250738585072014e-308".
constexpr std::size_t shortestRoom = 24;
// Returns the end of the text.
char* writeShortest(char* first, double value);
} // namespace dorvane
