/*
 * Runs the design pass and then the efficiency evaluation. The first floating-point fault stops
 * the run, is shown through the notifier and is returned.
 */
#include "model/sheet/StartUp.h"

#include "model/sheet/DesignCalculation.h"
#include "model/sheet/Efficiency.h"
#include "model/sheet/Notifier.h"

namespace dorvane {

std::optional<FloatingPointFault> runStartUp(DesignSheet& sheet, Notifier& notifier) {
    try {
        CalcClick(sheet, notifier);
        // Only reached when the design pass did not throw.
        nioMeasBWChange(sheet);
    } catch (const FloatingPointFault& fault) {
        notifier.showFault(fault.boxText());
        return fault;
    }
    return std::nullopt;
}

} // namespace dorvane
