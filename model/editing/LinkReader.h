// Reads a shared link's fragment, NAME=TEXT pairs joined by '&' with
// %-escapes, as outside input: a text is taken only where its field could
// hold it, and whatever is ignored is kept with its reason for one short
// notice. The page's own entries (the power) are read by their own rules;
// other names are kept aside for other parts of the page.
#pragma once

#include "model/editing/FieldEditor.h"
#include "model/sheet/SheetEntries.h"
#include "model/texts/Message.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dorvane {

class LinkReader {
public:
    enum class Reason { notAField, notANumber, malformedEscape, noText, notAValue };

    // An entry of the page's own beside the fields, and the rule its text
    // must pass.
    struct Entry {
        std::string_view name;
        bool (*takes)(std::string_view text);
    };

    struct Ignored {
        std::string name; // as the link spells it, cut short
        Reason reason;
        std::optional<Field> field; // named by its spoken name
    };

    explicit LinkReader(std::string_view fragment, std::span<const Entry> entries = {});

    // The texts to set, the last of each field's, in the order the fields
    // first appear.
    const std::vector<std::pair<Field, std::string>>& texts() const { return texts_; }
    const std::vector<Ignored>& ignored() const { return ignored_; }
    // The page's own entries its rules took, by name, in the link's order.
    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

    // A name that is no field but that another part of the page reads: its
    // text (empty when the link has none), and it is no longer reported.
    std::string claim(std::string_view name);

    // At most two lines: how many entries were ignored, then the first few by
    // caption and reason. None when nothing was ignored.
    std::vector<Message> notice() const;

    static constexpr std::size_t namesShown = 3;
    // Longer names are cut in the notice; no field's name comes near it.
    static constexpr std::size_t nameLimit = 24;
    // A link is outside input of any length: a name or text longer than
    // these (as the link spells it) is ignored without being decoded, so
    // reading one costs no more memory than the link itself.
    static constexpr std::size_t longestName = 256;
    static constexpr std::size_t longestText = FieldEditor::maxLength;
    // So many ignored entries, and names no field, are kept to be named or
    // claimed; beyond them a link's entries are only counted.
    static constexpr std::size_t ignoredKept = 256, othersKept = 64;

private:
    void ignore(std::string shown, Reason reason, std::string key = {},
                std::optional<Field> field = {});
    void other(const std::string& name, const std::string& text);
    template <class Key>
    static void keepLast(std::vector<std::pair<Key, std::string>>& kept, const Key& key,
                         const std::string& text);

    std::vector<std::pair<Field, std::string>> texts_;
    std::vector<std::pair<std::string, std::string>> entries_;
    std::vector<std::pair<std::string, std::string>> others_;
    std::vector<Ignored> ignored_;
    std::vector<std::string> ignoredKeys_; // beside ignored_: the full name of a non-field
    std::size_t moreIgnored_ = 0;
};

// Decodes %-escapes, either case of hex digit; false for a '%' not
// followed by two hex digits.
bool percentDecode(std::string_view escaped, std::string& out);

} // namespace dorvane
