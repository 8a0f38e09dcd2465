// The sheet and a row computed from it as JSON, for the report tool's --json
// and the page's exports: fields and labels by their window names.
#pragma once

#include "model/json/JsonText.h"

namespace dorvane {

class DesignSheet;
struct DesignRow;

// {"nioFreq": "7.100", ...}: each field's text.
Json fieldsJson(const DesignSheet& sheet);
// {"nlblCoilL": {"text", "value"}, ...}: each label's text and stored double.
Json labelsJson(const DesignSheet& sheet);
// {"nioFreq", "labels": {name: value}, "messages", "fault"}; the fault is the
// error box's text or null.
Json toJson(const DesignRow& row);

} // namespace dorvane
