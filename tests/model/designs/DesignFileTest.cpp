// The design file as the page exports it and the report tool reads it: its
// exact text, a design written and read back opening as it was, and every
// kind of file that is none refused with its own message.
#include "model/designs/DesignFile.h"

#include "model/session/PageState.h"
#include "model/session/Session.h"
#include "model/sheet/SheetEntries.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

using namespace dorvane;

namespace {

// A refused read records a test failure and returns an empty DesignFile, so the checks after it
// still run instead of stopping.
DesignFile opened(const std::variant<DesignFile, Message>& read) {
    if (const auto* refused = std::get_if<Message>(&read)) {
        ADD_FAILURE() << "refused: " << refused->english();
        return {};
    }
    return std::get<DesignFile>(read);
}

// Gives the refusal's English text, or the marker "(read)" when the text opens, so a single string
// comparison covers both outcomes.
std::string refusal(std::string_view text) {
    const auto read = DesignFile::read(text);
    if (const auto* refused = std::get_if<Message>(&read))
        return refused->english();
    return "(read)";
}

TEST(DesignFile, WritesEveryFieldAndEntryUnderItsFormatAndVersion) {
    const DesignFile file("Balcony 40 m", {{"nioFreq", "7.100"}, {"nioCylDia", "50,80"}},
                          {{"power", "400"}});
    // The exact text: two-space indentation, members in the order format, version, name, fields,
    // entries, and a closing newline; nioFreq stays before nioCylDia even though that is not
    // alphabetical, and "50,80" keeps its comma as typed.
    EXPECT_EQ(file.text(), R"({
  "format": "dorvane-design",
  "version": 1,
  "name": "Balcony 40 m",
  "fields": {
    "nioFreq": "7.100",
    "nioCylDia": "50,80"
  },
  "entries": {
    "power": "400"
  }
}
)");
}

TEST(DesignFile, ADesignWrittenAndReadBackOpensAsItWasLeft) {
    Session session;
    session.startUp();
    session.typeOver(Field::nioFreq, "14.2");
    session.exit(Field::nioFreq);
    session.typeEntry("power", "250");
    session.setEntry("gap", "75");
    // lang is set like the other entries, yet the file read back holds only power and gap, so lang
    // is not part of what a design file keeps.
    session.setEntry("lang", "de");
    // Quotes and a two-byte character in the name check that the JSON escaping and the UTF-8 both
    // survive the round trip.
    const DesignFile written = DesignFile::of(session, "20 m, \"the tall one\" \u00fc");
    const DesignFile read = opened(DesignFile::read(written.text()));

    EXPECT_EQ(read.name(), "20 m, \"the tall one\" \u00fc");
    EXPECT_EQ(read.fields(), written.fields());
    // Every field is written, all fieldCount of them, and not only the two that were changed.
    ASSERT_EQ(read.fields().size(), fieldCount);
    EXPECT_EQ(read.entries(), (DesignFile::Texts{{"power", "250"}, {"gap", "75"}}));

    // Opened like a link it calculates afresh, as the report tool does
    // with the same texts.
    PageState page;
    page.open(read.fragment());
    EXPECT_EQ(page.claim("power"), "250");
    EXPECT_EQ(page.claim("gap"), "75");
    EXPECT_TRUE(page.linkNotice().empty());
    // A second session given only the field texts computes the labels afresh, so the page's labels
    // are compared with a fresh calculation and not with the labels of the session that wrote the
    // file.
    Session afresh;
    for (const auto& e : fieldEntries)
        afresh.setText(e.field, session.sheet().text(e.field));
    afresh.startUp();
    for (const auto& e : fieldEntries)
        EXPECT_EQ(page.sheet().text(e.field), session.sheet().text(e.field)) << e.name;
    for (const auto& e : labelEntries)
        EXPECT_EQ(page.sheet().text(e.label), afresh.sheet().text(e.label)) << e.name;
    // dorvane-sheet --as-typed nioFreq=14.2 gives the same
    EXPECT_EQ(page.sheet().text(Label::nTurns), "7");
}

