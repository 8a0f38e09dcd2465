#include "model/crosscheck/CrosscheckInputs.h"

#include "model/numbers/TextRules.h"
#include "model/sheet/DesignSheet.h"
#include "model/texts/Marks.h"

#include <cmath>

namespace dorvane {

std::optional<Message> CrosscheckInputs::checkGap(double mm) {
    if (mm >= minGapMm && mm <= maxGapMm)
        return std::nullopt;
    // TRANSLATORS: why the second opinion's gap between the cylinders is refused, after "The gap is
    // refused:": %1$s and %2$s the least and greatest gaps in mm. Lower case, no full stop.
    return Message(N_("the gap must be %1$s to %2$s mm"))
        .number(labelText(minGapMm, 0))
        .number(labelText(maxGapMm, 0));
}

CrosscheckInputs CrosscheckInputs::fromSheet(const DesignSheet& sheet,
                                             const std::optional<std::string>& sheetFault,
                                             std::optional<double> gapMm) {
    CrosscheckInputs in;
    in.cylinderLengthMm = sheet.value(Label::nlblCylLen);
    in.cylinderDiameterMm = sheet.value(Field::nioCylDia);
    in.frequencyMHz = sheet.value(Field::nioFreq);
    in.bandwidthKHz = sheet.value(Field::nioMeasBW);
    in.reactanceOhm = sheet.value(Label::nlblXc);
    in.efficiencyPercent = sheet.value(Label::nCalcEffPerCent);
    in.coilResistanceOhm = sheet.value(Label::nRFRes);
    in.coilMicroH = sheet.value(Label::nlblCoilL);
    in.wireDiameterMm = sheet.value(Field::nWireDia);
    in.gapMm = gapMm.value_or(in.cylinderDiameterMm);
    in.sheetFault = sheetFault;
    for (const auto& e : fieldEntries)
        in.fieldTexts[static_cast<std::size_t>(e.field)] = sheet.text(e.field);
    return in;
}

} // namespace dorvane
