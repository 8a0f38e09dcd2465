// Prints the design sheet after the start-up calculation, for scripting the
// model without a window. See --help.
#include "tools/SheetReport.h"

#include <iostream>

int main(int argc, char** argv) {
    return dorvane::runSheetReport({argv + 1, argv + argc}, std::cout, std::cerr);
}