TEST(DesignFile, AFileThatIsNoneIsRefusedWithItsReason) {
    const std::string notJson =
        "The file is not a design file: it is not JSON. Nothing was opened.";
    const std::string other = "The file is JSON but not a Dorvane design file. Nothing was opened.";
    const auto damaged = [](const char* member) {
        return std::string("The design file is damaged: its \"") + member +
               "\" is missing or not what it should hold. Nothing was opened.";
    };
    // The format member that every row spliced with it carries, so those rows fail on a later
    // member.
    const std::string ok = R"("format":"dorvane-design")";
    const struct {
        const char* why;
        std::string text;
        std::string refusal;
    } rows[] = {
        {"empty", "", notJson},
        {"cut short", "{" + ok + ",\"version\":1", notJson},
        {"a picture's bytes", "\x89PNG\r\n\x1a\n", notJson},
        {"text that is not UTF-8", "{" + ok + ",\"name\":\"\xff\"}", notJson},
        {"an array", "[1,2]", other},
        {"a bare text", "\"dorvane-design\"", other},
        {"an object without a format", R"({"version":1,"fields":{}})", other},
        {"another program's format", R"({"format":"touchstone","version":1,"fields":{}})", other},
        {"no version", "{" + ok + R"(,"fields":{}})", damaged("version")},
        {"a version as text", "{" + ok + R"(,"version":"1","fields":{}})", damaged("version")},
        {"a version 0", "{" + ok + R"(,"version":0,"fields":{}})", damaged("version")},
        {"a version 1.5", "{" + ok + R"(,"version":1.5,"fields":{}})", damaged("version")},
        {"a newer version", "{" + ok + R"(,"version":2,"fields":{}})",
         "The file is a design file of version 2, from a newer Dorvane; this one reads up to "
         "version 1. Nothing was opened."},
        {"a far newer version", "{" + ok + R"(,"version":40000,"fields":"anything"})",
         "The file is a design file of version 40000, from a newer Dorvane; this one reads up to "
         "version 1. Nothing was opened."},
        {"a name that is a number", "{" + ok + R"(,"version":1,"name":7,"fields":{}})",
         damaged("name")},
        {"no fields", "{" + ok + R"(,"version":1})", damaged("fields")},
        {"fields as an array", "{" + ok + R"(,"version":1,"fields":["7.1"]})", damaged("fields")},
        {"a field's number not a text", "{" + ok + R"(,"version":1,"fields":{"nioFreq":7.1}})",
         damaged("fields")},
        {"entries as a text", "{" + ok + R"(,"version":1,"fields":{},"entries":"power=5"})",
         damaged("entries")},
    };
    for (const auto& r : rows)
        EXPECT_EQ(refusal(r.text), r.refusal) << r.why;
}

TEST(DesignFile, AFileLargerThanAnyDesignIsRefusedBeforeItIsRead) {
    // The smallest object that reads, padded below with spaces up to exactly maxBytes.
    const std::string body = "{\"format\":\"dorvane-design\",\"version\":1,\"fields\":{}}";
    // Padded to the limit with a JSON's own white space, it is still read.
    std::string atLimit = body + std::string(DesignFile::maxBytes - body.size(), ' ');
    EXPECT_EQ(refusal(atLimit), "(read)");
    // One byte past the limit is already refused; the size counts kB of 1024 bytes, as the 40 MiB
    // text below shows by reading 40960 kB.
    EXPECT_EQ(refusal(atLimit + ' '),
              "The file holds 65 kB, more than any design file (at most 64 kB). Nothing was "
              "opened.");
    // 40 MiB of open brackets is never parsed; it is refused on its size alone.
    const std::string huge(40 * 1024 * 1024, '[');
    EXPECT_EQ(refusal(huge), "The file holds 40960 kB, more than any design file (at most 64 kB). "
                             "Nothing was opened.");
}

TEST(DesignFile, TextsTheFieldsCannotTakeAreLeftAsALinksAreAndSaidSo) {
    // A file is outside input like a link: what it holds goes through the
    // link's rules, so a hostile text is ignored and named, never set.
    const DesignFile read = opened(DesignFile::read(
        R"({"format":"dorvane-design","version":1,"name":"hostile",)"
        R"("fields":{"nioFreq":"14.2","nioCylDia":"1e9","nWireDia":"<script>","rm -rf":"1",)"
        R"("nioMeasBW":"a&nioFreq=99"},"entries":{"power":"-3"}})"));
    PageState page;
    page.open(read.fragment());
    EXPECT_EQ(page.sheet().text(Field::nioFreq), "14.2");
    // "1e9" is not taken, so the cylinder diameter keeps the text it opens with.
    EXPECT_EQ(page.sheet().text(Field::nioCylDia), "50.80");
    // "a&nioFreq=99" is refused as a single text; its & does not split it into a second pair,
    // since nioFreq still reads 14.2.
    EXPECT_EQ(page.sheet().text(Field::nioMeasBW), "50.000");
    // Two lines, a count and then the names, in the same form the link reader gives.
    ASSERT_EQ(page.linkNotice().size(), 2u);
    // Five: nioCylDia, nWireDia, "rm -rf", nioMeasBW, and the entry power with its "-3".
    EXPECT_EQ(page.linkNotice()[0].english(), "Ignored from the link: 5 entries.");
}

TEST(DesignFile, ANameIsCutAtItsLimitNeverInsideACharacter) {
    const std::string ascii(100, 'a');
    std::string umlauts;
    for (int i = 0; i < 100; ++i)
        umlauts += "\u00fc";
    const struct {
        const char* why;
        std::string name, kept;
    } rows[] = {
        {"short", "40 m", "40 m"},
        {"long", ascii, std::string(DesignFile::nameLimit, 'a')},
        {"two bytes a character", umlauts, umlauts.substr(0, 2 * DesignFile::nameLimit)},
        {"empty", "", ""},
    };
    for (const auto& r : rows) {
        // cutName and the constructor must cut alike, so a name set directly comes out the same as
        // one that has been cut.
        EXPECT_EQ(cutName(r.name), r.kept) << r.why;
        EXPECT_EQ(DesignFile(r.name, {}, {}).name(), r.kept) << r.why;
    }
}

} // namespace
