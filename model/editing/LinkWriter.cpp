/*
 * Percent-encodes names and texts byte by byte, and LinkWriter joins them into NAME=TEXT pairs
 * separated by '&'.
 */
#include "model/editing/LinkWriter.h"

namespace dorvane {
namespace {

bool unreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-_.!~*'()").find(c) != std::string_view::npos;
}

} // namespace

void appendPercentEncoded(std::string& out, std::string_view text) {
    constexpr char hex[] = "0123456789ABCDEF";
    for (const char c : text) {
        if (unreserved(c)) {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        // The high nibble comes first, then the low one: '&' (0x26) becomes "%26", so an escaped
        // '&' never splits a pair.
        out += hex[byte >> 4];
        out += hex[byte & 15];
    }
}

void LinkWriter::add(std::string_view name, std::string_view text) {
    // '&' goes only between pairs, so the first pair has no separator before it.
    if (!fragment_.empty())
        fragment_ += '&';
    appendPercentEncoded(fragment_, name);
    fragment_ += '=';
    appendPercentEncoded(fragment_, text);
}

} // namespace dorvane
