// A message's English and its JSON: placeholders in turn and by number,
// nested messages, numbers and literal parts, and the quoting the page's
// scripts parse.
#include "model/texts/Message.h"
#include "model/texts/MessageJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dorvane {
namespace {

// filledPattern reads %s as the next part in turn and %N$s as part N counted from one, so "%2$s,
// then %1$s" with {"one","two"} gives "two, then one". %% yields one percent sign, and a missing
// part fills as empty text. A percent sign followed by anything else is copied as written.
TEST(MessageTest, FillsPlaceholders) {
    struct Row {
        const char* row;
        std::string pattern;
        std::vector<std::string> parts;
        std::string expected;
    };
    const Row rows[] = {
        {"none", "Link copied.", {}, "Link copied."},
        {"in-turn", "%s While editing %s.", {"A.", "b"}, "A. While editing b."},
        {"by-number", "%2$s, then %1$s", {"one", "two"}, "two, then one"},
        {"percent", "%s %% of %s", {"5", "it"}, "5 % of it"},
        {"missing-part", "%s and %s", {"only"}, "only and "},
        {"stray-percent", "a %-escape", {"x"}, "a %-escape"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(filledPattern(r.pattern, r.parts), r.expected) << r.row;
}

TEST(MessageTest, EnglishWordsNestedMessagesAndNumbers) {
    // Each %s of the outer pattern takes the English of one nested message, in order. The inner
    // message is filled first, its text and its number both copied as given, so "%1$s: %2$s"
    // becomes "Frequency: 7.100".
    const Message m = Message("%s Not calculated: %s, and the results after it.")
                          .message(Message("%1$s: %2$s").text("Frequency").number("7.100"))
                          .message(Message("reactance"));
    EXPECT_EQ(m.english(), "Frequency: 7.100 Not calculated: reactance, and the results after it.");
    // Without parts the English is the id itself, a percent sign and all.
    EXPECT_EQ(Message("a malformed %-escape").english(), "a malformed %-escape");
}

TEST(MessageTest, JsonHoldsIdContextAndArguments) {
    // The second constructor argument is the context. Arguments go into the JSON in the order they
    // were added, each under a key for its kind: id for a nested message, number, or text.
    const Message m = Message("%1$s, %2$s", "spoken name")
                          .message(Message("Cylinder"))
                          .number("50.80")
                          .text("say \"\\\"\n");
    EXPECT_EQ(messageJson(m), "{\"id\":\"%1$s, %2$s\",\"context\":\"spoken name\",\"args\":["
                              "{\"id\":\"Cylinder\"},{\"number\":\"50.80\"},"
                              "{\"text\":\"say \\\"\\\\\\\"\\n\"}]}");
    // With no context and no arguments the object holds the id alone.
    EXPECT_EQ(messageJson(Message("Undo")), "{\"id\":\"Undo\"}");
}

TEST(MessageTest, EqualOnlyWhenEveryPartIs) {
    // Equality looks at each argument's kind as well as its text, so a number "1" and a text "1"
    // differ. Two contexts on the same id differ too.
    EXPECT_EQ(Message("%s").number("1"), Message("%s").number("1"));
    EXPECT_FALSE(Message("%s").number("1") == Message("%s").text("1"));
    EXPECT_FALSE(Message("a", "x") == Message("a", "y"));
}

} // namespace
} // namespace dorvane
