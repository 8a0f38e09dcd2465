#include "model/texts/FaultAdvice.h"

#include "model/numbers/FloatingPointFault.h"
#include "model/sheet/DesignCalculation.h"
#include "model/sheet/FieldCoupling.h"
#include "model/texts/Marks.h"

#include <algorithm>
#include <string>

namespace dorvane {
namespace {

constexpr const char* zeroAtStart =
    // TRANSLATORS: advice under the status line when the design opened with a field empty or zero.
    // One sentence.
    N_("A field is empty or zero: type a value into each empty field, starting with the first.");
constexpr const char* invalidAdvice =
    // TRANSLATORS: advice under the status line after "Invalid floating point operation": no coil
    // can be wound from these values. One sentence.
    N_("These values make no real coil: check that every diameter is positive and the wire is "
       "thinner than the cylinder.");
// A negative reactance makes the source coil's inductance negative, and its
// turns the root of a negative number.
constexpr const char* negativeReactanceAdvice =
    // TRANSLATORS: the line under a fault raised by a negative reactance typed into the field "Xc
    // at R=50ohm" (its caption as the sheet shows it); one or two sentences.
    N_("Xc at R=50ohm takes the reactance without its minus sign: type 100 for an analyser "
       "reading of -100 ohms.");
constexpr const char* overflowAdvice =
    // TRANSLATORS: advice under the status line after "Floating point overflow". One sentence.
    N_("A result is too large to hold: type a value nearer the usual range into this field.");
constexpr const char* wireSpacingAdvice =
    // TRANSLATORS: advice under the status line when the wire is thicker than the winding pitch
    // ("spacing", centre to centre). One sentence.
    N_("Choose a thinner wire or a larger spacing: the turns of wire must not overlap.");

bool holds(std::string_view reported, std::string_view text) {
    return reported.find(text) != std::string_view::npos;
}

} // namespace

std::string_view faultAdvice(std::string_view reported, std::optional<Field> field) {
    using Kind = FloatingPointFault::Kind;
    // A division by zero comes from a field that is empty or zero; which one
    // the builder just changed says what to type.
    if (holds(reported, FloatingPointFault::message(Kind::DivisionByZero))) {
        if (!field)
            return zeroAtStart;
        return entry(*field).zeroAdvice;
    }
    if (holds(reported, FloatingPointFault::message(Kind::InvalidOperation)))
        return field == Field::nioSourceCoilC ? negativeReactanceAdvice : invalidAdvice;
    if (holds(reported, FloatingPointFault::message(Kind::Overflow)))
        return overflowAdvice;
    if (holds(reported, wireOverPitchMessage) || holds(reported, wireExitMessage) ||
        holds(reported, spacingExitMessage))
        return wireSpacingAdvice;
    return {};
}

std::vector<std::string_view> allFaultAdvice() {
    std::vector<std::string_view> all;
    for (const auto& e : fieldEntries)
        if (std::find(all.begin(), all.end(), e.zeroAdvice) == all.end())
            all.push_back(e.zeroAdvice);
    for (std::string_view a :
         {zeroAtStart, invalidAdvice, negativeReactanceAdvice, overflowAdvice, wireSpacingAdvice})
        all.push_back(a);
    return all;
}

} // namespace dorvane
