// One figure read from a measured sweep: a value with the decimals it is
// shown with, or the reason the sweep gives none.
#pragma once

#include "model/texts/Message.h"

#include <optional>
#include <string>
#include <string_view>

namespace dorvane {

struct MeasuredFigure {
    MeasuredFigure(std::string_view key, int decimals) : key(key), decimals(decimals) {}

    std::string_view key; // the report tool's name: "resonance_MHz"
    int decimals;         // as shown
    double value = 0;
    std::optional<Message> reason; // set when there is no value

    bool formed() const { return !reason; }
    // The value as a label shows it, or the reason in English.
    std::string text() const;
    // Stores a value, or a reason when it is not finite.
    void set(double v);
    void withhold(Message why) {
        value = 0;
        reason = std::move(why);
    }
};

} // namespace dorvane
