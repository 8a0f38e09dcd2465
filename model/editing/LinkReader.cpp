#include "model/editing/LinkReader.h"

#include "model/texts/Marks.h"

#include "model/editing/FieldEditor.h"
#include "model/texts/PageTexts.h"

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
        // TRANSLATORS: why an entry of a link was ignored, in brackets after its name: the name is
        // no field of the sheet. A few words, lower case.
        return N_("not a field");
    case LinkReader::Reason::notANumber:
        // TRANSLATORS: why an entry of a link was ignored, in brackets after its name: its value is
        // no number or too large. A few words, lower case.
        return N_("not a number the field can hold");
    case LinkReader::Reason::malformedEscape:
        // TRANSLATORS: why an entry of a link was ignored, in brackets after its name: a "%" in it
        // is not followed by two hex digits (URL escape). A few words, lower case.
        // xgettext:no-c-format
        return N_("a malformed %-escape");
    case LinkReader::Reason::noText:
        // TRANSLATORS: why an entry of a link was ignored, in brackets after its name: it has no
        // value after "=". Two or three words, lower case.
        return N_("no text");
    case LinkReader::Reason::notAValue:
        // TRANSLATORS: why an entry of a link was ignored, in brackets after its name: the value is
        // none the setting accepts (e.g. an unknown language). A few words, lower case.
        return N_("not a value it takes");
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

LinkReader::LinkReader(std::string_view fragment, std::span<const Entry> entries) {
    std::string name, text;
    while (!fragment.empty()) {
        const std::size_t amp = fragment.find('&');
        const std::string_view pair = fragment.substr(0, amp);
        fragment = amp == std::string_view::npos ? std::string_view() : fragment.substr(amp + 1);
        if (pair.empty())
            continue;
        const std::size_t eq = pair.find('=');
        const std::string_view rawName = pair.substr(0, eq);
        // Only so much of a name is ever kept or shown: a longer one is no
        // field nor entry, and is not decoded whole.
        if (rawName.size() > longestName) {
            ignore(cut(rawName), Reason::notAField);
            continue;
        }
        if (!percentDecode(rawName, name)) {
            ignore(cut(rawName), Reason::malformedEscape);
            continue;
        }
        const auto field = fieldByName(name);
        const auto known = std::find_if(entries.begin(), entries.end(),
                                        [&](const Entry& e) { return e.name == name; });
        const bool isEntry = !field && known != entries.end();
        const std::string shown = cut(name);
        if (eq == std::string_view::npos) {
            if (field || isEntry)
                ignore(shown, Reason::noText, {}, field);
            else
                other(name, std::string());
            continue;
        }
        const std::string_view rawText = pair.substr(eq + 1);
        // Each character of a text is at most three of the link: a longer
        // one cannot be a text anything here holds, and is not copied.
        if (rawText.size() > 3 * longestText) {
            ignore(shown,
                   field     ? Reason::notANumber
                   : isEntry ? Reason::notAValue
                             : Reason::notAField,
                   field || isEntry ? std::string() : name, field);
            continue;
        }
        if (!percentDecode(rawText, text)) {
            ignore(shown, Reason::malformedEscape, {}, field);
            continue;
        }
        if (isEntry) {
            if (known->takes(text))
                keepLast(entries_, name, text);
            else
                ignore(shown, Reason::notAValue, {}, field);
        } else if (!field)
            other(name, text);
        else if (!FieldEditor::accepts(text))
            ignore(shown, Reason::notANumber, {}, field);
        else
            keepLast(texts_, *field, text);
    }
}

// The last text of a name counts, as if each were set in turn; one kept per
// name, so a link repeating one entry costs no memory per repeat.
template <class Key>
void LinkReader::keepLast(std::vector<std::pair<Key, std::string>>& kept, const Key& key,
                          const std::string& text) {
    for (auto& [k, t] : kept)
        if (k == key) {
            t = text;
            return;
        }
    kept.emplace_back(key, text);
}

// Only the first so many are kept to be shown or claimed; the rest are counted.
void LinkReader::ignore(std::string shown, Reason reason, std::string key,
                        std::optional<Field> field) {
    if (ignored_.size() >= ignoredKept) {
        ++moreIgnored_;
        return;
    }
    ignored_.push_back({std::move(shown), reason, field});
    ignoredKeys_.push_back(std::move(key));
}

// Kept for whoever claims the name; until then it counts as ignored.
void LinkReader::other(const std::string& name, const std::string& text) {
    const bool known =
        std::any_of(others_.begin(), others_.end(), [&](const auto& o) { return o.first == name; });
    if (!known && others_.size() >= othersKept) {
        ignore(cut(name), Reason::notAField);
        return;
    }
    keepLast(others_, name, text);
    ignore(cut(name), Reason::notAField, name);
}

std::string LinkReader::claim(std::string_view name) {
    std::string text;
    for (const auto& [n, t] : others_)
        if (n == name)
            text = t;
    for (std::size_t k = ignored_.size(); k-- > 0;) {
        if (ignored_[k].reason == Reason::notAField && ignoredKeys_[k] == name) {
            ignored_.erase(ignored_.begin() + static_cast<std::ptrdiff_t>(k));
            ignoredKeys_.erase(ignoredKeys_.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    return text;
}

std::vector<Message> LinkReader::notice() const {
    if (ignored_.empty() && moreIgnored_ == 0)
        return {};
    const std::size_t n = ignored_.size() + moreIgnored_;
    // TRANSLATORS: a notice over the sheet after opening a link: %s is the number of entries left
    // out (here 1). Short.
    std::vector<Message> lines{Message(n == 1 ? N_("Ignored from the link: %s entry.")
                                              // TRANSLATORS: a notice over the sheet after opening
                                              // a link: %s is the number of entries left out (2 or
                                              // more). Short.
                                              : N_("Ignored from the link: %s entries."))
                                   .number(std::to_string(n))};
    std::optional<Message> names;
    for (std::size_t k = 0; k < ignored_.size() && k < namesShown; ++k) {
        // TRANSLATORS: in the link notice: an entry of the link by its name (%1$s), then why it was
        // ignored (%2$s), e.g. "bogus (not a field)".
        Message item(NC_("link notice", "%1$s (%2$s)"));
        if (ignored_[k].field)
            item.message(spokenName(*ignored_[k].field));
        else
            item.text(ignored_[k].name);
        item.message(Message(words(ignored_[k].reason)));
        // TRANSLATORS: in the link notice: the ignored entries one after another; each may hold a
        // value, so keep a separator that is no decimal mark.
        names = names ? Message(NC_("link notice", "%1$s; %2$s"))
                            .message(std::move(*names))
                            .message(std::move(item))
                      : std::move(item);
    }
    if (n > namesShown)
        // TRANSLATORS: in the link notice: the names shown, then an ellipsis for the rest.
        names = Message(NC_("link notice", "%s; …")).message(std::move(*names));
    if (names)
        lines.push_back(std::move(*names));
    return lines;
}

} // namespace dorvane
