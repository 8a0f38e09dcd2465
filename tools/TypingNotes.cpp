/*
 * Words for the report tool. typeAssignments drives a Session through start-up and each text, and
 * tags every new report with the step that raised it. partnerNote and currencyNote each turn a
 * finished sheet, or a set of result states, into one summary line or none. Field names come from
 * entry(field).name throughout.
 */
#include "tools/TypingNotes.h"

#include "model/session/Session.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/FieldCoupling.h"
#include "model/texts/PageTexts.h"
#include "tools/FieldNames.h"

#include <algorithm>
#include <cmath>

namespace dorvane {
namespace {

// Field texts are decimals read as doubles: a difference of exactly half an
// inch unit must not tip over on the arithmetic's last bits (in double
// precision, as under valgrind, 50.8127 mm against 2.000 inch does).
constexpr long double readingSlack = 1e-9L;

bool disagree(const DesignSheet& sheet, Field mm, Field inch) {
    // The inch field's rounding tolerance is half its last digit: with 3 decimals it is 0.5 ×
    // 10^-3 = 0.0005.
    const long double halfUnit = 0.5L * std::pow(10.0L, -entry(inch).decimals);
    const long double carried = static_cast<long double>(sheet.value(mm)) / mmPerInch;
    // Scaling the tolerance by 1 + readingSlack lets a difference of exactly half a unit still
    // count as agreement.
    return std::fabs(carried - sheet.value(inch)) > halfUnit * (1 + readingSlack);
}

std::string shown(const DesignSheet& sheet, Field field) {
    return std::string(entry(field).name) + " " + quotedText(sheet.text(field));
}

} // namespace

std::string typingOrigin(Field field, const std::string& text) {
    return "typing " + std::string(entry(field).name) + "=" + quotedText(text);
}

std::string leavingOrigin(Field field) {
    return "leaving " + std::string(entry(field).name);
}

std::vector<std::string> typeAssignments(Session& session, const Assignments& texts) {
    session.startUp();
    // Reports already present after start-up keep empty origins, so origins stays index-aligned
    // with session.reports().
    std::vector<std::string> origins(session.reports().size());
    for (const auto& [field, text] : texts) {
        session.typeOver(field, text);
        session.exit(field);
        // Only the reports added by this text's typing and exit are tagged. A report whose where
        // is exit names the leaving; every other one names the typing of the finished text.
        for (std::size_t k = origins.size(); k < session.reports().size(); ++k)
            origins.push_back(session.reports()[k].where == Session::Where::exit
                                  ? leavingOrigin(field)
                                  : typingOrigin(field, text));
    }
    return origins;
}

std::optional<std::string> partnerNote(const DesignSheet& sheet) {
    std::string pairs;
    for (const auto& e : fieldEntries) {
        const auto inch = FieldCoupling::inchPartner(e.field);
        // Fields without an inch partner are skipped, as are pairs within rounding. Each
        // disagreeing pair appends "mm-field and inch-field", with commas between pairs.
        if (!inch || !disagree(sheet, e.field, *inch))
            continue;
        (((pairs += pairs.empty() ? "" : ", ") += shown(sheet, e.field)) += " and ") +=
            shown(sheet, *inch);
    }
    if (pairs.empty())
        return std::nullopt;
    return pairs + " tell different lengths: each text is set as it stands; --as-typed types the "
                   "texts as the window does, which carries a length to its partner";
}

std::optional<std::string> currencyNote(const std::array<ResultState, labelCount>& states) {
    std::string line;
    for (ResultState state :
         {ResultState::notWritten, ResultState::pending, ResultState::earlierDesign}) {
        // States are grouped in the fixed order notWritten, pending, earlierDesign. Within a
        // group, labels follow labelEntries order joined by commas, and the group ends with its
        // stateWords. Groups are joined by "; ".
        std::string names;
        for (const auto& e : labelEntries)
            if (states[static_cast<std::size_t>(e.label)] == state)
                (names += names.empty() ? "" : ", ") += e.name;
        if (!names.empty())
            (((line += line.empty() ? "" : "; ") += names) += ' ') += stateWords(state);
    }
    if (line.empty())
        return std::nullopt;
    // The closing hint is added whenever any label is earlierDesign.
    const bool efficiencyEarlier = std::ranges::any_of(labelEntries, [&](const LabelEntry& e) {
        return states[static_cast<std::size_t>(e.label)] == ResultState::earlierDesign;
    });
    return "as typed, results not current: " + line +
           (efficiencyEarlier ? " (typing " + std::string(entry(Field::nioMeasBW).name) +
                                    " last evaluates the efficiency for the design)"
                              : std::string());
}

} // namespace dorvane
