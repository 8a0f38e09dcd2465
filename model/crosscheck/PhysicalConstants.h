// The physical constants the second opinion uses, each once.
#pragma once

namespace dorvane::physics {

inline constexpr double pi = 3.14159265358979323846;
// The speed of light in vacuum, exact by the SI's definition of the metre.
inline constexpr double speedOfLight = 299792458.0; // m/s
inline constexpr double sqrt2 = 1.41421356237309504880;

} // namespace dorvane::physics
