// The link's writer: each text escaped as the browsers' encodeURIComponent
// escapes it, and read back whole by the link's reader.
#include "model/editing/LinkWriter.h"

#include "model/editing/LinkReader.h"

#include <gtest/gtest.h>

#include <string>

using namespace dorvane;

namespace {

TEST(LinkWriter, EscapesAsTheBrowsersEncodeURIComponent) {
    // expected texts from node's encodeURIComponent
    const struct {
        const char* text;
        const char* escaped;
    } rows[] = {
        {"14,2", "14%2C2"},
        {"a b&c=d%e", "a%20b%26c%3Dd%25e"},
        {"\u00fc \u03a9", "%C3%BC%20%CE%A9"},
        {"-_.!~*'()", "-_.!~*'()"},
        {"#?/+:;@", "%23%3F%2F%2B%3A%3B%40"},
        {"\x01\n\t\"", "%01%0A%09%22"},
    };
    for (const auto& r : rows) {
        std::string out;
        appendPercentEncoded(out, r.text);
        EXPECT_EQ(out, r.escaped) << r.text;
    }
}

TEST(LinkWriter, EveryByteReadsBack) {
    std::string everyByte;
    for (int c = 1; c < 256; ++c)
        everyByte += static_cast<char>(c);
    for (const std::string& text : {everyByte, std::string("=&=&%%25"), std::string()}) {
        LinkWriter writer;
        writer.add("nioFreq", "7");
        writer.add("setting", text);
        LinkReader reader(writer.fragment());
        EXPECT_EQ(reader.claim("setting"), text);
        ASSERT_EQ(reader.texts().size(), 1u);
        EXPECT_EQ(reader.texts()[0].second, "7");
    }
}

} // namespace
