/*
 * Turns NEC-2's feed impedance into current, voltages and coil loss at the given power, but only
 * once the runs are done and a resonating coil was formed.
 */
#include "model/crosscheck/NecStress.h"

#include "model/crosscheck/SecondOpinion.h"

#include <cmath>

namespace dorvane {

std::optional<StressFigures> necStressAt(const SecondOpinion& nec, double coilResistanceOhm,
                                         double powerW) {
    const SecondOpinion::Figures& f = nec.figures();
    if (!nec.done() || !f.impedanceRe.formed() || !f.coilForResonance.formed())
        return std::nullopt;
    const double R = f.impedanceRe.value, Rl = coilResistanceOhm;
    // Resonated, the coil's reactance is the cylinders' with its sign turned.
    const double X = -f.impedanceIm.value;
    // The negated comparisons also refuse NaN; R + Rl must be positive for the square root's
    // division.
    if (!(R + Rl > 0) || !(X > 0))
        return std::nullopt;
    StressFigures s;
    s.powerW = powerW;
    // With 100 W and R + Rl = 25 Ω, I = 2 A; with X = 500 Ω, both voltages are 1000 V.
    const double I = std::sqrt(powerW / (R + Rl));
    s.current.value = I;
    s.coilVoltage.value = I * X;
    s.cylinderVoltage.value = I * X;
    s.coilLoss.value = I * I * Rl;
    return s;
}

} // namespace dorvane
