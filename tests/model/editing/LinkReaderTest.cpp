// A shared link as outside input: which texts are taken, and the notice
// naming what was ignored and why.
#include "model/editing/LinkReader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace dorvane;

namespace {
// The notice's lines in English, one under the other.
std::string noticeText(const LinkReader& link) {
    std::string text;
    for (const Message& line : link.notice())
        (text += text.empty() ? "" : "\n") += line.english();
    return text;
}
} // namespace

TEST(LinkReader, TakesWhatAFieldCanHoldAndNamesTheRest) {
    using Texts = std::vector<std::pair<Field, std::string>>;
    const struct {
        const char* row;
        const char* fragment;
        Texts texts;
        const char* notice;
    } rows[] = {
        {"empty", "", {}, ""},
        {"escaped-comma",
         "nioFreq=14%2C2&nioCylDia=60",
         {{Field::nioFreq, "14,2"}, {Field::nioCylDia, "60"}},
         ""},
        // many tools write the hex digits in lower case
        {"lower-case-escape",
         "nioFreq=14%2c2&nioCylDia=6%2e0",
         {{Field::nioFreq, "14,2"}, {Field::nioCylDia, "6.0"}},
         ""},
        {"upper-case-escape", "nioFreq=14%2C2", {{Field::nioFreq, "14,2"}}, ""},
        // the last of two texts wins, as if the field were set twice in turn
        {"twice",
         "nioFreq=1&nioCylDia=3&nioFreq=2",
         {{Field::nioFreq, "2"}, {Field::nioCylDia, "3"}},
         ""},
        {"empty-pairs", "&&nioFreq=3&", {{Field::nioFreq, "3"}}, ""},
        {"unknown-name", "bogus=1", {}, "Ignored from the link: 1 entry.\nbogus (not a field)"},
        {"not-a-number",
         "nioFaktor=abc",
         {},
         "Ignored from the link: 1 entry.\nCylinder, length to diameter ratio (not a number the "
         "field can hold)"},
        // %00 decodes, to a character no field holds
        {"nul-escape",
         "nioFreq=14%002",
         {},
         "Ignored from the link: 1 entry.\nCylinder, frequency, megahertz (not a number the field "
         "can hold)"},
        {"malformed-escape",
         "nioFreq=14%zz",
         {},
         "Ignored from the link: 1 entry.\nCylinder, frequency, megahertz (a malformed %-escape)"},
        // a '%' too near the end for two digits
        {"cut-escape",
         "nioFreq=14%2",
         {},
         "Ignored from the link: 1 entry.\nCylinder, frequency, megahertz (a malformed %-escape)"},
        {"malformed-name",
         "nio%G1=3",
         {},
         "Ignored from the link: 1 entry.\nnio%G1 (a malformed %-escape)"},
        {"no-text",
         "nioFreq",
         {},
         "Ignored from the link: 1 entry.\nCylinder, frequency, megahertz (no text)"},
        {"many",
         "a=1&b=2&nioFreq=x&c=3&d=4",
         {},
         "Ignored from the link: 5 entries.\na (not a field); b (not a field); Cylinder, "
         "frequency, "
         "megahertz (not a number the field can hold); \u2026"},
        // a long name is cut on a character boundary (é is two bytes)
        {"long-name",
         "%C3%A9%C3%A9%C3%A9%C3%A9%C3%A9%C3%A9%C3%A9%C3%A9%C3%A9%C3%A9%C3%A9%C3%A9%C3%A9=1",
         {},
         "Ignored from the link: 1 entry.\n\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
         "\u00e9\u00e9\u00e9\u2026 (not a field)"},
    };
    for (const auto& r : rows) {
        const LinkReader link(r.fragment);
        EXPECT_EQ(link.texts(), r.texts) << r.row;
        EXPECT_EQ(noticeText(link), r.notice) << r.row;
    }
}

TEST(LinkReader, ClaimedNamesAreHandedOverAndNotReported) {
    LinkReader link("power=100&bogus=1&power=400&nioFreq=3");
    EXPECT_EQ(link.claim("power"), "400");
    EXPECT_EQ(link.claim("absent"), "");
    EXPECT_EQ(noticeText(link), "Ignored from the link: 1 entry.\nbogus (not a field)");
    EXPECT_EQ(link.claim("bogus"), "1");
    EXPECT_EQ(noticeText(link), "");
}

// Every byte from its escape in either case of hex digit ("%2f" as many
// tools write it, "%2F" as a browser does).
TEST(LinkReader, EscapesOfEitherCaseDecode) {
    for (int byte = 0; byte < 256; ++byte) {
        for (const char* digits : {"0123456789abcdef", "0123456789ABCDEF"}) {
            const std::string escaped = {'%', digits[byte >> 4], digits[byte & 15]};
            std::string decoded;
            EXPECT_TRUE(percentDecode(escaped, decoded)) << escaped;
            EXPECT_EQ(decoded, std::string(1, static_cast<char>(byte))) << escaped;
        }
    }
}
