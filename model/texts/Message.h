// A text the model hands a front end: the English message, the id a
// catalog translates, with the parts it is filled with. Each front end words
// it in its reader's language; english() is the wording in English.
#pragma once

#include <string>
#include <vector>

namespace dorvane {

class Message {
public:
    struct Argument;

    // `id` is the English, marked with N_ or NC_ where it is written; its
    // parts are %s in order or %1$s, %2$s by number, as printf takes them.
    explicit Message(std::string id, std::string context = {});

    // A part the same in every language: a name, a link, a window's text.
    Message& text(std::string literal);
    // A number as the model writes it, with a point: a front end puts the
    // language's decimal mark in.
    Message& number(std::string formatted);
    // A part that is a message of its own, worded first.
    Message& message(Message nested);

    const std::string& id() const { return id_; }
    const std::string& context() const { return context_; }
    const std::vector<Argument>& arguments() const { return arguments_; }

    std::string english() const;

    friend bool operator==(const Message& a, const Message& b);

private:
    std::string id_, context_;
    std::vector<Argument> arguments_;
};

struct Message::Argument {
    enum class Kind { text, number, message };
    Kind kind;
    std::string text;            // text and number
    std::vector<Message> nested; // one for a message
    friend bool operator==(const Argument&, const Argument&) = default;
};

// A pattern's placeholders filled with `parts`: %s in turn, %n$s by number,
// %% a percent sign. A missing part is empty.
std::string filledPattern(const std::string& pattern, const std::vector<std::string>& parts);

} // namespace dorvane
