/*
 * Runs the full calculation and then the efficiency steps once, reporting at most one
 * floating-point fault to the notifier and returning it.
 */
#include "model/StartUp.h"

#include "model/DesignCalculation.h"
#include "model/Efficiency.h"
#include "model/Notifier.h"

namespace dorvane {

std::optional<FloatingPointFault> runStartUp(DesignSheet& sheet, Notifier& notifier) {
    try {
        CalcClick(sheet, notifier);
        nioMeasBWChange(sheet);
    } catch (const FloatingPointFault& fault) {
        notifier.showFault(fault.boxText());
        return fault;
    }
    return std::nullopt;
}

} // namespace dorvane
