// What the program does before its window first shows: the design pass, then
// the efficiency evaluation, which is skipped when the design pass faulted.
#pragma once

#include "model/numbers/FloatingPointFault.h"

#include <optional>

namespace dorvane {

class DesignSheet;
class Notifier;

// Reports a fault through the notifier and also returns it.
std::optional<FloatingPointFault> runStartUp(DesignSheet& sheet, Notifier& notifier);

} // namespace dorvane
