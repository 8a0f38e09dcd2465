// The second opinion's figures as JSON, for the report tool's --json and the
// page's exports: each figure by its key, its value or the reason it has none.
#pragma once

#include "model/json/JsonText.h"

namespace dorvane {

struct CrosscheckFigure;
struct PhysicalLimits;
class SecondOpinion;

// The value, or the reason's text.
Json toJson(const CrosscheckFigure& figure);
// {"enclosing_radius_m": value or reason, ...}
Json toJson(const PhysicalLimits& limits);
// {"done", "runs", "nec": {key: value or reason, ..., "segments": count} or
// null, "nec_reason": why the figures are withheld, or null}
Json toJson(const SecondOpinion& opinion);

} // namespace dorvane
