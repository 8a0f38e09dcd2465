// The one JSON of the project, nlohmann's with its members in the order
// written, and its text as every front end prints or hands it over.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace dorvane {

using Json = nlohmann::ordered_json;

// Compact with indent -1, else pretty. Texts come from a command line or a
// browser and need not be UTF-8; JSON must be, so bytes that are no
// character print as U+FFFD.
std::string jsonText(const Json& doc, int indent = -1);

// A text that may be missing: the text, or null.
Json textOrNull(const std::optional<std::string>& text);

} // namespace dorvane
