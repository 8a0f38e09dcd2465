// Reads a shared link's fragment, NAME=TEXT pairs joined by '&' with
// %-escapes, as outside input: a text is taken only where its field could
// hold it, and whatever is ignored is kept with its reason for one short
// notice. Names that are no field are kept aside for other parts of the page.
#pragma once

#include "model/sheet/SheetEntries.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dorvane {

class LinkReader {
public:
    enum class Reason { notAField, notANumber, malformedEscape, noText };

    struct Ignored {
        std::string name; // as the link spells it, cut short
        Reason reason;
    };

    explicit LinkReader(std::string_view fragment);

    // The texts to set, in the link's order.
    const std::vector<std::pair<Field, std::string>>& texts() const { return texts_; }
    const std::vector<Ignored>& ignored() const { return ignored_; }

    // A name that is no field but that another part of the page reads: its
    // text (empty when the link has none), and it is no longer reported.
    std::string claim(std::string_view name);

    // At most two lines: how many entries were ignored, then the first few by
    // caption and reason. Empty when nothing was ignored.
    std::string notice() const;

    static constexpr std::size_t namesShown = 3;
    // Longer names are cut in the notice; no field's name comes near it.
    static constexpr std::size_t nameLimit = 24;

private:
    void ignore(std::string shown, Reason reason, std::string key = {});
    void other(const std::string& name, const std::string& text);

    std::vector<std::pair<Field, std::string>> texts_;
    std::vector<std::pair<std::string, std::string>> others_;
    std::vector<Ignored> ignored_;
    std::vector<std::string> ignoredKeys_; // beside ignored_: the full name of a non-field
};

// Decodes %-escapes; false for a '%' not followed by two hex digits.
bool percentDecode(std::string_view escaped, std::string& out);

} // namespace dorvane
