// The plain line a front end without message boxes adds under a report: what
// to do about it. The report itself keeps the window's text.
#pragma once

#include "model/sheet/SheetEntries.h"

#include <optional>
#include <string_view>
#include <vector>

namespace dorvane {

// What to do after `reported` (a window's message or fault text, or several
// joined by spaces) arose from `field` (none at start-up). Empty when there is
// nothing to add.
std::string_view faultAdvice(std::string_view reported, std::optional<Field> field);

// Every line faultAdvice can give, for the catalogs.
std::vector<std::string_view> allFaultAdvice();

} // namespace dorvane
