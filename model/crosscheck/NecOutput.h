// The figures of a nec2c run, read from its output text: per frequency the
// feed impedance ("ANTENNA INPUT PARAMETERS") and the efficiency ("POWER
// BUDGET"), and the pattern's average gain ("AVERAGE POWER GAIN").
#pragma once

#include "model/texts/Message.h"
#include <complex>
#include <optional>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dorvane {

struct NecOutput {
    struct Frequency {
        std::complex<double> impedanceOhm;
        std::optional<double> efficiencyPercent;
    };
    std::vector<Frequency> frequencies; // in the order the engine ran them
    std::optional<double> averageGain;  // of the last pattern

    // The figures, or why the text holds none, in one line.
    static std::variant<NecOutput, Message> parse(std::string_view text);
};

} // namespace dorvane
