// Strings handed to the page's script as JSON: one escaping rule for every
// export, so a text with a quote or a control character cannot break the
// script's parse.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace dorvane {

inline void appendJsonString(std::string& json, std::string_view text) {
    json += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            json += escape;
        } else {
            json += c;
        }
    }
    json += '"';
}

} // namespace dorvane
