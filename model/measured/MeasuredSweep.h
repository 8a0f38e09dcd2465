// A sweep as an analyser saved it: each point's frequency and the impedance
// the port saw there, whatever parameter and format the file held it in.
#pragma once

#include <complex>
#include <vector>

namespace dorvane {

struct MeasuredSweep {
    std::vector<double> frequencyHz;                // rising
    std::vector<std::complex<double>> impedanceOhm; // an open circuit is (∞, 0)

    std::size_t size() const { return frequencyHz.size(); }
};

} // namespace dorvane
