#include "model/crosscheck/SecondOpinion.h"

#include "model/crosscheck/NecOutput.h"
#include "model/crosscheck/PhysicalConstants.h"
#include "model/numbers/TextRules.h"
#include "model/texts/Marks.h"

#include <cmath>
#include <variant>

namespace dorvane {
namespace {

using physics::pi;
using physics::sqrt2;

constexpr double mega = 1e6, micro = 1e-6;

} // namespace

SecondOpinion::SecondOpinion(const CrosscheckInputs& inputs) : inputs_(inputs), deck_(inputs) {
    if (deck_.reason()) {
        withhold(*deck_.reason());
        figures_.segments.reason = deck_.reason();
        return;
    }
    figures_.segments.set(deck_.segments());
    maxMHz_ = deck_.maxFrequencyMHz();
    // f itself and a step either side, for the reactance's slope
    const double f = inputs_.frequencyMHz;
    pending_ = deck_.text({f * (1 - slopeStep), f * slopeStep, 3}, std::nullopt,
                          NecDeck::Pattern::averageGain);
    slopeAsked_ = !pending_.empty();
    if (!slopeAsked_)
        pending_ = deck_.text({f}, std::nullopt, NecDeck::Pattern::averageGain);
}

void SecondOpinion::runWith(const NecRunner& runner) {
    while (!done())
        take(runner(pending_));
}

void SecondOpinion::take(const NecRun& run) {
    if (done())
        return;
    ++runs_;
    if (!run.output)
        // TRANSLATORS: why the second opinion's NEC-2 figures are missing, after "No NEC-2
        // figures:" or "not formed,"; lower case, no full stop. The engine (nec2c) printed nothing.
        return withhold(run.failure.id().empty() ? Message(N_("the NEC-2 engine gave no output"))
                                                 : run.failure);
    auto parsed = NecOutput::parse(*run.output);
    if (auto* why = std::get_if<Message>(&parsed))
        // TRANSLATORS: why the second opinion's NEC-2 figures are missing, after "No NEC-2
        // figures:" or "not formed,"; lower case, no full stop. %s says what is wrong with the
        // output of nec2c (keep the program's name).
        return withhold(Message(N_("nec2c's output: %s")).message(*why));
    const NecOutput& out = std::get<NecOutput>(parsed);
    switch (stage_) {
    case Stage::feed:
        return takeFeed(out);
    case Stage::resonanceSweep:
        return takeResonanceSweep(out);
    case Stage::resonance:
        return takeResonance(out);
    case Stage::finished:
        break;
    }
}

void SecondOpinion::withhold(Message why) {
    reason_ = why;
    for (CrosscheckFigure* f :
         {&figures_.impedanceRe, &figures_.impedanceIm, &figures_.radiationResistance,
          &figures_.coilForResonance, &figures_.resonanceWithSheetCoil, &figures_.efficiency,
          &figures_.bandwidth, &figures_.averageGain})
        f->reason = why;
    finish();
}

void SecondOpinion::finish() {
    stage_ = Stage::finished;
    pending_.clear();
}

void SecondOpinion::takeFeed(const NecOutput& out) {
    const std::size_t asked = slopeAsked_ ? 3 : 1;
    if (out.frequencies.size() != asked)
        // TRANSLATORS: why the second opinion's NEC-2 figures are missing, after "No NEC-2
        // figures:" or "not formed,"; lower case, no full stop. One of the three frequencies around
        // the design frequency (for the reactance slope) is missing from nec2c's output.
        return withhold(Message(N_("nec2c's output lacks a frequency of the slope")));
    const std::size_t atF = slopeAsked_ ? 1 : 0;
    if (out.averageGains.size() != out.frequencies.size())
        // TRANSLATORS: why the second opinion's NEC-2 figures are missing, after "No NEC-2
        // figures:" or "not formed,"; lower case, no full stop. The average gain is a line of
        // nec2c's output.
        return withhold(Message(N_("nec2c's output holds no average gain")));
    // every frequency the figures use must be solved well
    for (const double gain : out.averageGains)
        if (!(gain >= minAverageGain && gain <= maxAverageGain))
            // TRANSLATORS: why the second opinion's NEC-2 figures are missing, after "No NEC-2
            // figures:" or "not formed,"; lower case, no full stop. %1$s the gain found, %2$s and
            // %3$s the bounds of a sound result (numbers); in a language with a decimal comma keep
            // the numbers apart with a semicolon or words.
            return withhold(Message(N_("the lossless model's average gain is %1$s, outside %2$s "
                                       "to %3$s: nec2c did not solve this wire well"))
                                .number(labelText(gain, 3))
                                .number(labelText(minAverageGain, 2))
                                .number(labelText(maxAverageGain, 2)));
    figures_.averageGain.set(out.averageGains[atF]);
    const std::complex<double> z = out.frequencies[atF].impedanceOhm;
    figures_.impedanceRe.set(z.real());
    figures_.impedanceIm.set(z.imag());
    figures_.radiationResistance.set(z.real());
    feedReactance_ = z.imag();
    const double omega = 2 * pi * inputs_.frequencyMHz * mega;
    if (z.imag() < 0)
        figures_.coilForResonance.set(-z.imag() / omega / micro);
    else
        figures_.coilForResonance.reason =
            // TRANSLATORS: why the second opinion's NEC-2 figures are missing, after "No NEC-2
            // figures:" or "not formed,"; lower case, no full stop. %s a frequency in MHz: the
            // modelled cylinders are inductive there, so no tuning coil brings them to resonance.
            Message(N_("the cylinders are not capacitive at %s MHz: no coil resonates them"))
                .number(labelText(inputs_.frequencyMHz, 3));
    if (slopeAsked_) {
        formLoaded(out);
    } else {
        // TRANSLATORS: why the second opinion's NEC-2 figures are missing, after "No NEC-2
        // figures:" or "not formed,"; lower case, no full stop. The three frequencies around the
        // design frequency, used for the bandwidth (the slope of the reactance), make segments too
        // long or too short for NEC-2.
        const Message why(N_("the slope's frequencies break the segment rules"));
        figures_.efficiency.reason = why;
        figures_.bandwidth.reason = why;
    }
    askResonance();
}

// The resonating coil in series on the feed segment adds R + jωL to the
// feed impedance: the lossless wire radiates R_r of R_r + R, and the
// reactance's slope gains the coil's L.
void SecondOpinion::formLoaded(const NecOutput& out) {
    std::optional<Message> why = figures_.coilForResonance.reason;
    const double R = inputs_.coilResistanceOhm;
    if (!why && !(R >= 0 && std::isfinite(R)))
        // TRANSLATORS: why the second opinion's NEC-2 figures are missing, after "No NEC-2
        // figures:" or "not formed,"; lower case, no full stop. The sheet's RF resistance of the
        // tuning coil is negative or not a number.
        why = Message(N_("the sheet's coil resistance is not 0 or above"));
    if (why) {
        figures_.efficiency.reason = why;
        figures_.bandwidth.reason = why;
        return;
    }
    const double L = figures_.coilForResonance.value * micro;
    const double Rr = out.frequencies[1].impedanceOhm.real();
    figures_.efficiency.set(100 * Rr / (Rr + R));
    const double f = inputs_.frequencyMHz * mega;
    const double dOmega = 2 * pi * (2 * f * slopeStep);
    const double slope =
        (out.frequencies[2].impedanceOhm.imag() - out.frequencies[0].impedanceOhm.imag()) / dOmega +
        L;
    const double Q = 2 * pi * f / (2 * (Rr + R)) * slope;
    if (Rr + R > 0 && Q > 0)
        figures_.bandwidth.set(inputs_.frequencyMHz * 1000 / (sqrt2 * Q));
    else
        // TRANSLATORS: why the second opinion's NEC-2 figures are missing, after "No NEC-2
        // figures:" or "not formed,"; lower case, no full stop. The model with the tuning coil in
        // it gives no positive quality factor Q.
        figures_.bandwidth.reason = Message(N_("the loaded model's Q is not above 0"));
}

void SecondOpinion::askResonance() {
    const double L = inputs_.coilMicroH * micro;
    if (!(L > 0 && std::isfinite(L))) {
        // TRANSLATORS: why the second opinion's NEC-2 figures are missing, after "No NEC-2
        // figures:" or "not formed,"; lower case, no full stop. The sheet's tuning coil inductance
        // is zero, negative or not a number.
        figures_.resonanceWithSheetCoil.reason = Message(N_("the sheet's coil is not above 0"));
        return finish();
    }
    stage_ = Stage::resonance;
    coilH_ = L;
    const double f = inputs_.frequencyMHz;
    f0_ = f;
    g0_ = feedReactance_ + 2 * pi * f * mega * L;
    // A short antenna is a capacitor: −X = 1/ωC, so the coil L_r that
    // resonates it at f puts the sheet's L at f·√(L_r/L).
    const double guess = figures_.coilForResonance.formed()
                             ? f * std::sqrt(figures_.coilForResonance.value * micro / L)
                             : f / 2;
    // The sweep around the guess, cut short by the segment rules.
    const double half = resonanceSweepStep * (resonanceSweepPoints - 1) / 2;
    sweepFirstMHz_ = guess * (1 - half);
    sweepStepMHz_ = guess * resonanceSweepStep;
    sweepCount_ = resonanceSweepPoints;
    while (sweepCount_ > 1 && sweepFirstMHz_ + sweepStepMHz_ * (sweepCount_ - 1) > maxMHz_)
        --sweepCount_;
    if (sweepCount_ >= 2 && std::isfinite(guess) && sweepFirstMHz_ > 0) {
        stage_ = Stage::resonanceSweep;
        pending_ = deck_.text({sweepFirstMHz_, sweepStepMHz_, sweepCount_}, std::nullopt,
                              NecDeck::Pattern::none);
        if (!pending_.empty())
            return;
    }
    stage_ = Stage::resonance;
    askAt(guess);
}

// g(f) = X(f) + 2πf·L, zero where the sheet's coil resonates the cylinders.
double SecondOpinion::offResonance(double MHz, double reactanceOhm) const {
    return reactanceOhm + 2 * pi * MHz * mega * coilH_;
}

void SecondOpinion::takeResonanceSweep(const NecOutput& out) {
    stage_ = Stage::resonance;
    const auto& points = out.frequencies;
    if (points.size() != static_cast<std::size_t>(sweepCount_)) {
        figures_.resonanceWithSheetCoil.reason =
            // TRANSLATORS: why the frequency the sheet's coil resonates the cylinders at is
            // missing: the NEC-2 engine's output lacks some of the frequencies swept around it.
            // A reason in a figure's place, lower case, no full stop.
            Message(N_("nec2c's output lacks a frequency of the sweep"));
        return finish();
    }
    double fPrev = sweepFirstMHz_, gPrev = offResonance(fPrev, points[0].impedanceOhm.imag());
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double fi = sweepFirstMHz_ + sweepStepMHz_ * static_cast<double>(i);
        const double gi = offResonance(fi, points[i].impedanceOhm.imag());
        if ((gi < 0) != (gPrev < 0) || gi == 0) {
            figures_.resonanceWithSheetCoil.set((fPrev * gi - fi * gPrev) / (gi - gPrev));
            return finish();
        }
        fPrev = fi;
        gPrev = gi;
    }
    // Not within the sweep: search on from its two ends.
    f0_ = sweepFirstMHz_;
    g0_ = offResonance(f0_, points[0].impedanceOhm.imag());
    step(fPrev, gPrev);
}

