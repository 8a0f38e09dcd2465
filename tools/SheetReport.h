// The report tool's work, callable in-process: parses NAME=TEXT arguments,
// runs the start-up sequence on the sheet and prints it as text or JSON.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace dorvane {

// Returns the process exit status: 0 for a clean sheet, 1 when a message or a
// fault was reported (the sheet is printed all the same), 2 for a bad argument.
int runSheetReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace dorvane
