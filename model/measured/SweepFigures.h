// What a measured sweep says against a line impedance z0: each point's R, X
// and SWR, the lowest SWR, the 2:1 band around it, the series resonance
// nearest it, and Q from the band and from the impedance's slope there.
#pragma once

#include "model/measured/MeasuredFigure.h"
#include "model/measured/MeasuredSweep.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace dorvane {

class SweepFigures {
public:
    // The coaxial line an amateur feeds with.
    static constexpr double defaultZ0 = 50;
    // Far above any line or balun a builder feeds through.
    static constexpr double maxZ0 = 10000;
    // The SWR whose band a builder measures.
    static constexpr double bandSwr = 2;

    // Why z0 is no line impedance; none when it is one.
    static std::optional<std::string> checkZ0(double z0);

    struct Figures {
        MeasuredFigure swrMin{"swr_min", 2};
        MeasuredFigure swrMinMHz{"swr_min_MHz", 3};
        MeasuredFigure bandLowMHz{"band_low_MHz", 3};
        MeasuredFigure bandHighMHz{"band_high_MHz", 3};
        MeasuredFigure bandwidthKHz{"bandwidth_2to1_kHz", 3};
        MeasuredFigure resonanceMHz{"resonance_MHz", 3};
        MeasuredFigure qBandwidth{"q_bandwidth", 1};
        MeasuredFigure qImpedance{"q_impedance", 1};

        std::array<const MeasuredFigure*, 8> all() const {
            return {&swrMin,       &swrMinMHz,    &bandLowMHz, &bandHighMHz,
                    &bandwidthKHz, &resonanceMHz, &qBandwidth, &qImpedance};
        }
    };

    // z0 must pass checkZ0.
    SweepFigures(const MeasuredSweep& sweep, double z0 = defaultZ0);

    double z0() const { return z0_; }
    // Each point's SWR against z0; ∞ where all the power comes back.
    const std::vector<double>& swr() const { return swr_; }
    const Figures& figures() const { return figures_; }
    // True when every figure stands.
    bool complete() const;
    // The measured bandwidth as the sheet's field writes it; none without one.
    std::optional<std::string> bandwidthFieldText() const;

    static double swrOf(std::complex<double> z, double z0);

private:
    void findBand(const MeasuredSweep& sweep, std::size_t lowest);
    void findResonance(const MeasuredSweep& sweep, double nearMHz);

    double z0_;
    std::vector<double> swr_;
    Figures figures_;
};

} // namespace dorvane