void SecondOpinion::askAt(double MHz) {
    if (searchRuns_ >= maxResonanceRuns) {
        figures_.resonanceWithSheetCoil.reason =
            // TRANSLATORS: why the second opinion's NEC-2 figures are missing, after "No NEC-2
            // figures:" or "not formed,"; lower case, no full stop. %s is the number of runs of
            // nec2c tried.
            Message(N_("no resonance found in %s runs")).number(std::to_string(maxResonanceRuns));
        return finish();
    }
    if (!(MHz > 0) || !std::isfinite(MHz))
        MHz = f0_ / 4;
    if (MHz > maxMHz_) {
        if (askedMHz_ == maxMHz_) {
            figures_.resonanceWithSheetCoil.reason =
                // TRANSLATORS: why the second opinion's NEC-2 figures are missing, after "No NEC-2
                // figures:" or "not formed,"; lower case, no full stop. %s a frequency in MHz above
                // which the wire model's segments are too long.
                Message(N_("the sheet's coil resonates the cylinders above %s MHz, beyond this "
                           "wire's segment rules"))
                    .number(labelText(maxMHz_, 3));
            return finish();
        }
        MHz = maxMHz_;
    }
    ++searchRuns_;
    askedMHz_ = MHz;
    pending_ = deck_.text({MHz}, std::nullopt, NecDeck::Pattern::none);
}

