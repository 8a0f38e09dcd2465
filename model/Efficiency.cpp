/*
 * Derives radiation resistance, efficiency in percent and efficiency in dB from the measured
 * bandwidth, each step reading the previous result back from its label. A faulting step throws
 * before its write, leaving that label and the ones after it unchanged.
 */
#include "Efficiency.h"

#include "DesignSheet.h"
#include "FpGuard.h"

#include <cmath>

namespace dorvane {

void nioMeasBWChange(DesignSheet& sheet) {
    const double B = sheet.value(Field::nioMeasBW);
    const double Xc = sheet.value(Label::nlblXc);
    const double f = sheet.value(Field::nioFreq);
    // Bandwidth in kHz times the reactance, over the frequency in kHz.
    sheet.write(Label::nRR,
                FpGuard::step([&] { return (static_cast<long double>(B) * Xc) / (f * 1000.0L); }));

    const double Rr = sheet.value(Label::nRR);
    const double Rl = sheet.value(Label::nRFRes);
    sheet.write(Label::nCalcEffPerCent, FpGuard::step([&] {
                    return static_cast<long double>(Rr) / (static_cast<long double>(Rr) + Rl) * 100;
                }));

    const double E = sheet.value(Label::nCalcEffPerCent);
    // An efficiency of zero makes log10(0) a division-by-zero fault; a negative one is invalid.
    sheet.write(Label::nCalcEffdB,
                FpGuard::step([&] { return 10 * std::log10(static_cast<long double>(E) / 100); }));
}

} // namespace dorvane
