// What the second opinion reads: the sheet's stored values it checks, and
// the gap between the cylinders, which the sheet does not hold.
#pragma once

#include "model/texts/Message.h"

#include "model/sheet/SheetEntries.h"

#include <array>
#include <optional>
#include <string>

namespace dorvane {

class DesignSheet;

struct CrosscheckInputs {
    static constexpr double minGapMm = 0;
    static constexpr double maxGapMm = 10000;
    // Why a gap is refused, in one line; nullopt from minGapMm to maxGapMm.
    static std::optional<Message> checkGap(double mm);

    double cylinderLengthMm = 0;   // nlblCylLen
    double cylinderDiameterMm = 0; // nioCylDia
    double frequencyMHz = 0;       // nioFreq
    double bandwidthKHz = 0;       // nioMeasBW, the measured 2:1 SWR bandwidth
    double reactanceOhm = 0;       // nlblXc
    double efficiencyPercent = 0;  // nCalcEffPerCent
    double coilResistanceOhm = 0;  // nRFRes
    double coilMicroH = 0;         // nlblCoilL
    double wireDiameterMm = 0;     // nWireDia, the coil's leads across a wide gap
    double gapMm = 0;
    // Set when the sheet's pass faulted: its results are then not figures.
    std::optional<std::string> sheetFault;
    // The texts of the sheet's input fields, for naming the design.
    std::array<std::string, fieldCount> fieldTexts;

    // From a sheet after its start-up pass. Until a gap is given it follows
    // the cylinder diameter.
    static CrosscheckInputs fromSheet(const DesignSheet& sheet,
                                      const std::optional<std::string>& sheetFault,
                                      std::optional<double> gapMm = std::nullopt);
};

} // namespace dorvane
