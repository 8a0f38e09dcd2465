// The second opinion's figures as JSON, for the report tool's --json and the
// page's exports: each figure by its key, its value or the reason it has none.
#pragma once

#include "model/json/JsonText.h"
#include "model/texts/MessageJson.h"

namespace dorvane {

struct CrosscheckFigure;
struct PhysicalLimits;
class SecondOpinion;
class GroundOpinion;

// The value, or the reason: its English for the tool, the message for the page.
Json toJson(const CrosscheckFigure& figure, MessageForm form = MessageForm::english);
// {"enclosing_radius_m": value or reason, ...}
Json toJson(const PhysicalLimits& limits, MessageForm form = MessageForm::english);
// {"done", "runs", "nec": {key: value or reason, ..., "segments": count} or
// null, "nec_reason": why the figures are withheld, or null}
Json toJson(const SecondOpinion& opinion, MessageForm form = MessageForm::english);
// {"name" (null for the user's own), "conductivity_S_per_m", "permittivity",
// "height_m", then each figure by its key: value or reason}
Json toJson(const GroundOpinion& opinion, MessageForm form = MessageForm::english);

} // namespace dorvane
