/*
 * Turns a Message into the JSON object the page reads, recursing into nested messages. It also
 * gives the message's English form, a null when there is no message, and the compact text of the
 * object.
 */
#include "model/texts/MessageJson.h"

namespace dorvane {

Json toJson(const Message& message) {
    Json out{{"id", message.id()}};
    if (!message.context().empty())
        out["context"] = message.context();
    if (!message.arguments().empty()) {
        Json args = Json::array();
        for (const auto& a : message.arguments()) {
            using Kind = Message::Argument::Kind;
            // A nested message becomes an object of its own with no kind key, while a text or
            // number becomes a one-key object named by its kind.
            if (a.kind == Kind::message)
                args.push_back(toJson(a.nested.front()));
            else
                args.push_back(Json{{a.kind == Kind::text ? "text" : "number", a.text}});
        }
        out["args"] = std::move(args);
    }
    return out;
}

Json toJson(const Message& message, MessageForm form) {
    // The English form flattens nested messages into one string, so its parts can no longer be
    // translated separately.
    return form == MessageForm::english ? Json(message.english()) : toJson(message);
}

Json messageOrNull(const std::optional<Message>& message, MessageForm form) {
    return message ? toJson(*message, form) : Json();
}

std::string messageJson(const Message& message) {
    return jsonText(toJson(message));
}

void appendMessageJson(std::string& out, const Message& message) {
    out += messageJson(message);
}

} // namespace dorvane
