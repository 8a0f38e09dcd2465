#include "model/measured/MeasuredTexts.h"

#include "model/numbers/TextRules.h"
#include "model/texts/Marks.h"

#include <cmath>

namespace dorvane::measured_texts {
namespace {

// Frequencies to the kHz, SWR to two places, ohms to two, turns to a tenth
// and the tap to a tenth of a millimetre: what a builder can read and cut.
constexpr int mhzDecimals = 3, swrDecimals = 2, ohmDecimals = 2, turnDecimals = 1, tapDecimals = 1;
// A change that shows as 0.0 turns is no change a builder can wind.
constexpr const char* leastTurns = "0.05";

} // namespace

Message neverReachesBand(double lowestSwr, double atMHz) {
    // TRANSLATORS: in place of a figure of the analyser's sweep: the SWR stays
    // above 2:1 everywhere; %1$s the lowest SWR, %2$s its frequency in MHz.
    return Message(N_("the SWR never reaches 2:1: lowest %1$s at %2$s MHz"))
        .number(labelText(lowestSwr, swrDecimals))
        .number(labelText(atMHz, mhzDecimals));
}

Message sweepEndsInBand(double lastMHz) {
    // TRANSLATORS: in place of a figure of the analyser's sweep: the upper
    // edge of the 2:1 band lies beyond the sweep's last frequency (%s, MHz).
    return Message(N_("the sweep ends before the SWR rises to 2:1 above %s MHz"))
        .number(labelText(lastMHz, mhzDecimals));
}

Message sweepBeginsInBand(double firstMHz) {
    // TRANSLATORS: in place of a figure of the analyser's sweep: the lower
    // edge of the 2:1 band lies below the sweep's first frequency (%s, MHz).
    return Message(N_("the sweep begins before the SWR rises to 2:1 below %s MHz"))
        .number(labelText(firstMHz, mhzDecimals));
}

Message everyPointReflectsAll() {
    // TRANSLATORS: in place of a figure of the analyser's sweep: every point
    // is an open or a short circuit.
    return Message(N_("the SWR is infinite at every point of the sweep"));
}

Message bandHasNoWidth() {
    // TRANSLATORS: in place of the Q from the analyser's 2:1 band.
    return Message(N_("the 2:1 band has no width"));
}

Message reactanceNeverCrosses() {
    // TRANSLATORS: in place of the measured resonance: the reactance X keeps
    // one sign over the whole sweep. X and 0 as in a formula.
    return Message(N_("X does not cross 0 in the sweep"));
}

Message reactanceCrossesOnlyDownward() {
    const char* const onlyDownward =
        // TRANSLATORS: in place of the measured resonance: the reactance X
        // goes from positive to negative only, as at a parallel resonance.
        N_("X crosses 0 in the sweep only from above to below, as at a parallel resonance");
    return Message(onlyDownward);
}

Message resistanceNotAboveZero(double ohm) {
    // TRANSLATORS: in place of the Q from the measured impedance; %s the
    // resistance at the resonance, in ohms.
    return Message(N_("R at the resonance is %s ohm, not above 0"))
        .number(labelText(ohm, ohmDecimals));
}

Message coilNotAboveZero() {
    return Message(N_("the sheet's coil is not above 0"));
}

Message designFrequencyNotAboveZero() {
    // TRANSLATORS: in place of the tuning coil's change for the measured
    // resonance: the sheet's frequency is 0 or below.
    return Message(N_("the design frequency is not above 0"));
}

Message beyondDouble() {
    return Message(N_("beyond the range of a double"));
}

Message retuneAdvice(double fromMHz, double toMHz, double turns, double tapMm) {
    const std::string from = labelText(fromMHz, mhzDecimals), to = labelText(toMHz, mhzDecimals);
    const std::string shownTurns = labelText(std::fabs(turns), turnDecimals);
    if (shownTurns == labelText(0, turnDecimals))
        // TRANSLATORS: the tuning coil's change for the measured resonance, a
        // sentence without a capital; %1$s and %2$s in MHz, %3$s in turns.
        return Message(N_("to move the resonance from %1$s to %2$s MHz, leave the coil as it is: "
                          "the change is under %3$s turns"))
            .number(from)
            .number(to)
            .number(leastTurns);
    const std::string tap = labelText(std::fabs(tapMm), tapDecimals);
    if (turns < 0)
        // TRANSLATORS: the tuning coil's change for the measured resonance, a
        // sentence without a capital; %1$s and %2$s in MHz, %3$s turns to
        // unwind, %4$s how far the tap moves along the coil in mm.
        return Message(N_("to move the resonance from %1$s to %2$s MHz, take off about %3$s turns "
                          "(the tap %4$s mm further along)"))
            .number(from)
            .number(to)
            .number(shownTurns)
            .number(tap);
    // TRANSLATORS: the tuning coil's change for the measured resonance, a
    // sentence without a capital; %1$s and %2$s in MHz, %3$s turns to wind
    // on, %4$s how far the tap moves back along the coil in mm.
    return Message(N_("to move the resonance from %1$s to %2$s MHz, add about %3$s turns (the tap "
                      "%4$s mm back)"))
        .number(from)
        .number(to)
        .number(shownTurns)
        .number(tap);
}

std::string z0OutOfRange(double most) {
    return "the line impedance must be above 0 and at most " + labelText(most, 0) + " ohm";
}

} // namespace dorvane::measured_texts
