// Writes the sweep of a series-resonant antenna, Z = R + jQR(f/f0 − f0/f),
// as a one-port Touchstone file in any of the format's variants, so a test
// knows every impedance the reader should find and the closed forms of the
// figures.
#pragma once

#include <cmath>
#include <complex>
#include <cstdio>
#include <string>

namespace dorvane::testing {

struct SeriesResonantSweep {
    double f0Hz = 7.05e6, rOhm = 50, q = 120;
    double fromHz = 6.9e6, toHz = 7.2e6;
    int points = 401;

    // How the file writes it.
    std::string version = "1.0"; // "1.0" or "2.0"
    std::string unit = "MHz";    // Hz, kHz, MHz or GHz, as the option line spells it
    char parameter = 'S';        // S, Y or Z
    std::string format = "RI";   // RI, MA or DB
    double referenceOhm = 50;
    std::string optionLine = ""; // in place of the one built from the above; "-" none
    std::string separator = " "; // between numbers
    std::string lineEnd = "\n";
    bool trailingComments = false;

    double frequency(int i) const { return fromHz + (toHz - fromHz) * i / (points - 1); }
    std::complex<double> impedance(double fHz) const {
        return {rOhm, q * rOhm * (fHz / f0Hz - f0Hz / fHz)};
    }

    double hzPerUnit() const {
        std::string u;
        for (char c : unit)
            u += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return u == "hz" ? 1 : u == "khz" ? 1e3 : u == "mhz" ? 1e6 : 1e9;
    }

    // The value the file holds for an impedance, before its format.
    std::complex<double> value(std::complex<double> z) const {
        const bool v2 = version == "2.0";
        switch (std::toupper(static_cast<unsigned char>(parameter))) {
        case 'Z':
            return v2 ? z : z / referenceOhm;
        case 'Y':
            return v2 ? 1.0 / z : referenceOhm / z;
        default:
            return (z - referenceOhm) / (z + referenceOhm);
        }
    }

    static std::string number(double v) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v);
        return buf;
    }

    std::string text() const {
        std::string out = "! a series-resonant antenna" + lineEnd;
        const bool v2 = version == "2.0";
        if (v2)
            out += "[Version] 2.0" + lineEnd;
        if (optionLine != "-")
            out += (optionLine.empty() ? "# " + unit + " " + std::string(1, parameter) + " " +
                                             format + " R " + number(referenceOhm)
                                       : optionLine) +
                   lineEnd;
        if (v2) {
            out += "[Number of Ports] 1" + lineEnd;
            out += "[Number of Frequencies] " + std::to_string(points) + lineEnd;
            out += "[Reference] " + number(referenceOhm) + lineEnd;
            out += "[Network Data]" + lineEnd;
        }
        std::string f = format;
        for (char& c : f)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (int i = 0; i < points; ++i) {
            const double hz = frequency(i);
            const std::complex<double> v = value(impedance(hz));
            double a = v.real(), b = v.imag();
            const double deg = std::arg(v) * 180 / 3.141592653589793238462643383279502884;
            if (f == "MA") {
                a = std::abs(v);
                b = deg;
            } else if (f == "DB") {
                a = 20 * std::log10(std::abs(v));
                b = deg;
            }
            out += number(hz / hzPerUnit()) + separator + number(a) + separator + number(b);
            if (trailingComments)
                out += " ! point " + std::to_string(i);
            out += lineEnd;
        }
        if (v2)
            out += "[End]" + lineEnd;
        return out;
    }
};

} // namespace dorvane::testing
