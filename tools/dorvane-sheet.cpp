// Prints the design sheet after the start-up calculation, for scripting the
// model without a window. See --help.
#include "tools/SheetReport.h"

#include <iostream>

int main(int argc, char** argv) {
    // Nothing else writes to stdout; unsynchronised, a long table's large
    // writes go straight to the file.
    std::ios::sync_with_stdio(false);
    return dorvane::runSheetReport({argv + 1, argv + argc}, std::cout, std::cerr);
}
