/*
 * Holds a message's id and its arguments, and words it in English by filling the id's pattern with
 * the arguments. The text, number and message calls each append one argument and return the
 * message, so calls chain. The order of those calls is the order in which %s takes the parts, and
 * %n$s counts from one in that same order.
 */
#include "model/texts/Message.h"

#include <cctype>
#include <utility>

namespace dorvane {

Message::Message(std::string id, std::string context)
    : id_(std::move(id)), context_(std::move(context)) {}

Message& Message::text(std::string literal) {
    arguments_.push_back({Argument::Kind::text, std::move(literal), {}});
    return *this;
}

Message& Message::number(std::string formatted) {
    arguments_.push_back({Argument::Kind::number, std::move(formatted), {}});
    return *this;
}

// A nested message is kept as the only element of a vector, so Argument can hold a Message while
// Message is still incomplete. english() and toJson read front().
Message& Message::message(Message nested) {
    arguments_.push_back({Argument::Kind::message, {}, {std::move(nested)}});
    return *this;
}

std::string Message::english() const {
    std::vector<std::string> parts;
    parts.reserve(arguments_.size());
    for (const Argument& a : arguments_)
        parts.push_back(a.kind == Argument::Kind::message ? a.nested.front().english() : a.text);
    // With no arguments the id is returned unchanged, so "%%" in a plain message stays two
    // characters instead of becoming one.
    return arguments_.empty() ? id_ : filledPattern(id_, parts);
}

bool operator==(const Message& a, const Message& b) {
    return a.id_ == b.id_ && a.context_ == b.context_ && a.arguments_ == b.arguments_;
}

std::string filledPattern(const std::string& pattern, const std::vector<std::string>& parts) {
    std::string out;
    std::size_t next = 0;
    const auto part = [&](std::size_t k) { return k < parts.size() ? parts[k] : std::string(); };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A % that ends the pattern is copied as it is.
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        if (pattern[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        if (pattern[i + 1] == 's') {
            out += part(next++);
            ++i;
            continue;
        }
        // Reads the digits after the %. For example, %12$s gives n = 12, which fills in part 11.
        std::size_t j = i + 1, n = 0;
        while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j])))
            n = n * 10 + static_cast<std::size_t>(pattern[j++] - '0');
        // j > i + 1 requires at least one digit. For %0$s, n - 1 wraps to the largest size_t,
        // which part turns into an empty string.
        if (j + 1 < pattern.size() && j > i + 1 && pattern[j] == '$' && pattern[j + 1] == 's') {
            out += part(n - 1);
            i = j + 1;
            continue;
        }
        // Any other %, such as %d, keeps only the percent sign; the following character is copied
        // on the next pass.
        out += '%';
    }
    return out;
}

} // namespace dorvane
