/*
 * Makes the report tool's texts from the fieldEntries table: paths quoted for error lines,
 * suggestions for a mistyped field, the --help field list and CSV column names with units. For a
 * suggestion, the typed name is lowercased and compared with each field name, both whole and with
 * a known prefix stripped. A field is kept if either name contains the other or the edit distance
 * is small. The kept fields are stable-sorted, containing ones first and then by distance, so ties
 * keep table order, and at most three are returned.
 */
#include "tools/FieldNames.h"

#include "model/numbers/TextRules.h"
#include "model/sheet/WindowLayout.h"
#include "model/texts/PageTexts.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <numeric>

namespace dorvane {
namespace {

// Most names a suggestion offers: more would be the list --help prints.
constexpr std::size_t maxSuggestions = 3;

// Every field name starts with one of these; a user often leaves it out.
constexpr std::string_view namePrefixes[] = {"nio", "n"};

// tolower gets each byte as unsigned char, since a negative char is outside what tolower accepts.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Insertions, deletions and substitutions that turn a into b.
std::size_t editDistance(std::string_view a, std::string_view b) {
    // Only one row of the distance table is kept: after pass i, row[j] is the distance between a's
    // first i characters and b's first j.
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // row[j] + 1 deletes from a, row[j - 1] + 1 inserts, and diagonal substitutes, costing
            // nothing when the characters match. "freq" to "nfreq" is 1.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// How far a typed name is from a field's, ignoring case and the prefix.
std::size_t distance(const std::string& typed, std::string_view fieldName) {
    const std::string name = lower(fieldName);
    std::size_t best = editDistance(typed, name);
    // For "niofreq", stripping "nio" gives "freq", at distance 0 from a typed "freq", while "n"
    // gives "iofreq", at 2. The smallest distance is kept.
    for (std::string_view prefix : namePrefixes)
        if (name.starts_with(prefix))
            best =
                std::min(best, editDistance(typed, std::string_view(name).substr(prefix.size())));
    return best;
}

struct Spelling {
    std::string_view shown, inName;
};

// The window's side texts that cannot stand in a column name as they are.
constexpr Spelling unitSpellings[] = {{"pF d", "pF"}, {"Ohms", "ohm"}, {"%", "percent"}};

std::string spelledForName(std::string_view unit) {
    for (const Spelling& s : unitSpellings)
        if (s.shown == unit)
            return std::string(s.inName);
    return std::string(unit);
}

} // namespace

std::string quotedText(std::string_view text) {
    std::string out = "'";
    for (char c : text)
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    return out + "'";
}

std::vector<std::string_view> closestFieldNames(std::string_view name) {
    const std::string typed = lower(name);
    struct Candidate {
        std::string_view name;
        bool contains;
        std::size_t distance;
    };
    std::vector<Candidate> near;
    for (const auto& e : fieldEntries) {
        const std::string fieldName = lower(e.name);
        // At least two typed letters are needed, or a single letter would be contained in nearly
        // every name.
        const bool contains = typed.size() >= 2 && (fieldName.find(typed) != std::string::npos ||
                                                    typed.find(fieldName) != std::string::npos);
        const std::size_t d = distance(typed, e.name);
        // Within a third of the name's letters, or holding the typed text.
        if (contains || 3 * d <= std::max(typed.size(), std::size_t{3}))
            near.push_back({e.name, contains, d});
    }
    // stable_sort keeps fieldEntries order among candidates that tie.
    std::stable_sort(near.begin(), near.end(), [](const Candidate& a, const Candidate& b) {
        return a.contains != b.contains ? a.contains : a.distance < b.distance;
    });
    std::vector<std::string_view> names;
    for (const Candidate& c : near)
        if (names.size() < maxSuggestions)
            names.push_back(c.name);
    return names;
}

std::string unknownFieldText(std::string_view name) {
    std::string text = "unknown field " + quotedText(name);
    const auto names = closestFieldNames(name);
    if (names.empty())
        return text + " (--help lists the fields)";
    text += " (did you mean ";
    for (std::size_t i = 0; i < names.size(); ++i)
        ((text += i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") += names[i]);
    return text + "?)";
}

std::string unitOf(Field field) {
    return entry(field).unit;
}

std::string unitOf(Label label) {
    return entry(label).unit;
}

std::string withUnit(std::string_view name, std::string_view unit) {
    std::string out(name);
    if (!unit.empty())
        (out += '_') += spelledForName(unit);
    return out;
}

std::string fieldListText() {
    // A first pass finds each column's widest text, so the second pass can pad every line to the
    // same columns.
    std::size_t nameWidth = 0, unitWidth = 0, defaultWidth = 0;
    for (const auto& e : fieldEntries) {
        nameWidth = std::max(nameWidth, e.name.size());
        unitWidth = std::max(unitWidth, unitOf(e.field).size());
        defaultWidth = std::max(defaultWidth, fieldText(e.defaultValue, e.decimals).size());
    }
    const auto padded = [](std::string text, std::size_t width) {
        // The max means padding never cuts a text; it only lengthens it.
        text.resize(std::max(text.size(), width), ' ');
        return text;
    };
    std::string text = "Fields: NAME, unit, default, what it holds\n";
    for (const auto& e : fieldEntries) {
        const std::string unit = unitOf(e.field);
        // A field with no unit shows "-", so the unit column is never blank.
        text += "  " + padded(std::string(e.name), nameWidth) + "  " +
                padded(unit.empty() ? "-" : unit, unitWidth) + "  " +
                padded(fieldText(e.defaultValue, e.decimals), defaultWidth) + "  " +
                spokenName(e.field).english() + "\n";
    }
    return text;
}

} // namespace dorvane
