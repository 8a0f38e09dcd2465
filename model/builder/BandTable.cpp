/*
 * Builds one row per amateur band by computing the design at the band's centre frequency text and
 * comparing the estimated bandwidth with the band's width.
 */
#include "model/builder/BandTable.h"

#include "model/numbers/TextRules.h"

namespace dorvane {

std::vector<BandRow> bandTable(const DesignSheet& sheet) {
    const DesignRowCalculator calculator(sheet);
    std::vector<BandRow> rows;
    rows.reserve(amateurBands.size());
    for (const AmateurBand& band : amateurBands) {
        // The text form gives the design the centre rounded to the frequency field's three
        // decimals; 60 m is computed at 5.359 MHz.
        DesignRow design = calculator.at(band.frequencyText());
        const double coverage = coveragePercent(design.value(Label::nEstBW), band);
        rows.push_back({band, std::move(design), coverage});
    }
    return rows;
}

std::string BandRow::coverageText() const {
    return labelText(coveragePercent, coverageDecimals);
}

// Estimated bandwidth as a share of the band: 100 kHz over the 350 kHz of 20 m gives about 28.6 %.
double coveragePercent(double estimatedBandwidthKHz, const AmateurBand& band) {
    return estimatedBandwidthKHz / band.widthKHz() * 100;
}

} // namespace dorvane
