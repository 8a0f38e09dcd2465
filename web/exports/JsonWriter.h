// The JSON the page's exports hand to its script, written in one place: the
// commas between members and elements, one escaping rule for every string
// (a quote or a control character cannot break the script's parse), and
// numbers as the shortest text that reads back as the same double.
#pragma once

#include "model/numbers/ShortestDouble.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace dorvane {

class JsonWriter {
public:
    JsonWriter& beginObject() { return open('{'); }
    JsonWriter& endObject() { return close('}'); }
    JsonWriter& beginArray() { return open('['); }
    JsonWriter& endArray() { return close(']'); }

    // The next member's name; its value follows.
    JsonWriter& key(std::string_view name) {
        string(name);
        text_ += ':';
        afterValue_ = false;
        return *this;
    }

    JsonWriter& value(std::string_view text) {
        string(text);
        return *this;
    }
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
    JsonWriter& value(bool b) { return raw(b ? "true" : "false"); }
    JsonWriter& value(int n) { return raw(std::to_string(n)); }
    // JSON has no NaN or infinity: those are null.
    JsonWriter& value(double v) {
        if (!std::isfinite(v))
            return raw("null");
        char digits[shortestRoom];
        return raw(
            std::string_view(digits, static_cast<std::size_t>(writeShortest(digits, v) - digits)));
    }

    // A value another writer wrote whole (a message's JSON).
    JsonWriter& json(std::string_view written) { return raw(written); }

    template <class T> JsonWriter& member(std::string_view name, const T& v) {
        key(name);
        return value(v);
    }

    const std::string& text() const { return text_; }

    // A string as JSON writes it, quoted and escaped: for the few exports
    // that lay out their own text around one.
    static void appendQuoted(std::string& out, std::string_view s) {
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

private:
    void separate() {
        if (afterValue_)
            text_ += ',';
    }
    JsonWriter& open(char c) {
        separate();
        text_ += c;
        afterValue_ = false;
        return *this;
    }
    JsonWriter& close(char c) {
        text_ += c;
        afterValue_ = true;
        return *this;
    }
    JsonWriter& raw(std::string_view token) {
        separate();
        text_ += token;
        afterValue_ = true;
        return *this;
    }
    void string(std::string_view s) {
        separate();
        appendQuoted(text_, s);
        afterValue_ = true;
    }

    std::string text_;
    bool afterValue_ = false; // a comma is due before the next member or element
};

} // namespace dorvane
