// How a number and its text relate: reading an input field's text, writing a
// value as a field's text, showing a result label's value, and the pattern a
// field's text must keep while the user types.
#pragma once

#include <string>
#include <string_view>

namespace dorvane {

// Largest magnitude a text reads as; anything beyond is clamped to it.
inline constexpr double readLimit = 1.7e308;

// Never fails: text that is not a number reads 0.
double readValue(std::string_view text);

// Fixed point with exactly `decimals` digits; " 1.0E+0040" form from 1e36 up.
std::string fieldText(double value, int decimals);

// Fixed point with `decimals` digits, never "-0.0"; scientific from 1e18 up.
std::string labelText(double value, int decimals);

// True for "", a lone sign, or a sign, digits and at most one '.' or ','.
bool isEntryText(std::string_view text);

} // namespace dorvane
