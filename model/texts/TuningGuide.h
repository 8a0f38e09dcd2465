// The page's own copy of the builder's guide: the tuning steps for the
// finished antenna and what each result is computed from, so a page used
// offline needs no manual beside it.
#pragma once

#include "model/texts/Marks.h"

#include <span>
#include <string_view>

namespace dorvane {

struct TuningGuide {
    static constexpr const char* title = N_("Help");
    static constexpr const char* stepsTitle = N_("Tuning the finished antenna");
    // TRANSLATORS: a heading in the help, over the diagram of how the parts are wired; a few words.
    static constexpr const char* wiringTitle = N_("Wiring diagram");
    static constexpr const char* fieldsTitle = N_("The fields");
    // TRANSLATORS: a heading in the help, over the explanations of the second opinion's words; a
    // few words.
    static constexpr const char* termsTitle = N_("The second opinion's terms");
    static constexpr const char* formulasTitle = N_("What the page computes from what");
    static constexpr const char* resultColumn = N_("Result");
    static constexpr const char* formulaColumn = N_("Formula");
    static constexpr const char* unitColumn = N_("Unit");
    static constexpr const char* formulasNote = N_(
        "F is the length to diameter ratio, Dc the cylinder diameter, f the frequency, w the wire "
        "diameter, s the spacing, D, Dp and Ds the three coil diameters, X the reactance measured "
        "at 50 ohms and B the measured band width. Inside, diameters are in inches (mm / 25.4).");

    // A result, its formula in symbols (the same in every language), its unit.
    struct Formula {
        std::string_view result, formula, unit;
    };

    // A word of the second opinion and what it means at the bench.
    struct Term {
        std::string_view term, meaning;
    };

    static std::span<const std::string_view> steps();
    static std::span<const Term> terms();
    static std::span<const Formula> formulas();
};

} // namespace dorvane
