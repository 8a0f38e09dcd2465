#include "model/crosscheck/GroundOpinion.h"

#include "model/crosscheck/NecOutput.h"
#include "model/crosscheck/PhysicalConstants.h"
#include "model/numbers/TextRules.h"
#include "model/texts/Marks.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <variant>

namespace dorvane {
namespace {

using physics::pi;
using physics::speedOfLight;

constexpr double mega = 1e6, micro = 1e-6;
// nec2c prints -999.99 dB where a direction has no field at all.
constexpr double noGainDb = -999;

NecDeck halfWaveDipole(const CrosscheckInputs& in, const NecGround& ground, double heightM) {
    const double length = speedOfLight / (2 * in.frequencyMHz * mega);
    const double radius = in.cylinderDiameterMm / 2000;
    const double lowerEnd = ground.kind == NecGround::Kind::freeSpace ? -length / 2 : heightM;
    return NecDeck::verticalWire(length, radius, lowerEnd, GroundOpinion::referenceSegments,
                                 GroundOpinion::referenceSegments / 2 + 1, ground,
                                 "reference: a lossless half-wave vertical dipole, c/2f long, of "
                                 "the cylinders' radius");
}

// The elevation pattern's gains from 0 to 90 degrees: nec2c gives theta from
// the zenith, 0 to 90.
std::optional<std::vector<double>> elevationGains(const NecOutput& out) {
    if (out.patterns.empty() || out.patterns.back().size() != NecDeck::elevationPoints)
        return std::nullopt;
    std::vector<double> gains(NecDeck::elevationPoints);
    for (const auto& d : out.patterns.back()) {
        const long elevation = std::lround(90 - d.thetaDeg);
        if (elevation < 0 || elevation >= NecDeck::elevationPoints)
            return std::nullopt;
        gains[static_cast<std::size_t>(elevation)] = d.gainDbi;
    }
    return gains;
}

} // namespace

GroundOpinion::GroundOpinion(const CrosscheckInputs& inputs, const NecGround& ground,
                             double heightM)
    : inputs_(inputs), ground_(ground), heightM_(heightM), deck_(inputs, ground, heightM),
      reference_(halfWaveDipole(inputs, ground, heightM)) {
    if (deck_.reason()) {
        withhold(*deck_.reason());
        figures_.segments.reason = deck_.reason();
        return;
    }
    figures_.segments.set(deck_.segments());
    pending_ = deck_.text({inputs_.frequencyMHz}, std::nullopt, NecDeck::Pattern::elevation);
}

void GroundOpinion::runWith(const NecRunner& runner) {
    while (!done())
        take(runner(pending_));
}

void GroundOpinion::take(const NecRun& run) {
    if (done())
        return;
    ++runs_;
    if (!run.output)
        return withhold(run.failure.id().empty() ? Message(N_("the NEC-2 engine gave no output"))
                                                 : run.failure);
    auto parsed = NecOutput::parse(*run.output);
    if (auto* why = std::get_if<Message>(&parsed))
        return withhold(Message(N_("nec2c's output: %s")).message(*why));
    const NecOutput& out = std::get<NecOutput>(parsed);
    switch (stage_) {
    case Stage::unloaded:
        return takeUnloaded(out);
    case Stage::reference:
        return takeReference(out);
    case Stage::finished:
        break;
    }
}

void GroundOpinion::withhold(Message why) {
    reason_ = why;
    for (CrosscheckFigure* f :
         {&figures_.coilForResonance, &figures_.impedanceRe, &figures_.impedanceIm,
          &figures_.maxGain, &figures_.maxGainElevation, &figures_.lowAngleGain,
          &figures_.referenceMaxGain, &figures_.belowReference})
        f->reason = why;
    finish();
}

void GroundOpinion::finish() {
    stage_ = Stage::finished;
    pending_.clear();
}

std::variant<double, Message> GroundOpinion::coilForResonanceH(double X, double frequencyMHz) {
    if (X < 0)
        return -X / (2 * pi * frequencyMHz * mega);
    return Message(N_("the cylinders are not capacitive at %s MHz: no coil resonates them"))
        .number(labelText(frequencyMHz, 3));
}

void GroundOpinion::takeUnloaded(const NecOutput& out) {
    const std::complex<double> z = out.frequencies.front().impedanceOhm;
    const auto coil = coilForResonanceH(z.imag(), inputs_.frequencyMHz);
    if (const double* henry = std::get_if<double>(&coil))
        figures_.coilForResonance.set(*henry / micro);
    else
        figures_.coilForResonance.reason = std::get<Message>(coil);
    std::optional<Message> why = figures_.coilForResonance.reason;
    const double R = inputs_.coilResistanceOhm;
    if (!why && !(R >= 0 && std::isfinite(R)))
        why = Message(N_("the sheet's coil resistance is not 0 or above"));
    if (!why && !(z.real() > 0))
        // TRANSLATORS: why the figures over ground are missing: the NEC-2 model's feed
        // resistance (ohm) came out 0 or below, so no share of power can be formed. A reason
        // in a figure's place, lower case, no full stop.
        why = Message(N_("the model's feed resistance is not above 0"));
    const auto gains = elevationGains(out);
    if (!why && !gains)
        // TRANSLATORS: why a gain figure over ground is missing: the NEC-2 engine's output
        // holds no elevation pattern. A reason in a figure's place, lower case, no full stop.
        why = Message(N_("nec2c's output lacks the elevation pattern"));
    if (why) {
        for (CrosscheckFigure* f :
             {&figures_.impedanceRe, &figures_.impedanceIm, &figures_.maxGain,
              &figures_.maxGainElevation, &figures_.lowAngleGain, &figures_.belowReference})
            f->reason = why;
        return askReference();
    }
    // The coil in series on the feed segment adds R + jωL to the feed
    // impedance and leaves the currents' shape alone: the pattern is the
    // bare one, lowered by the share of the power the coil's R takes.
    const double L = figures_.coilForResonance.value * micro;
    const double omega = 2 * pi * inputs_.frequencyMHz * mega;
    figures_.impedanceRe.set(z.real() + R);
    figures_.impedanceIm.set(z.imag() + omega * L);
    const double coilLossDb = 10 * std::log10(z.real() / (z.real() + R));
    pattern_ = *gains;
    for (double& g : pattern_)
        if (g > noGainDb)
            g += coilLossDb;
    const auto best = std::max_element(pattern_.begin(), pattern_.end());
    figures_.maxGain.set(*best);
    figures_.maxGainElevation.set(static_cast<double>(best - pattern_.begin()));
    figures_.lowAngleGain.set(pattern_[lowAngleDeg]);
    askReference();
}

void GroundOpinion::askReference() {
    const double maxMHz = reference_.maxFrequencyMHz();
    if (!reference_.reason() && inputs_.frequencyMHz <= maxMHz) {
        stage_ = Stage::reference;
        pending_ =
            reference_.text({inputs_.frequencyMHz}, std::nullopt, NecDeck::Pattern::elevation);
        if (!pending_.empty())
            return;
    }
    // TRANSLATORS: why the half-wave reference dipole has no gain figure: its wire breaks NEC-2's
    // segment rules at this frequency. A reason in a figure's place, lower case.
    figures_.referenceMaxGain.reason = Message(N_("the reference wire cannot be modelled"));
    if (figures_.belowReference.formed())
        figures_.belowReference.reason = figures_.referenceMaxGain.reason;
    finish();
}

void GroundOpinion::takeReference(const NecOutput& out) {
    const auto gains = elevationGains(out);
    if (!gains) {
        figures_.referenceMaxGain.reason =
            Message(N_("nec2c's output lacks the elevation pattern"));
        if (figures_.belowReference.formed())
            figures_.belowReference.reason = figures_.referenceMaxGain.reason;
        return finish();
    }
    referencePattern_ = *gains;
    const double best = *std::max_element(referencePattern_.begin(), referencePattern_.end());
    figures_.referenceMaxGain.set(best);
    if (figures_.maxGain.formed())
        figures_.belowReference.set(best - figures_.maxGain.value);
    finish();
}

} // namespace dorvane
