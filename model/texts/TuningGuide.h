// The page's own copy of the builder's guide: the tuning steps for the
// finished antenna and what each result is computed from, so a page used
// offline needs no manual beside it.
#pragma once

#include "model/texts/Marks.h"

#include <span>
#include <string_view>

namespace dorvane {

struct TuningGuide {
    // TRANSLATORS: the heading of the page's help, under the sheet. One word.
    static constexpr const char* title = N_("Help");
    // TRANSLATORS: a heading in the help, over the numbered steps for tuning the
    // built antenna with an antenna analyser. A few words.
    static constexpr const char* stepsTitle = N_("Tuning the finished antenna");
    // TRANSLATORS: a heading in the help, over the diagram of how the parts are wired; a few words.
    static constexpr const char* wiringTitle = N_("Wiring diagram");
    // TRANSLATORS: a heading in the help, over each field's caption and what it
    // asks for. Two or three words.
    static constexpr const char* fieldsTitle = N_("The fields");
    // TRANSLATORS: a heading in the help, over the explanations of the second opinion's words; a
    // few words.
    static constexpr const char* termsTitle = N_("The second opinion's terms");
    // TRANSLATORS: a heading in the help, over the table of formulas: which
    // result the page calculates from which fields. A few words.
    static constexpr const char* formulasTitle = N_("What the page computes from what");
    // TRANSLATORS: a column head in the help's table of formulas: the result a
    // row calculates. One word.
    static constexpr const char* resultColumn = N_("Result");
    // TRANSLATORS: a column head in the help's table of formulas: the formula in
    // symbols. One word.
    static constexpr const char* formulaColumn = N_("Formula");
    // TRANSLATORS: a column head in the help's table of formulas: the result's
    // unit. One word.
    static constexpr const char* unitColumn = N_("Unit");
    static constexpr const char* formulasNote = N_(
        // TRANSLATORS: the note under the help's table of formulas: what each
        // symbol stands for (keep the symbols F, Dc, f, w, s, D, Dp, Ds, X, B as they
        // are); 25.4 is millimetres per inch. Two sentences.
        "F is the length to diameter ratio, Dc the cylinder diameter, f the frequency, w the wire "
        "diameter, s the winding pitch, D, Dp and Ds the three coil diameters, X the reactance "
        "measured at 50 ohms and B the measured bandwidth. Inside, diameters are in inches "
        "(mm / 25.4).");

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
