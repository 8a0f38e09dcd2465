/*
 * Builds the page's spoken names, status line, result-state phrases, change summary and tab title
 * from the window layout and the sheet. A name is the group, caption and unit of a field or label,
 * each looked up in a word table and joined with ", "; any text missing from its table is used as
 * shown. statusText and changeSummary build on those names. They only read the layout and the
 * sheet.
 */
#include "model/editing/PageTexts.h"

#include "model/sheet/DesignSheet.h"
#include "model/sheet/WindowLayout.h"

#include <algorithm>
#include <cctype>

namespace dorvane {
namespace {

// One table row: the text as the layout writes it, and the words read aloud in its place.
struct Words {
    std::string_view shown, spoken;
};

// The groups by what they hold; the unit is said with each entry.
constexpr Words groupWords[] = {
    {"GroupBox1", "Cylinder"},    {"GroupBox2", "Tuning coil"},  {"GroupBox3", "Phasing coil"},
    {"GroupBox4", "Source coil"}, {"GroupBox6", "Cylinder"},     {"GroupBox7", "Tuning coil"},
    {"GroupBox8", "Antenna"},     {"GroupBox9", "Phasing coil"}, {"GroupBox10", "Source coil"},
};

// Captions that abbreviate or would repeat their group; the rest are read
// as shown, with a lower-case first letter.
constexpr Words captionWords[] = {
    {"Length/Diameter", "length to diameter ratio"},
    {"Cylinder C", "cylinder capacitance"},
    {"Xc", "reactance"},
    {"Xc at R=50ohm", "reactance at 50 ohms"},
    {"Tuning coil", "inductance"},
    {"Required L", "required inductance"},
    {"Cylinder wire C", "cylinder wire capacitance"},
    {"Estimated coil C", "estimated coil capacitance"},
    {"Total C", "total capacitance"},
    {"Estimated Band Width", "estimated bandwidth"},
    {"Measured Band Width", "measured bandwidth"},
    {"RF resistance in coil", "RF resistance in the coil"},
    {"Estimated Q", "estimated Q"},
};

// Two writings both map to "ohms", and "pF d" reads the same as "pF", so the unit a listener hears
// does not always tell apart what the layout shows.
constexpr Words unitWords[] = {
    {"mm", "millimetres"},  {"inch", "inches"}, {"MHz", "megahertz"},   {"kHz", "kilohertz"},
    {"ohm", "ohms"},        {"Ohms", "ohms"},   {"uH", "microhenries"}, {"pF", "picofarads"},
    {"pF d", "picofarads"}, {"%", "per cent"},  {"dB", "decibels"},
};

// A linear search for the first row whose shown text matches exactly, with case counted; nullopt
// when no row matches, so each caller falls back to the text as shown.
template <std::size_t N>
std::optional<std::string_view> lookUp(const Words (&table)[N], std::string_view shown) {
    const auto* w = std::find_if(std::begin(table), std::end(table),
                                 [&](const Words& e) { return e.shown == shown; });
    return w == std::end(table) ? std::nullopt : std::optional(w->spoken);
}

std::string caption(std::string_view leftText) {
    if (const auto spoken = lookUp(captionWords, leftText))
        return std::string(*spoken);
    std::string c(leftText);
    // Only the first byte is lowered, through unsigned char so that bytes above 127 are not passed
    // to tolower as negative values; an empty caption stays empty.
    if (!c.empty())
        c[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(c[0])));
    return c;
}

// Worked example: group "GroupBox2", left text "Required L", right text "uH" gives "Tuning coil,
// required inductance, microhenries". The group and caption are always joined, even when the
// caption is empty; the unit part is added only when there is a right text.
std::string spoken(std::string_view group, std::string_view leftText, std::string_view rightText) {
    std::string name(lookUp(groupWords, group).value_or(group));
    (name += ", ") += caption(leftText);
    if (!rightText.empty())
        (name += ", ") += lookUp(unitWords, rightText).value_or(rightText);
    return name;
}

} // namespace

std::string spokenName(Field field) {
    const FieldLayout& f = layoutOf(field);
    return spoken(f.group, f.leftText, f.rightText);
}

std::string spokenName(Label label) {
    const LabelLayout& l = layoutOf(label);
    return spoken(l.group, l.leftText, l.rightText);
}

std::string statusText(std::string_view reported, std::optional<Field> field, bool onExit,
                       std::optional<Label> firstNotWritten) {
    std::string text(reported);
    // With "Bad value." reported and onExit false, this gives "Bad value. While editing <name>.";
    // with no field, it gives "Bad value. On opening the design."
    if (field)
        (((text += onExit ? " On leaving " : " While editing ") += spokenName(*field)) += '.');
    else
        text += " On opening the design.";
    // After a fault, this names where the pass stopped; the results before that point were
    // written.
    if (firstNotWritten)
        ((text += " Not calculated: ") += spokenName(*firstNotWritten)) +=
            ", and the results after it.";
    return text;
}

// An empty view means there is nothing to say: a current result is read without comment.
std::string_view stateWords(ResultState state) {
    switch (state) {
    case ResultState::notWritten:
        return "not calculated";
    case ResultState::pending:
        return "not current";
    case ResultState::earlierDesign:
        return "for an earlier design";
    case ResultState::current:
        break;
    }
    return "";
}

// Only labels whose bit is set in `labels` are named, in labelEntries order. Two set bits give
// "Results: A: x; B: y." and a mask of zero gives an empty string.
std::string changeSummary(const DesignSheet& sheet, std::uint32_t labels) {
    std::string text;
    for (const auto& e : labelEntries) {
        if (!(labels & ResultCurrency::bit(e.label)))
            continue;
        ((((text += text.empty() ? "Results: " : "; ") += spokenName(e.label)) += ": ") +=
         sheet.text(e.label));
    }
    // The full stop is added only when something was written, so an empty result still means that
    // no result changed.
    return text.empty() ? text : text + '.';
}

// The two texts are used as typed rather than reformatted, with a middle dot between the parts.
std::string designTitle(const DesignSheet& sheet) {
    return "Dorvane \u00b7 " + sheet.text(Field::nioFreq) + " MHz \u00b7 " +
           sheet.text(Field::nioCylDia) + " mm";
}

} // namespace dorvane
