#include "model/sheet/DesignCalculation.h"

#include "model/numbers/Extended.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/Notifier.h"
#include "model/sheet/TuningCoilWinding.h"

namespace dorvane {
namespace {

using X = Extended;

constexpr long double pi = 3.141592653589793238462643383279502884L;
// The tuning-coil inductance takes 2π shortened to six figures and the source
// coil takes it to a double's precision; results show both roundings.
constexpr long double twoPiTuning = 6.28318L;
constexpr long double twoPiSource = 6.283185307179586L;
constexpr long double picoFarad = 1e-12L;
constexpr long double perMega = 1e-6L;
constexpr long double inchesPerFoot = 12;
// Skin-effect resistance of round copper wire, ohms per foot for √Hz / inch.
constexpr long double copperSkinOhms = 9.96e-7L;

} // namespace

// Each named quantity is rounded to a double as it is formed; the arithmetic
// within one formula runs in extended precision. A label's result is stored
// at once, in the order below, so a fault leaves the earlier ones written.
// The inputs are read once: nothing changes a field while the pass runs.
// Where a formula uses a result "as stored", it reads the label back: that
// gives the same double, but keeps the sign a label holds for a zero.
void CalcClick(DesignSheet& sheet, Notifier& notifier) {
    const double F = sheet.value(Field::nioFaktor);
    const double DcMm = sheet.value(Field::nioCylDia);
    const double wMm = sheet.value(Field::nWireDia);
    const double sMm = sheet.value(Field::nSpacing);
    const double f = sheet.value(Field::nioFreq); // MHz

    // Cylinder: length, self-capacitance and its reactance.
    const double Dc = roundToDouble(X(DcMm) / mmPerInch);
    const double Lc = roundToDouble(X(F) * Dc * mmPerInch);
    const double w = roundToDouble(X(wMm) / mmPerInch);
    sheet.write(Label::nlblCylLen, Lc);
    sheet.write(Label::nlblCylLenIn, roundToDouble(X(Lc) / mmPerInch));
    const double Cs = roundToDouble(X(0.546L) * F * Dc + X(2.06L) * Dc); // pF
    const double s = roundToDouble(X(sMm) / mmPerInch);
    if (w > s)
        notifier.showMessage(wireOverPitchMessage);
    sheet.write(Label::nlblSelfCap, Cs);
    sheet.write(Label::nlblXc, roundToDouble(1 / (X(2.0L) * Cs * pi * f * perMega)));

    // Winding density; the inch figure takes the inch field as rounded there.
    sheet.write(Label::nTurnsPerCm, roundToDouble(1 / (X(sMm) / 10.0L)));
    const double sIn = sheet.value(Field::nioSpacingIn);
    sheet.write(Label::nTurnsPerIn, roundToDouble(1 / X(sIn)));

    // Capacitances and the bandwidth the cylinders alone would give.
    const double Cc = roundToDouble(X(Cs) / 2.0L);
    const double Cw = roundToDouble(0.614L / log10(X(Dc) / w) * F * Dc);
    const double CsStored = sheet.value(Label::nlblSelfCap);
    const X fHz = X(f) * 1e6L;
    sheet.write(Label::nEstBW,
                roundToDouble(fHz * (fHz * (X(120.0L) * CsStored * picoFarad * 2 * pi)) / 1000));
    const double BW = sheet.value(Label::nEstBW);
    sheet.write(Label::nEstQ, roundToDouble((X(f) * 1000.0L) / BW));
    const double Ct = roundToDouble(X(Cs) + Cw + Cc);
    sheet.write(Label::nTotC, Ct);
    sheet.write(Label::nCylC, Cw);
    sheet.write(Label::nEstC, Cc);

    // Tuning coil: the inductance that resonates Ct, then its winding.
    const X omega = X(twoPiTuning) * f * 1e6L;
    const double L = roundToDouble(1e6L / (omega * omega * Ct * (1 / 1e12L))); // µH
    sheet.write(Label::nlblCoilL, L);
    const double DtMm = sheet.value(Field::nioTuneCoilDia);
    const double N = tuningCoilTurns(L, DtMm, sMm);
    sheet.write(Label::nTurns, N);
    const double coilLength = roundToDouble(X(sMm) * N);
    sheet.write(Label::nCoilLength, coilLength);
    sheet.write(Label::nCoilLengthIn, roundToDouble(X(coilLength) / mmPerInch));
    const double W = roundToDouble(X(DtMm) * N * pi);
    sheet.write(Label::nWireLength, W);
    sheet.write(Label::nWireLengthIn, roundToDouble(X(W) / mmPerInch));

    // Phasing coil: one sixtieth of the free-space wavelength of wire.
    const double P = roundToDouble((300 / X(f)) * (1.0L / 60) * 1000);
    sheet.write(Label::nWireLenPhasingCoil, P);
    sheet.write(Label::nWireLenPhasingCoilIn, roundToDouble(X(P) / mmPerInch));
    const double DpMm = sheet.value(Field::nioPhasingCoilDia);
    sheet.write(Label::nPhasingCoilTurns, roundToDouble(X(P) / (X(DpMm) * pi)));

    // Source coil: the inductance of the reactance measured at 50 ohms, wound
    // close (length Ns·w) by Wheeler's formula again.
    const double Xs = sheet.value(Field::nioSourceCoilC);
    const double Ls = roundToDouble(X(Xs) / (X(twoPiSource) * f)); // µH
    const double DsMm = sheet.value(Field::nioSourceCoilDia);
    const double Ds = roundToDouble(X(DsMm) / mmPerInch);
    const X w2 = X(w) * w, Ls2 = X(Ls) * Ls;
    const double Ns =
        roundToDouble((sqrt(1600 * w2 * Ls2 + 72 * (X(Ds) * Ds * Ds) * Ls) + 40.0L * X(w) * Ls) /
                      (2 * (X(Ds) * Ds)));
    sheet.write(Label::nSourceCoilTurns, Ns);
    // One turn of a coil of diameter Ds takes π·Ds of wire.
    const double S = roundToDouble(X(Ns) * pi * Ds * mmPerInch);
    sheet.write(Label::nSourceCoilLen, S);
    sheet.write(Label::nSourceCoilLenIn, roundToDouble(X(S) / mmPerInch));
    sheet.write(Label::nSourceCoilL, Ls);

    // RF resistance of the tuning-coil wire, from the inch fields as shown.
    const double wIn = sheet.value(Field::nioWireDiaIn);
    const double WlIn = sheet.value(Label::nWireLengthIn);
    sheet.write(Label::nRFRes,
                roundToDouble(sqrt(X(f) * 1e6L) * copperSkinOhms / wIn * WlIn / inchesPerFoot));
}

} // namespace dorvane
