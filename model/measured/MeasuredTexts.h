// The sentences the measured figures show, each built from its numbers in
// one place so a catalog can word it.
#pragma once

#include <string>

namespace dorvane::measured_texts {

std::string neverReachesBand(double lowestSwr, double atMHz);
std::string sweepEndsInBand(double lastMHz);
std::string sweepBeginsInBand(double firstMHz);
std::string everyPointReflectsAll();
std::string bandHasNoWidth();
std::string reactanceNeverCrosses();
std::string reactanceCrossesOnlyDownward();
std::string resistanceNotAboveZero(double ohm);
std::string coilNotAboveZero();
std::string designFrequencyNotAboveZero();
std::string z0OutOfRange(double most);
std::string beyondDouble();
// What to do to the tuning coil, in a builder's words.
std::string retuneAdvice(double fromMHz, double toMHz, double turns, double tapMm);

} // namespace dorvane::measured_texts
