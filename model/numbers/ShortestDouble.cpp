/*
 * Hands the double to std::to_chars, bounded by shortestRoom characters.
 */
#include "model/numbers/ShortestDouble.h"

#include <charconv>

namespace dorvane {

char* writeShortest(char* first, double value) {
    return std::to_chars(first, first + shortestRoom, value).ptr;
}

} // namespace dorvane
