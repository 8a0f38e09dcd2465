/*
 * Prints JSON text and turns a missing text into null.
 */
#include "model/json/JsonText.h"

namespace dorvane {

std::string jsonText(const Json& doc, int indent) {
    // With ensure_ascii set to false, characters stay as UTF-8 rather than becoming escapes.
    return doc.dump(indent, ' ', false, Json::error_handler_t::replace);
}

Json textOrNull(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json();
}

} // namespace dorvane
