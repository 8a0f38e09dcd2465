#include "model/texts/FaultAdvice.h"

#include "model/numbers/FloatingPointFault.h"
#include "model/sheet/DesignCalculation.h"
#include "model/sheet/FieldCoupling.h"
#include "model/texts/Marks.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace dorvane {
namespace {

// A division by zero comes from a field that is empty or zero; which one the
// builder just changed says what to type. The mm and inch fields of a length
// share their line.
struct ZeroAdvice {
    Field field;
    std::string_view advice;
};

constexpr const char* cylinderZero =
    N_("The cylinder diameter is empty or zero: type the cylinders' outer diameter.");
constexpr const char* tuningCoilZero =
    N_("The coil diameter is empty or zero: type the diameter of the tuning coil's form.");
constexpr const char* wireZero =
    N_("The wire diameter is empty or zero: type the diameter of the tuning coil's wire.");
constexpr const char* spacingZero =
    N_("The spacing is empty or zero: type the winding pitch, at least the wire diameter.");
constexpr const char* phasingZero =
    N_("The coil diameter is empty or zero: type the diameter of the phasing coil's form.");
constexpr const char* sourceZero =
    N_("The coil diameter is empty or zero: type the diameter of the source coil's form.");

constexpr ZeroAdvice zeroAdvice[] = {
    {Field::nioFaktor,
     N_("The length to diameter ratio is empty or zero: type how many times longer a cylinder is "
        "than wide.")},
    {Field::nioCylDia, cylinderZero},
    {Field::nioCylDiaIn, cylinderZero},
    {Field::nioFreq, N_("The frequency is empty or zero: type the operating frequency in MHz.")},
    {Field::nioTuneCoilDia, tuningCoilZero},
    {Field::nioTuneCoilDiaIn, tuningCoilZero},
    {Field::nWireDia, wireZero},
    {Field::nioWireDiaIn, wireZero},
    {Field::nSpacing, spacingZero},
    {Field::nioSpacingIn, spacingZero},
    {Field::nioPhasingCoilDia, phasingZero},
    {Field::nioPhasingCoilDiaIn, phasingZero},
    {Field::nioSourceCoilC,
     N_("The reactance is empty or zero: type the reactance measured where the antenna shows 50 "
        "ohms.")},
    {Field::nioSourceCoilDia, sourceZero},
    {Field::nioSourceCoilDiaIn, sourceZero},
    {Field::nioMeasBW,
     N_("The measured band width is empty or zero: type the 2:1 SWR bandwidth of the finished "
        "antenna in kHz.")},
};
static_assert(std::size(zeroAdvice) == fieldCount, "a line for every field");

constexpr const char* zeroAtStart =
    N_("A field is empty or zero: type a value into each empty field, starting with the first.");
constexpr const char* invalidAdvice =
    N_("These values make no real coil: check that every diameter is positive and the wire is "
       "thinner than the cylinder.");
// A negative reactance makes the source coil's inductance negative, and its
// turns the root of a negative number.
// TRANSLATORS: the line under a fault raised by a negative reactance typed into the field "Xc at
// R=50ohm" (its caption as the sheet shows it); one or two sentences.
constexpr const char* negativeReactanceAdvice =
    N_("Xc at R=50ohm takes the reactance without its minus sign: type 100 for an analyser "
       "reading of -100 ohms.");
constexpr const char* overflowAdvice =
    N_("A result is too large to hold: type a value nearer the usual range into this field.");
constexpr const char* wireSpacingAdvice =
    N_("Choose a thinner wire or a larger spacing: the turns of wire must not overlap.");

bool holds(std::string_view reported, std::string_view text) {
    return reported.find(text) != std::string_view::npos;
}

} // namespace

std::string_view faultAdvice(std::string_view reported, std::optional<Field> field) {
    using Kind = FloatingPointFault::Kind;
    if (holds(reported, FloatingPointFault::message(Kind::DivisionByZero))) {
        if (!field)
            return zeroAtStart;
        return std::find_if(std::begin(zeroAdvice), std::end(zeroAdvice),
                            [&](const ZeroAdvice& z) { return z.field == *field; })
            ->advice;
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
    for (const auto& z : zeroAdvice)
        if (std::find(all.begin(), all.end(), z.advice) == all.end())
            all.push_back(z.advice);
    for (std::string_view a :
         {zeroAtStart, invalidAdvice, negativeReactanceAdvice, overflowAdvice, wireSpacingAdvice})
        all.push_back(a);
    return all;
}

} // namespace dorvane
