#include "model/designs/DesignFile.h"

#include "model/editing/LinkWriter.h"
#include "model/session/PageState.h"
#include "model/session/Session.h"
#include "model/sheet/SheetEntries.h"
#include "model/texts/Marks.h"

#include <string>

namespace dorvane {
namespace {

constexpr std::size_t bytesPerKB = 1024;

Message damaged(const char* member) {
    // TRANSLATORS: a design file could not be imported; %s is the name of the
    // JSON member that is missing or of the wrong kind ("fields", "name"), as
    // the file spells it. One line of the page's status line.
    return Message(N_("The design file is damaged: its \"%s\" is missing or not what it should "
                      "hold. Nothing was opened."))
        .text(member);
}

// An object of texts by name, in the file's order, into `out`.
bool readTexts(const Json& doc, const char* member, DesignFile::Texts& out, bool required) {
    const auto found = doc.find(member);
    if (found == doc.end())
        return !required;
    if (!found->is_object())
        return false;
    for (const auto& [name, text] : found->items()) {
        if (!text.is_string())
            return false;
        out.emplace_back(name, text.get<std::string>());
    }
    return true;
}

} // namespace

std::string cutName(std::string_view name) {
    std::size_t characters = 0, end = 0;
    for (; end < name.size(); ++end)
        // A byte that starts a character, not one that continues it.
        if ((static_cast<unsigned char>(name[end]) & 0xC0) != 0x80 &&
            characters++ == DesignFile::nameLimit)
            break;
    return std::string(name.substr(0, end));
}

DesignFile::DesignFile(std::string name, Texts fields, Texts entries)
    : name_(cutName(name)), fields_(std::move(fields)), entries_(std::move(entries)) {}

DesignFile DesignFile::of(const Session& session, std::string_view name) {
    Texts fields;
    for (const auto& e : fieldEntries)
        fields.emplace_back(e.name, session.sheet().text(e.field));
    Texts entries;
    for (const auto& entry : session.entries())
        if (entry.first != PageState::languageEntry)
            entries.push_back(entry);
    return {std::string(name), std::move(fields), std::move(entries)};
}

Message DesignFile::tooLarge(std::size_t bytes) {
    // TRANSLATORS: a file offered for import is refused before it is read;
    // the first %s is its size, the second the most a design file may
    // hold, both in kilobytes (kB). One line of the status line.
    return Message(N_("The file holds %s kB, more than any design file (at most %s kB). "
                      "Nothing was opened."))
        .number(std::to_string((bytes + bytesPerKB - 1) / bytesPerKB))
        .number(std::to_string(maxBytes / bytesPerKB));
}

std::variant<DesignFile, Message> DesignFile::read(std::string_view text) {
    if (text.size() > maxBytes)
        return tooLarge(text.size());
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded())
        // TRANSLATORS: a file offered for import is not JSON at all (a picture,
        // a text, a damaged file). One line of the status line.
        return Message(N_("The file is not a design file: it is not JSON. Nothing was opened."));
    const auto formatOf = doc.is_object() ? doc.find("format") : doc.end();
    if (!doc.is_object() || formatOf == doc.end() || *formatOf != format)
        // TRANSLATORS: a file offered for import is JSON but of another program
        // or another kind. One line of the status line.
        return Message(N_("The file is JSON but not a Dorvane design file. Nothing was opened."));
    const auto versionOf = doc.find("version");
    if (versionOf == doc.end() || !versionOf->is_number_integer() || *versionOf < 1)
        return damaged("version");
    if (*versionOf > version)
        // TRANSLATORS: a design file written by a later Dorvane is refused; the
        // first %s is the file's version, the second the newest this program
        // reads (whole numbers). One line of the status line.
        return Message(N_("The file is a design file of version %s, from a newer Dorvane; this one "
                          "reads up to version %s. Nothing was opened."))
            .number(versionOf->dump())
            .number(std::to_string(version));
    std::string name;
    if (const auto nameOf = doc.find("name"); nameOf != doc.end()) {
        if (!nameOf->is_string())
            return damaged("name");
        name = nameOf->get<std::string>();
    }
    Texts fields, entries;
    if (!readTexts(doc, "fields", fields, true))
        return damaged("fields");
    if (!readTexts(doc, "entries", entries, false))
        return damaged("entries");
    return DesignFile(std::move(name), std::move(fields), std::move(entries));
}

Json DesignFile::json() const {
    Json fields = Json::object(), entries = Json::object();
    for (const auto& [name, text] : fields_)
        fields[name] = text;
    for (const auto& [name, text] : entries_)
        entries[name] = text;
    return {{"format", format},
            {"version", version},
            {"name", name_},
            {"fields", std::move(fields)},
            {"entries", std::move(entries)}};
}

std::string DesignFile::text() const {
    return jsonText(json(), 2) + '\n';
}

std::string DesignFile::fragment() const {
    LinkWriter writer;
    for (const auto& [name, text] : fields_)
        writer.add(name, text);
    for (const auto& [name, text] : entries_)
        writer.add(name, text);
    return writer.fragment();
}

} // namespace dorvane
