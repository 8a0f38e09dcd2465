// The sentences the measured figures show, each a message built from its
// numbers in one place, so that a catalog can word it.
#pragma once

#include "model/texts/Message.h"

#include <string>

namespace dorvane::measured_texts {

Message neverReachesBand(double lowestSwr, double atMHz);
Message sweepEndsInBand(double lastMHz);
Message sweepBeginsInBand(double firstMHz);
Message everyPointReflectsAll();
Message bandHasNoWidth();
Message reactanceNeverCrosses();
Message reactanceCrossesOnlyDownward();
Message resistanceNotAboveZero(double ohm);
Message coilNotAboveZero();
Message designFrequencyNotAboveZero();
Message beyondDouble();
// What to do to the tuning coil, in a builder's words.
Message retuneAdvice(double fromMHz, double toMHz, double turns, double tapMm);
// Only the report tool takes a line impedance; its refusal stays English.
std::string z0OutOfRange(double most);

} // namespace dorvane::measured_texts
