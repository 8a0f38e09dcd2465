// A message as the page's scripts read it:
// {"id","context","args":[{"text"}|{"number"}|message]}, context left out
// when there is none, args when there are none.
#pragma once

#include "model/json/JsonText.h"
#include "model/texts/Message.h"

#include <optional>
#include <string>

namespace dorvane {

Json toJson(const Message& message);
// So that a message is a value wherever a JSON is built.
inline void to_json(Json& json, const Message& message) {
    json = toJson(message);
}

// How a JSON shared by the front ends carries a message: in English for the
// report tool, which prints it, or as the message for the page to word.
enum class MessageForm { english, message };
Json toJson(const Message& message, MessageForm form);
// The message in that form, or null when there is none.
Json messageOrNull(const std::optional<Message>& message, MessageForm form = MessageForm::message);

// Its compact text, for the front ends that hand a message over as text.
std::string messageJson(const Message& message);
void appendMessageJson(std::string& out, const Message& message);

} // namespace dorvane
