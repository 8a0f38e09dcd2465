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
#include <vector>

namespace dorvane {

class DesignSheet;

struct StressFigures {
    static constexpr double minPowerW = 1;
    static constexpr double maxPowerW = 10000;
    static constexpr double defaultPowerW = 100;
    // TRANSLATORS: the heading of the builder's box of rough stress figures at the transmitter's
    // power (coil current, voltages, coil loss). Two words, lower case as a heading here.
    static constexpr const char* caption = N_("rough figures");
    struct Figure {
        std::string_view key;     // the report tool's name: "current_A"
        std::string_view caption; // "Coil current"
        std::string_view unit;    // "A"
        int decimals;             // as shown
        FormedFrom from;          // the sheet's fields and results its formula takes
        double value = 0;
        std::optional<std::string> fault; // set when the value is not finite

        // The value as a label shows it, or the fault's text.
        std::string text() const;
    };

    // Why a power is refused, in one line; nullopt from minPowerW to maxPowerW.
    static std::optional<Message> checkPower(double watts);

    // I = √(P / (Rr + Rl)), V = I·2π·f·L, Vc = I·Xc, Pc = I²·Rl: each figure
    // after the current takes what the current is formed from too.
    static constexpr FormedFrom currentFrom{0, bitsOf(Label::nRR, Label::nRFRes)};

    double powerW = defaultPowerW;
    // TRANSLATORS: a rough figure at the transmitter's power: the RF current through the tuning
    // coil, in A. Short.
    Figure current{"current_A", N_("Coil current"), "A", 2, currentFrom, 0, std::nullopt};
    Figure coilVoltage{
        "coil_voltage_V",
        // TRANSLATORS: a rough figure at the transmitter's power: the RF voltage across the
        // tuning coil, in V. Short.
        N_("Tuning coil voltage"),
        "V",
        0,
        {currentFrom.fields | bitOf(Field::nioFreq), currentFrom.labels | bitOf(Label::nlblCoilL)},
        0,
        std::nullopt};
    Figure cylinderVoltage{"cylinder_voltage_V",
                           // TRANSLATORS: a rough figure at the transmitter's power: the RF
                           // voltage on the cylinders, in V. Short.
                           N_("Cylinder voltage"),
                           "V",
                           0,
                           {currentFrom.fields, currentFrom.labels | bitOf(Label::nlblXc)},
                           0,
                           std::nullopt};
    // TRANSLATORS: a rough figure at the transmitter's power: the power lost as heat in the tuning
    // coil, in W. Short.
    Figure coilLoss{"coil_loss_W", N_("Coil loss"), "W", 1, currentFrom, 0, std::nullopt};

    std::array<const Figure*, 4> figures() const {
        return {&current, &coilVoltage, &cylinderVoltage, &coilLoss};
    }

    // What the four figures are formed from together: a front end marks
    // them when one of these results is not current, or when an input they
    // are formed from is not physical.
    static FormedFrom formedFrom();
    // Those results in the sheet's order.
    static std::vector<Label> results();
};

// The figures from nRR, nRFRes, nioFreq, nlblCoilL and nlblXc as the sheet
// holds them.
StressFigures stressAt(const DesignSheet& sheet, double powerW);

} // namespace dorvane
