#include "model/sheet/Efficiency.h"

#include "model/numbers/Extended.h"
#include "model/sheet/DesignSheet.h"

namespace dorvane {

// Rr = Xc / Q with the loaded Q = f / B (both in kHz); E = Rr / (Rr + R).
void nioMeasBWChange(DesignSheet& sheet) {
    using X = Extended;
    const double B = sheet.value(Field::nioMeasBW);
    const double Xc = sheet.value(Label::nlblXc);
    const double f = sheet.value(Field::nioFreq);
    sheet.write(Label::nRR, roundToDouble((X(B) * Xc) / (X(f) * 1000.0L)));

    const double Rr = sheet.value(Label::nRR);
    const double Rl = sheet.value(Label::nRFRes);
    sheet.write(Label::nCalcEffPerCent, roundToDouble(X(Rr) / (X(Rr) + Rl) * 100));

    const double E = sheet.value(Label::nCalcEffPerCent);
    sheet.write(Label::nCalcEffdB, roundToDouble(10 * log10(X(E) / 100)));
}

} // namespace dorvane
