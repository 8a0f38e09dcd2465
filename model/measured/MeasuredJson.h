// A measured figure as JSON, for the report tool's --json and the page's
// exports: its value, or the reason it has none.
#pragma once

#include "model/json/JsonText.h"
#include "model/texts/MessageJson.h"

namespace dorvane {

struct MeasuredFigure;

// The value, or the reason: its English for the tool, the message for the page.
Json toJson(const MeasuredFigure& figure, MessageForm form = MessageForm::english);

} // namespace dorvane
