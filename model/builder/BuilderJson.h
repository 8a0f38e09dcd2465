// The builder's tables and figures as JSON, one shape for the report tool's
// --json and the page's exports; each unit is named in its key.
#pragma once

#include "model/json/JsonText.h"

#include <vector>

namespace dorvane {

struct BandRow;
struct DesignRow;
struct StressFigures;

// A sweep point: the row's nioFreq, labels by value (those held across
// frequencies only), messages and fault.
Json sweepPointJson(const DesignRow& row);
// The design row's members (nioFreq, labels by value, messages, fault) within
// {"band", "low_MHz", "high_MHz", "edges", "centre_MHz", ..., "texts" (each
// label as the sheet shows it), "coverage_percent", "coverage_text", ...,
// "note" (the messages and fault as the row shows them)}.
Json toJson(const BandRow& row);
// {"bands": [row, ...]}
Json bandTableJson(const std::vector<BandRow>& rows);
// {"power_W", "figures": [{"key", "caption", "unit", "value", "text",
// "fault"}]}: a figure not formed has a null value and its fault's text.
Json toJson(const StressFigures& stress);

} // namespace dorvane
