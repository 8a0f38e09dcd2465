/*
 * Opens each design in its own PageState and lays the two side by side as rows: the field texts,
 * then the label (result) texts, then every entry either side holds, each with both texts and
 * whether they differ. The rows are built once in the constructor. json() later reads them,
 * together with each side's link notice and fault. The states own the sheets that sheet() returns,
 * so those sheets live as long as the comparison.
 */
#include "model/designs/DesignComparison.h"

#include "model/session/PageState.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/SheetEntries.h"
#include "model/texts/MessageJson.h"
#include "model/texts/PageTexts.h"

#include <algorithm>

namespace dorvane {
namespace {

// Indexed by the value of Kind, so this order must stay field, label, entry.
constexpr const char* kindNames[] = {"field", "label", "entry"};

// A linear search by name that returns a pointer into the session's entries, or nullptr when that
// side has no such entry, which leaves that side's text empty.
const std::string* entryOf(const Session::Entries& entries, const std::string& name) {
    // libc++ of the page's build has no std::ranges::find_if
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const auto& e) { return e.first == name; });
    return found == entries.end() ? nullptr : &found->second;
}

} // namespace

DesignComparison::DesignComparison(const DesignFile& first, const DesignFile& second) {
    const DesignFile* files[sides] = {&first, &second};
    for (std::size_t s = 0; s < sides; ++s) {
        // Both sides are opened from the file's link fragment, so every text passes the same rules
        // a shared link's does before it reaches a row.
        states_[s] = std::make_unique<PageState>();
        states_[s]->open(files[s]->fragment());
        // The page's other parts claim their entries as they start; so here.
        states_[s]->claim(PageState::gapEntry);
        names_[s] = files[s]->name();
    }
    // differs compares the texts as they stand: an entry missing on one side (empty text) differs
    // from a nonempty one but not from one that is present and empty.
    const auto add = [&](std::string name, Kind kind, std::array<std::string, sides> texts) {
        const bool differs = texts[0] != texts[1];
        rows_.push_back({std::move(name), kind, std::move(texts), differs});
    };
    for (const auto& e : fieldEntries)
        add(std::string(e.name), Kind::field, {sheet(0).text(e.field), sheet(1).text(e.field)});
    for (const auto& e : labelEntries)
        add(std::string(e.name), Kind::label, {sheet(0).text(e.label), sheet(1).text(e.label)});
    // Entries by the first design's order, then those only the second holds.
    std::vector<std::string> entryNames;
    // Names are gathered in first-seen order, so the first design's come first and then those only
    // the second holds; std::find skips repeats, and the cost grows with the square of the entry
    // count.
    for (const auto& state : states_)
        for (const auto& [name, text] : state->session().entries())
            if (std::find(entryNames.begin(), entryNames.end(), name) == entryNames.end())
                entryNames.push_back(name);
    for (const auto& name : entryNames) {
        std::array<std::string, sides> texts;
        for (std::size_t s = 0; s < sides; ++s)
            if (const auto* text = entryOf(states_[s]->session().entries(), name))
                texts[s] = *text;
        add(name, Kind::entry, std::move(texts));
    }
}

DesignComparison::~DesignComparison() = default;

const DesignSheet& DesignComparison::sheet(std::size_t side) const {
    return states_[side]->sheet();
}

std::vector<Message> DesignComparison::notice(std::size_t side) const {
    return states_[side]->linkNotice();
}

// A fault is reported only while the side's currency names a first result not written; otherwise
// any lastFault() is not shown.
std::optional<std::string> DesignComparison::fault(std::size_t side) const {
    if (!states_[side]->currency().firstNotWritten())
        return std::nullopt;
    return states_[side]->lastFault();
}

Json DesignComparison::json() const {
    Json designs = Json::array();
    for (std::size_t s = 0; s < sides; ++s) {
        Json notice = Json::array();
        for (const Message& line : this->notice(s))
            notice.push_back(line);
        designs.push_back({{"name", names_[s]},
                           {"notice", std::move(notice)},
                           {"fault", fault(s) ? Json(reportedMessage(*fault(s))) : Json()}});
    }
    Json rows = Json::array();
    for (const Row& row : rows_) {
        Json json = {{"name", row.name}, {"kind", kindNames[static_cast<int>(row.kind)]}};
        if (row.kind == Kind::field)
            json["said"] = spokenName(*fieldByName(row.name));
        else if (row.kind == Kind::label)
            json["said"] = spokenName(*labelByName(row.name));
        json["texts"] = row.texts;
        json["differs"] = row.differs;
        rows.push_back(std::move(json));
    }
    return {{"designs", std::move(designs)}, {"rows", std::move(rows)}};
}

} // namespace dorvane
