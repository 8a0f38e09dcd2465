/*
 * Works out a tuning-coil retune from a measured resonance. It first checks the measured figure,
 * then the sheet's coil inductance, then the design frequency, and withholds both figures with the
 * first reason found. Otherwise it scales the inductance by the squared ratio of the frequencies.
 * The change in turns is the difference between the counts tuningCoilTurns gives for the new and
 * the old inductance on the same form and pitch.
 */
#include "model/measured/CoilRetune.h"

#include "model/measured/MeasuredTexts.h"
#include "model/numbers/FloatingPointFault.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/TuningCoilWinding.h"
#include "model/texts/PageTexts.h"

#include <cmath>

namespace dorvane {

CoilRetune::CoilRetune(const MeasuredFigure& resonanceMHz, const DesignSheet& sheet) {
    const double L = sheet.value(Label::nlblCoilL);
    const double f = sheet.value(Field::nioFreq);
    std::optional<Message> why = resonanceMHz.reason;
    if (!why && !(L > 0 && std::isfinite(L)))
        why = measured_texts::coilNotAboveZero();
    if (!why && !(f > 0))
        why = measured_texts::designFrequencyNotAboveZero();
    if (why) {
        coilUH_.withhold(*why);
        turns_.withhold(*why);
        return;
    }
    fromMHz_ = resonanceMHz.value;
    toMHz_ = f;
    // The resonance goes as 1/√L: the coil that moves it from f_r to f.
    const double ratio = fromMHz_ / f;
    // Example: L = 10 µH, resonance 12 MHz, design 10 MHz: ratio 1.2, so moved = 10 · 1.44 = 14.4
    // µH; more inductance brings the resonance down to 10 MHz.
    const double moved = L * ratio * ratio;
    // A very small design frequency can push the product past the range of a double; in that case
    // neither figure is given.
    if (!std::isfinite(moved)) {
        coilUH_.withhold(measured_texts::coilNotAboveZero());
        turns_.withhold(*coilUH_.reason);
        return;
    }
    coilUH_.set(moved);
    const double formMm = sheet.value(Field::nioTuneCoilDia);
    const double pitchMm = sheet.value(Field::nSpacing);
    try {
        const double change =
            tuningCoilTurns(moved, formMm, pitchMm) - tuningCoilTurns(L, formMm, pitchMm);
        turns_.set(change);
        // The tap moves one pitch for each turn, so a negative change moves it back by the same
        // measure.
        tapMm_ = change * pitchMm;
    } catch (const FloatingPointFault& fault) {
        // When a fault is thrown, coilUH keeps its value and only the turns carry the fault's box
        // text as the reason.
        turns_.withhold(reportedMessage(fault.boxText()));
    }
}

Message CoilRetune::advice() const {
    // When the turns are withheld, the advice is their reason, even if coilUH was formed.
    if (!turns_.formed())
        return *turns_.reason;
    return measured_texts::retuneAdvice(fromMHz_, toMHz_, turns_.value, tapMm_);
}

} // namespace dorvane
