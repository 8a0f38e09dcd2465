// The design at the centre of every built-in amateur band, with how much of
// the band the cylinders' own bandwidth covers.
#pragma once

#include "model/builder/AmateurBand.h"
#include "model/sheet/DesignRow.h"

#include <string>
#include <vector>

namespace dorvane {

struct BandRow {
    AmateurBand band;
    DesignRow design; // computed at band.frequencyText()
    // Estimated bandwidth over the band's width, in per cent.
    double coveragePercent;
    // Whole per cents: the estimate is rough.
    static constexpr int coverageDecimals = 0;
    std::string coverageText() const;
};

// One row per entry of amateurBands, in order. The sheet is not changed.
std::vector<BandRow> bandTable(const DesignSheet& sheet);

double coveragePercent(double estimatedBandwidthKHz, const AmateurBand& band);

} // namespace dorvane
