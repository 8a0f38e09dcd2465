/*
 * Works out a tuning coil's turns from its inductance, form diameter and pitch.
 */
#include "model/sheet/TuningCoilWinding.h"

#include "model/numbers/Extended.h"
#include "model/sheet/SheetEntries.h"

namespace dorvane {

double tuningCoilTurns(double coilUH, double formDiaMm, double pitchMm) {
    using X = Extended;
    // Each length in millimetres is turned into inches and rounded to double before it is used.
    const double D = roundToDouble(X(formDiaMm) / mmPerInch);
    const double s = roundToDouble(X(pitchMm) / mmPerInch);
    const X tenLs = 10 * X(coilUH) * s;
    // This is the positive root of a²N² − 10LsN − 9aL = 0 with a = D/2. Here 36a³ becomes 4.5D³
    // and 2a² becomes D²/2.
    return roundToDouble((sqrt(tenLs * tenLs + 4.5L * (X(D) * D * D) * coilUH) + tenLs) /
                         ((X(D) * D) / 2));
}

} // namespace dorvane
