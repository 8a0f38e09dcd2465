#include "model/texts/MessageJson.h"

#include <cstdio>
#include <string_view>

namespace dorvane {
namespace {

// Quoted and escaped as the page's other exports are: a quote or a control
// character cannot break the script's parse.
void appendQuoted(std::string& out, std::string_view s) {
    out += '"';
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

} // namespace

void appendMessageJson(std::string& out, const Message& message) {
    out += "{\"id\":";
    appendQuoted(out, message.id());
    if (!message.context().empty()) {
        out += ",\"context\":";
        appendQuoted(out, message.context());
    }
    if (!message.arguments().empty()) {
        out += ",\"args\":[";
        bool first = true;
        for (const auto& a : message.arguments()) {
            out += first ? "" : ",";
            first = false;
            using Kind = Message::Argument::Kind;
            if (a.kind == Kind::message) {
                appendMessageJson(out, a.nested.front());
                continue;
            }
            out += a.kind == Kind::text ? "{\"text\":" : "{\"number\":";
            appendQuoted(out, a.text);
            out += '}';
        }
        out += ']';
    }
    out += '}';
}

std::string messageJson(const Message& message) {
    std::string out;
    appendMessageJson(out, message);
    return out;
}

} // namespace dorvane
