// Writes a shared link's fragment, NAME=TEXT pairs joined by '&', escaped
// as a browser's encodeURIComponent escapes them, so LinkReader reads back
// every text it was given.
#pragma once

#include <string>
#include <string_view>

namespace dorvane {

class LinkWriter {
public:
    void add(std::string_view name, std::string_view text);
    const std::string& fragment() const { return fragment_; }

private:
    std::string fragment_;
};

// Every byte but the letters, digits and -_.!~*'() as %XX, upper-case hex.
void appendPercentEncoded(std::string& out, std::string_view text);

} // namespace dorvane
