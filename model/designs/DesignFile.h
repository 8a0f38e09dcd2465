// A design kept apart from the link: its name, the sixteen field texts and
// the page's own entries, as the small JSON file the page exports and imports
// and the report tool reads and writes. Reading treats the file as outside
// input: too large, not JSON, not a design file or from a newer version is
// refused with a message; the texts themselves go through the link's rules.
#pragma once

#include "model/json/JsonText.h"
#include "model/texts/Message.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace dorvane {

class Session;

class DesignFile {
public:
    using Texts = std::vector<std::pair<std::string, std::string>>;

    // What the file's "format" says, so a JSON of another program is told apart.
    static constexpr const char* format = "dorvane-design";
    // Raised whenever a member changes meaning or a required one is added; a
    // reader refuses a file of a later version rather than guess at it.
    static constexpr int version = 1;
    // A design file is about 1 kB (sixteen short texts, a few entries and a
    // name); 64 kB leaves room for a hand-edited one, while a huge file is
    // refused before it is parsed.
    static constexpr std::size_t maxBytes = 64 * 1024;
    // Characters of a name kept: more than a list row shows, and a name of
    // any length in a file is cut there.
    static constexpr std::size_t nameLimit = 80;

    DesignFile() = default;
    DesignFile(std::string name, Texts fields, Texts entries);
    // The design as the session holds it: every field's text and the entries.
    static DesignFile of(const Session& session, std::string_view name);

    // The file, or the message saying why the text is none.
    static std::variant<DesignFile, Message> read(std::string_view text);
    // Why a file of so many bytes, more than maxBytes, is not read: for a
    // reader that stops reading at the limit.
    static Message tooLarge(std::size_t bytes);

    const std::string& name() const { return name_; }
    // Field names and texts as the file gives them, in its order.
    const Texts& fields() const { return fields_; }
    const Texts& entries() const { return entries_; }

    Json json() const;
    // The file's text, indented for a person who opens it.
    std::string text() const;
    // The design as a link's fragment, for the link's reader to take: each
    // text is then held to the same rules as a shared link's.
    std::string fragment() const;

private:
    std::string name_;
    Texts fields_, entries_;
};

// The name cut to DesignFile::nameLimit characters, never inside one.
std::string cutName(std::string_view name);

} // namespace dorvane
