/*
 * Computes every design result from the sheet's input fields in one fixed pass of numbered steps,
 * reading fields and earlier labels and writing labels as it goes. Each arithmetic step runs
 * through FpGuard::step, so the first step that raises invalid, division-by-zero or overflow
 * throws FloatingPointFault and every label written after that point keeps its previous value.
 * Some steps read back a value already stored in a label (self capacitance, bandwidth, wire length
 * in inches) rather than a local, so the order of writes matters. The only message is the
 * wire-over-pitch warning, and the pass continues after it.
 */
#include "DesignCalculation.h"

#include "DesignSheet.h"
#include "FpGuard.h"
#include "Notifier.h"

#include <cmath>

namespace dorvane {
namespace {

using L = Label;
using Fd = Field;

// Every operation below runs in long double: the first operand of each chain is
// promoted so that no partial product rounds or overflows as a double.

constexpr long double pi = 3.141592653589793238462643383279502884L;

// Computes one result in extended precision and stores it in its label. A
// value already formed as a double is written directly: storing it cannot fault.
template <class Compute> void put(DesignSheet& sheet, Label label, const Compute& compute) {
    // The label is written only after step returns, so a throwing compute leaves the label as it
    // was.
    sheet.write(label, FpGuard::step(compute));
}

} // namespace

void CalcClick(DesignSheet& sheet, Notifier& notifier) {
    // 1
    const double F = sheet.value(Fd::nioFaktor);
    const double DcMm = sheet.value(Fd::nioCylDia);
    // Dc is the cylinder diameter in inches: the default 50.8 mm gives 2.0. Lc then multiplies F
    // by Dc and back by 25.4, so the default factor 12.85 gives 12.85 × 2 × 25.4 = 652.78 mm.
    const double Dc = FpGuard::step([&] { return DcMm / 25.4L; });
    // 2
    const double Lc = FpGuard::step([&] { return static_cast<long double>(F) * Dc * 25.4L; });
    // 3
    const double wMm = sheet.value(Fd::nWireDia);
    const double w = FpGuard::step([&] { return wMm / 25.4L; });
    // 4
    sheet.write(L::nlblCylLen, Lc);
    // The mm length is stored as the double already formed; only its inch conversion goes through
    // another guarded step.
    put(sheet, L::nlblCylLenIn, [&] { return Lc / 25.4L; });
    // 5
    const double Cs = FpGuard::step([&] { return 0.546L * F * Dc + 2.06L * Dc; });
    // 6
    const double sMm = sheet.value(Fd::nSpacing);
    // w and s are wire diameter and pitch in inches. The check below compares these converted
    // values and only warns: the pass carries on with a wire wider than its pitch.
    const double s = FpGuard::step([&] { return sMm / 25.4L; });
    // 7
    if (w > s)
        notifier.showMessage(wireOverPitchMessage);
    // 8
    sheet.write(L::nlblSelfCap, Cs);
    // 9
    const double f9 = sheet.value(Fd::nioFreq);
    // Cs is in pF and f9 in MHz, so the single 1e-6 combines both scales (1e-12 × 1e6). A zero
    // frequency or zero Cs divides by zero and stops the pass here.
    put(sheet, L::nlblXc, [&] { return 1 / (2.0L * Cs * pi * f9 * 1e-6L); });
    // 10
    const double sMm10 = sheet.value(Fd::nSpacing);
    // Turns per cm from the mm pitch: 2 mm gives 1 / 0.2 = 5. A zero pitch faults here.
    put(sheet, L::nTurnsPerCm, [&] { return 1 / (sMm10 / 10.0L); });
    // 11
    const double sIn = sheet.value(Fd::nioSpacingIn);
    // Uses the separate inch pitch field rather than s, so the two labels follow their own fields;
    // the default 0.0787 gives about 12.7.
    put(sheet, L::nTurnsPerIn, [&] { return 1 / static_cast<long double>(sIn); });
    // 12
    const double Cc = FpGuard::step([&] { return Cs / 2.0L; });
    // 13
    const double Cw = FpGuard::step(
        [&] { return 0.614L / std::log10(static_cast<long double>(Dc) / w) * F * Dc; });
    // 14
    const double CsStored = sheet.value(L::nlblSelfCap);
    // Reads the self capacitance back from its label, which holds the double written in step 8.
    const double f14 = sheet.value(Fd::nioFreq);
    put(sheet, L::nEstBW, [&] {
        return (f14 * 1e6L) * ((f14 * 1e6L) * (120.0L * CsStored * 1e-12L * 2 * pi)) / 1000;
    });
    // 15
    const double f15 = sheet.value(Fd::nioFreq);
    const double BW = sheet.value(L::nEstBW);
    // Frequency in kHz over the bandwidth read back from its label; a zero bandwidth is a
    // division-by-zero fault.
    put(sheet, L::nEstQ, [&] { return (f15 * 1000.0L) / BW; });
    // 16
    const double Ct = FpGuard::step([&] { return static_cast<long double>(Cs) + Cw + Cc; });
    // The three capacitances are stored only after their sum succeeds. Cw already faulted in step
    // 13 if Dc/w is not positive or if Dc equals w, since log10(1) is 0.
    sheet.write(L::nTotC, Ct);
    sheet.write(L::nCylC, Cw);
    sheet.write(L::nEstC, Cc);
    // 17
    const double Lt = FpGuard::step([&] {
        // omega uses 6.28318 for 2π, and Ct in pF is scaled by 1e-12; the 1e6 numerator gives the
        // inductance in µH.
        const long double omega = 6.28318L * f15 * 1e6L;
        const long double tenToMinus12 = 1 / 1e12L;
        return 1e6L / (omega * omega * Ct * tenToMinus12);
    });
    sheet.write(L::nlblCoilL, Lt);
    // 18
    const double DtMm = sheet.value(Fd::nioTuneCoilDia);
    const double D = FpGuard::step([&] { return DtMm / 25.4L; });
    // 19
    const double N = FpGuard::step([&] {
        // Solves for turns from inductance Lt, pitch s and diameter D (inches): N =
        // (sqrt((10·Lt·s)² + 4.5·D³·Lt) + 10·Lt·s) / (D²/2). A zero diameter divides by zero; a
        // negative radicand is an invalid operation.
        const long double tenLs = 10 * static_cast<long double>(Lt) * s;
        const long double D3 = static_cast<long double>(D) * D * D;
        const long double D2 = static_cast<long double>(D) * D;
        return (std::sqrt(tenLs * tenLs + 4.5L * D3 * Lt) + tenLs) / (D2 / 2);
    });
    sheet.write(L::nTurns, N);
    // 20
    const double sMm20 = sheet.value(Fd::nSpacing);
    // Coil length is the mm pitch times the turns.
    const double coilLen = FpGuard::step([&] { return static_cast<long double>(sMm20) * N; });
    sheet.write(L::nCoilLength, coilLen);
    put(sheet, L::nCoilLengthIn, [&] { return coilLen / 25.4L; });
    // 21
    const double DtMm21 = sheet.value(Fd::nioTuneCoilDia);
    // One circumference π·D in mm per turn, times the turns.
    const double W = FpGuard::step([&] { return static_cast<long double>(DtMm21) * N * pi; });
    sheet.write(L::nWireLength, W);
    put(sheet, L::nWireLengthIn, [&] { return W / 25.4L; });
    // 22
    const double f22 = sheet.value(Fd::nioFreq);
    // 300 / f is the wavelength in metres; a sixtieth of it, in mm. At 7.1 MHz: 300 / 7.1 = 42.25
    // m, / 60 = 0.704 m, so 704.2 mm.
    const double P =
        FpGuard::step([&] { return (300 / static_cast<long double>(f22)) * (1.0L / 60) * 1000; });
    sheet.write(L::nWireLenPhasingCoil, P);
    put(sheet, L::nWireLenPhasingCoilIn, [&] { return P / 25.4L; });
    // 23
    const double DpMm = sheet.value(Fd::nioPhasingCoilDia);
    // Divides that length by one circumference of the phasing diameter in mm; a zero diameter
    // faults.
    put(sheet, L::nPhasingCoilTurns, [&] { return P / (DpMm * pi); });
    // 24
    const double X = sheet.value(Fd::nioSourceCoilC);
    const double f24 = sheet.value(Fd::nioFreq);
    // A reactance in ohms at f MHz over 2π·f gives µH directly: 100 Ω at 7.1 MHz is 100 / (6.2832
    // × 7.1) ≈ 2.24 µH.
    const double Ls = FpGuard::step([&] { return X / (6.283185307179586L * f24); });
    // 25
    const double DsMm = sheet.value(Fd::nioSourceCoilDia);
    const double Ds = FpGuard::step([&] { return DsMm / 25.4L; });
    // 26
    const double Ns = FpGuard::step([&] {
        // Same form as step 19 with the wire diameter w in place of the pitch: (sqrt((40·w·Ls)² +
        // 72·Ds³·Ls) + 40·w·Ls) / (2·Ds²).
        const long double w2 = static_cast<long double>(w) * w;
        const long double Ls2 = static_cast<long double>(Ls) * Ls;
        const long double Ds3 = static_cast<long double>(Ds) * Ds * Ds;
        const long double Ds2 = static_cast<long double>(Ds) * Ds;
        return (std::sqrt(1600 * w2 * Ls2 + 72 * Ds3 * Ls) + 40.0L * w * Ls) / (2 * Ds2);
    });
    sheet.write(L::nSourceCoilTurns, Ns);
    // 27: one turn of a coil of diameter Ds takes pi * Ds of wire.
    const double S = FpGuard::step([&] { return static_cast<long double>(Ns) * pi * Ds * 25.4L; });
    sheet.write(L::nSourceCoilLen, S);
    put(sheet, L::nSourceCoilLenIn, [&] { return S / 25.4L; });
    // 28
    sheet.write(L::nSourceCoilL, Ls);
    // 29
    const double f29 = sheet.value(Fd::nioFreq);
    // Takes the inch wire diameter from its field and the wire length in inches from the label
    // written in step 21; the division by 12 turns inches into feet, and a zero wire diameter
    // faults here.
    const double wIn = sheet.value(Fd::nioWireDiaIn);
    const double WlIn = sheet.value(L::nWireLengthIn);
    put(sheet, L::nRFRes, [&] { return std::sqrt(f29 * 1e6L) * 9.96e-7L / wIn * WlIn / 12; });
}

} // namespace dorvane
