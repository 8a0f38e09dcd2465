// The figures of a nec2c run, read from its output text: per frequency the
// feed impedance ("ANTENNA INPUT PARAMETERS") and the efficiency ("POWER
// BUDGET"), the pattern's average gain ("AVERAGE POWER GAIN") and the
// power gain of each pattern's directions ("RADIATION PATTERNS").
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
    struct Direction {
        double thetaDeg, phiDeg; // from the zenith; from the x axis
        double gainDbi;          // total power gain, -999.99 where none
    };
    std::vector<Frequency> frequencies;           // in the order the engine ran them
    std::vector<std::vector<Direction>> patterns; // each RP's, in order
    std::optional<double> averageGain;            // of the last pattern
    std::vector<double> averageGains;             // of each pattern that averaged, in order

    // The figures, or why the text holds none, in one line.
    static std::variant<NecOutput, Message> parse(std::string_view text);
};

} // namespace dorvane
