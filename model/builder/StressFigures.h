// Rough figures at the transmitter's power, from the sheet's results: the
// current through the tuning coil (taken as the antenna current), the voltage
// across it, the voltage on the cylinders and the power lost in the coil.
#pragma once

#include "model/sheet/SheetEntries.h"
#include "model/texts/Marks.h"
#include "model/texts/Message.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace dorvane {

class DesignSheet;

struct StressFigures {
    static constexpr double minPowerW = 1;
    static constexpr double maxPowerW = 10000;
    static constexpr double defaultPowerW = 100;
    // TRANSLATORS: the heading of the builder's box of rough stress figures at the transmitter's
    // power (coil current, voltages, coil loss). Two words, lower case as a heading here.
    static constexpr const char* caption = N_("rough figures");
    // The sheet's results the figures are formed from, beside the frequency:
    // a front end marks the figures when one of these is not current.
    static constexpr std::array<Label, 4> results = {Label::nRR, Label::nRFRes, Label::nlblCoilL,
                                                     Label::nlblXc};

    struct Figure {
        std::string_view key;     // the report tool's name: "current_A"
        std::string_view caption; // "Coil current"
        std::string_view unit;    // "A"
        int decimals;             // as shown
        double value = 0;
        std::optional<std::string> fault; // set when the value is not finite

        // The value as a label shows it, or the fault's text.
        std::string text() const;
    };

    // Why a power is refused, in one line; nullopt from minPowerW to maxPowerW.
    static std::optional<Message> checkPower(double watts);

    double powerW = defaultPowerW;
    // TRANSLATORS: a rough figure at the transmitter's power: the RF current through the tuning
    // coil, in A. Short.
    Figure current{"current_A", N_("Coil current"), "A", 2, 0, std::nullopt};
    // TRANSLATORS: a rough figure at the transmitter's power: the RF voltage across the tuning
    // coil, in V. Short.
    Figure coilVoltage{"coil_voltage_V", N_("Tuning coil voltage"), "V", 0, 0, std::nullopt};
    // TRANSLATORS: a rough figure at the transmitter's power: the RF voltage on the cylinders, in
    // V. Short.
    Figure cylinderVoltage{"cylinder_voltage_V", N_("Cylinder voltage"), "V", 0, 0, std::nullopt};
    // TRANSLATORS: a rough figure at the transmitter's power: the power lost as heat in the tuning
    // coil, in W. Short.
    Figure coilLoss{"coil_loss_W", N_("Coil loss"), "W", 1, 0, std::nullopt};

    std::array<const Figure*, 4> figures() const {
        return {&current, &coilVoltage, &cylinderVoltage, &coilLoss};
    }
};

// I = √(P / (Rr + Rl)), V = I·2π·f·L, Vc = I·Xc, Pc = I²·Rl from nRR, nRFRes,
// nioFreq, nlblCoilL and nlblXc as the sheet holds them.
StressFigures stressAt(const DesignSheet& sheet, double powerW);

} // namespace dorvane
