// The amateur bands from 160 m to 6 m with the edges the band table uses, and
// the frequency a band's row is computed at.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace dorvane {

struct AmateurBand {
    std::string_view name;
    double lowMHz;
    double highMHz;

    double centreMHz() const { return (lowMHz + highMHz) / 2; }
    double widthKHz() const { return (highMHz - lowMHz) * 1000; }
    // The centre as the frequency field holds it (its three decimals).
    std::string frequencyText() const;
    // "14.000–14.350": the edges with the frequency field's decimals, or one
    // more where an edge needs it (60 m).
    std::string edgesText() const;
};

// The widest edges of the three regions; some regions allocate less.
inline constexpr std::array<AmateurBand, 11> amateurBands{{
    {"160 m", 1.8, 2.0},
    {"80 m", 3.5, 4.0},
    {"60 m", 5.3515, 5.3665},
    {"40 m", 7.0, 7.3},
    {"30 m", 10.1, 10.15},
    {"20 m", 14.0, 14.35},
    {"17 m", 18.068, 18.168},
    {"15 m", 21.0, 21.45},
    {"12 m", 24.89, 24.99},
    {"10 m", 28.0, 29.7},
    {"6 m", 50.0, 54.0},
}};

// The index of the band whose edges (inclusive) hold the frequency, if any.
std::optional<std::size_t> bandContaining(double MHz);

} // namespace dorvane
