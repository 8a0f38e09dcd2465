/*
 * Reads a number that has a unit after it. unitsOf finds a field's accepted ways of writing its
 * unit by matching the unit shown in the field's entry against a fixed table. numberBeforeUnit
 * strips a trailing unit, compared without ASCII case, then one optional space. It returns what
 * remains only if both the strict number reader and FieldEditor accept it. readPower does the same
 * with "W".
 */
#include "model/editing/UnitText.h"

#include "model/editing/FieldEditor.h"
#include "model/numbers/StrictNumber.h"
#include "model/sheet/WindowLayout.h"

#include <algorithm>

namespace dorvane {
namespace {

struct UnitWritings {
    std::string_view shown; // the unit as the layout writes it
    std::span<const std::string_view> writings;
};

constexpr std::string_view mm[] = {"mm"};
constexpr std::string_view inch[] = {"inch", "in", "\""};
constexpr std::string_view MHz[] = {"MHz"};
constexpr std::string_view kHz[] = {"kHz"};
constexpr std::string_view ohm[] = {"ohm", "\u03a9"};
constexpr UnitWritings unitWritings[] = {
    {"mm", mm}, {"inch", inch}, {"MHz", MHz}, {"kHz", kHz}, {"ohm", ohm},
};

// ASCII-only lowering that does not depend on the locale; multi-byte writings such as "Ω" must
// match byte for byte.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameUnit(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

std::span<const std::string_view> unitsOf(Field field) {
    const std::string_view shown = entry(field).unit;
    for (const UnitWritings& u : unitWritings)
        if (u.shown == shown)
            return u.writings;
    return {};
}

std::optional<std::string_view> numberBeforeUnit(std::string_view text,
                                                 std::span<const std::string_view> units) {
    for (const std::string_view unit : units) {
        // The text must be longer than the unit, so a bare unit never leaves an empty number. The
        // writings are tried in order, and the first one that leaves an acceptable number wins.
        if (text.size() <= unit.size() || !sameUnit(text.substr(text.size() - unit.size()), unit))
            continue;
        std::string_view number = text.substr(0, text.size() - unit.size());
        // Only one space is removed before the number is checked.
        if (number.ends_with(' '))
            number.remove_suffix(1);
        if (readStrictNumber(number) && FieldEditor::accepts(number))
            return number;
    }
    return std::nullopt;
}

std::optional<double> readPower(std::string_view text) {
    // For "100 w", the unit matches because case is ignored, leaving "100". For a plain "100", no
    // unit matches, so the whole text is read.
    return readStrictNumber(numberBeforeUnit(text, powerUnits).value_or(text));
}

} // namespace dorvane
