// One run of the report tool in the test's own process: its exit status and
// what it wrote to each stream.
#pragma once

#include "tools/SheetReport.h"

#include <sstream>
#include <string>
#include <vector>

namespace dorvane {

struct ReportRun {
    int status;
    std::string out, err;
};

inline ReportRun report(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = runSheetReport(args, out, err);
    return ReportRun{status, out.str(), err.str()};
}

} // namespace dorvane
