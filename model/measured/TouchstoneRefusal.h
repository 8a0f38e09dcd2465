// Why a sweep file was not read: the line it stopped at and what that line
// should have held.
#pragma once

#include <string>

namespace dorvane {

struct TouchstoneRefusal {
    long line = 0; // from 1
    std::string what;

    // "line 12: expected ...", for one line of an error report.
    std::string text() const { return "line " + std::to_string(line) + ": " + what; }
};

} // namespace dorvane
