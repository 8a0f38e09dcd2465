// A notifier that shows nothing and keeps what it was given, in order: for
// the report tool and for tests.
#pragma once

#include "model/sheet/Notifier.h"

#include <string>
#include <vector>

namespace dorvane {

class RecordingNotifier : public Notifier {
public:
    struct Event {
        bool isFault;
        std::string text;
        bool operator==(const Event&) const = default;
    };

    void showMessage(const std::string& text) override { events.push_back({false, text}); }
    void showFault(const std::string& text) override { events.push_back({true, text}); }

    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (!e.isFault)
                out.push_back(e.text);
        return out;
    }

    std::vector<Event> events;
};

} // namespace dorvane
