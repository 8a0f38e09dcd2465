// The bounds physics puts on an antenna of the built size, from the sheet's
// figures: the Chu-McLean minimum Q of the smallest sphere around the
// cylinders against the Q the measured bandwidth implies, and the textbook
// short dipole's radiation resistance. Each figure is a value or a reason.
#pragma once

#include "model/crosscheck/CrosscheckFigure.h"

#include <array>

namespace dorvane {

struct CrosscheckInputs;

struct PhysicalLimits {
    // a = √((Lc + g/2)² + (Dc/2)²)
    CrosscheckFigure enclosingRadius{"enclosing_radius_m", 3};
    // k = 2πf/c
    CrosscheckFigure ka{"ka", 3};
    // 1/(ka)³ + 1/(ka): Chu-McLean, lossless, one TM mode
    CrosscheckFigure chuQ{"chu_q", 0};
    // (s − 1)/√s · f/B with s = 2: Yaghjian and Best
    CrosscheckFigure measuredQ{"measured_q", 0};
    // min(1, Q_m / Q_chu)
    CrosscheckFigure efficiencyMax{"efficiency_max_percent", 1};
    // f / (√2 · η_sheet · Q_chu)
    CrosscheckFigure bandwidthMax{"bandwidth_max_kHz", 1};
    // 2x/k where 1/x³ + 1/x = Q_m / η_sheet
    CrosscheckFigure heightNeeded{"height_needed_m", 2};
    // 20π²(h/λ)² and 80π²(h/λ)² with h = 2Lc + g
    CrosscheckFigure rrTriangular{"rr_short_dipole_triangular_ohm", 2};
    CrosscheckFigure rrUniform{"rr_short_dipole_uniform_ohm", 2};
    // Xc / Q_m
    CrosscheckFigure totalResistance{"total_resistance_ohm", 1};

    static PhysicalLimits of(const CrosscheckInputs& inputs);

    std::array<const CrosscheckFigure*, 10> figures() const {
        return {&enclosingRadius, &ka,           &chuQ,         &measuredQ, &efficiencyMax,
                &bandwidthMax,    &heightNeeded, &rrTriangular, &rrUniform, &totalResistance};
    }
};

} // namespace dorvane
