// The page's own copy of the builder's guide: the tuning steps for the
// finished antenna and what each result is computed from, so a page used
// offline needs no manual beside it.
#pragma once

#include <span>
#include <string_view>

namespace dorvane {

struct TuningGuide {
    static constexpr const char* title = "Help";
    static constexpr const char* stepsTitle = "Tuning the finished antenna";
    static constexpr const char* fieldsTitle = "The fields";
    static constexpr const char* formulasTitle = "What the page computes from what";
    static constexpr const char* resultColumn = "Result";
    static constexpr const char* formulaColumn = "Formula";
    static constexpr const char* unitColumn = "Unit";
    static constexpr const char* formulasNote =
        "F is the length to diameter ratio, Dc the cylinder diameter, f the frequency, w the wire "
        "diameter, s the spacing, D, Dp and Ds the three coil diameters, X the reactance measured "
        "at 50 ohms and B the measured band width. Inside, diameters are in inches (mm / 25.4).";

    // A result, its formula in symbols (the same in every language), its unit.
    struct Formula {
        std::string_view result, formula, unit;
    };

    static std::span<const std::string_view> steps();
    static std::span<const Formula> formulas();
};

} // namespace dorvane