void SecondOpinion::takeResonance(const NecOutput& out) {
    step(askedMHz_, offResonance(askedMHz_, out.frequencies.front().impedanceOhm.imag()));
}

void SecondOpinion::step(double f, double g) {
    // Illinois regula falsi once the root is bracketed, secant before.
    double next;
    if (bracketed_ || (g < 0) != (g0_ < 0)) {
        if (!bracketed_) {
            bracketed_ = true;
            f1_ = f;
            g1_ = g;
        } else if ((g < 0) == (g1_ < 0)) {
            f1_ = f;
            g1_ = g;
            if (side_ == 1)
                g0_ /= 2;
            side_ = 1;
        } else {
            f0_ = f;
            g0_ = g;
            if (side_ == -1)
                g1_ /= 2;
            side_ = -1;
        }
        next = (f0_ * g1_ - f1_ * g0_) / (g1_ - g0_);
    } else {
        next = (f0_ * g - f * g0_) / (g - g0_);
        f0_ = f;
        g0_ = g;
        if (!std::isfinite(next) || next <= 0)
            next = f / 2;
        next = std::min(next, 4 * f);
    }
    if (g == 0 || std::fabs(next - f) < resonanceTolerance * f) {
        figures_.resonanceWithSheetCoil.set(g == 0 ? f : next);
        return finish();
    }
    askAt(next);
}

} // namespace dorvane
