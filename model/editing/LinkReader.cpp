#include "model/editing/LinkReader.h"

#include "model/editing/FieldEditor.h"
#include "model/editing/PageTexts.h"

#include <algorithm>

namespace dorvane {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Cut at a character boundary, so the notice never shows half a character.
std::string cut(std::string_view name) {
    if (name.size() <= LinkReader::nameLimit)
        return std::string(name);
    std::size_t n = LinkReader::nameLimit;
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80)
        --n;
    return std::string(name.substr(0, n)) + "\u2026";
}

const char* words(LinkReader::Reason reason) {
    switch (reason) {
    case LinkReader::Reason::notAField:
        return "not a field";
    case LinkReader::Reason::notANumber:
        return "not a number the field can hold";
    case LinkReader::Reason::malformedEscape:
        return "a malformed %-escape";
    case LinkReader::Reason::noText:
        return "no text";
    }
    return "";
}

} // namespace

bool percentDecode(std::string_view escaped, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '%') {
            out += escaped[i];
            continue;
        }
        if (i + 2 >= escaped.size())
            return false;
        const int hi = hexDigit(escaped[i + 1]), lo = hexDigit(escaped[i + 2]);
        if (hi < 0 || lo < 0)
            return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

LinkReader::LinkReader(std::string_view fragment) {
    std::string name, text;
    while (!fragment.empty()) {
        const std::size_t amp = fragment.find('&');
        const std::string_view pair = fragment.substr(0, amp);
        fragment = amp == std::string_view::npos ? std::string_view() : fragment.substr(amp + 1);
        if (pair.empty())
            continue;
        const std::size_t eq = pair.find('=');
        const std::string_view rawName = pair.substr(0, eq);
        if (!percentDecode(rawName, name)) {
            ignore(cut(rawName), Reason::malformedEscape);
            continue;
        }
        const auto field = fieldByName(name);
        const std::string shown = field ? spokenName(*field) : cut(name);
        if (eq == std::string_view::npos) {
            if (field)
                ignore(shown, Reason::noText);
            else
                other(name, std::string());
            continue;
        }
        if (!percentDecode(pair.substr(eq + 1), text)) {
            ignore(shown, Reason::malformedEscape);
            continue;
        }
        if (!field)
            other(name, text);
        else if (!FieldEditor::accepts(text))
            ignore(shown, Reason::notANumber);
        else
            texts_.emplace_back(*field, text);
    }
}

void LinkReader::ignore(std::string shown, Reason reason, std::string key) {
    ignored_.push_back({std::move(shown), reason});
    ignoredKeys_.push_back(std::move(key));
}

// Kept for whoever claims the name; until then it counts as ignored.
void LinkReader::other(const std::string& name, const std::string& text) {
    others_.emplace_back(name, text);
    ignore(cut(name), Reason::notAField, name);
}

std::string LinkReader::claim(std::string_view name) {
    std::string text;
    for (const auto& [n, t] : others_)
        if (n == name)
            text = t; // the last one, as for a field
    for (std::size_t k = ignored_.size(); k-- > 0;) {
        if (ignored_[k].reason == Reason::notAField && ignoredKeys_[k] == name) {
            ignored_.erase(ignored_.begin() + static_cast<std::ptrdiff_t>(k));
            ignoredKeys_.erase(ignoredKeys_.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    return text;
}

std::string LinkReader::notice() const {
    if (ignored_.empty())
        return {};
    const std::size_t n = ignored_.size();
    std::string out =
        "Ignored from the link: " + std::to_string(n) + (n == 1 ? " entry." : " entries.");
    out += '\n';
    for (std::size_t k = 0; k < n && k < namesShown; ++k)
        ((((out += k ? "; " : "") += ignored_[k].name) += " (") += words(ignored_[k].reason)) +=
            ')';
    if (n > namesShown)
        out += "; \u2026";
    return out;
}

} // namespace dorvane
