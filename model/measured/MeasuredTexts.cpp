#include "model/measured/MeasuredTexts.h"

#include "model/numbers/TextRules.h"

#include <cmath>

namespace dorvane::measured_texts {
namespace {

// Frequencies to the kHz, SWR to two places, ohms to two, turns to a tenth
// and the tap to a tenth of a millimetre: what a builder can read and cut.
std::string mhz(double v) {
    return labelText(v, 3);
}

} // namespace

std::string neverReachesBand(double lowestSwr, double atMHz) {
    return "the SWR never reaches 2:1: lowest " + labelText(lowestSwr, 2) + " at " + mhz(atMHz) +
           " MHz";
}

std::string sweepEndsInBand(double lastMHz) {
    return "the sweep ends before the SWR rises to 2:1 above " + mhz(lastMHz) + " MHz";
}

std::string sweepBeginsInBand(double firstMHz) {
    return "the sweep begins before the SWR rises to 2:1 below " + mhz(firstMHz) + " MHz";
}

std::string everyPointReflectsAll() {
    return "the SWR is infinite at every point of the sweep";
}

std::string bandHasNoWidth() {
    return "the 2:1 band has no width";
}

std::string reactanceNeverCrosses() {
    return "X does not cross 0 in the sweep";
}

std::string reactanceCrossesOnlyDownward() {
    return "X crosses 0 in the sweep only from above to below, as at a parallel resonance";
}

std::string resistanceNotAboveZero(double ohm) {
    return "R at the resonance is " + labelText(ohm, 2) + " ohm, not above 0";
}

std::string coilNotAboveZero() {
    return "the sheet's coil is not above 0";
}

std::string designFrequencyNotAboveZero() {
    return "the design frequency is not above 0";
}

std::string z0OutOfRange(double most) {
    return "the line impedance must be above 0 and at most " + labelText(most, 0) + " ohm";
}

std::string beyondDouble() {
    return "beyond the range of a double";
}

std::string retuneAdvice(double fromMHz, double toMHz, double turns, double tapMm) {
    const std::string shownTurns = labelText(std::fabs(turns), 1);
    const std::string move =
        "to move the resonance from " + mhz(fromMHz) + " to " + mhz(toMHz) + " MHz, ";
    if (shownTurns == labelText(0, 1))
        return move + "leave the coil as it is: the change is under 0.05 turns";
    const std::string tap = labelText(std::fabs(tapMm), 1);
    return move + (turns < 0 ? "take off about " + shownTurns + " turns (the tap " + tap +
                                   " mm further along)"
                             : "add about " + shownTurns + " turns (the tap " + tap + " mm back)");
}

} // namespace dorvane::measured_texts
