// The design pass: reads the design inputs from the sheet and writes the
// twenty-five design results in a fixed order. A floating-point fault ends the
// pass at the faulting step by throwing FloatingPointFault; results written
// before it keep their new values.
#pragma once

#include "model/texts/Marks.h"

namespace dorvane {

class DesignSheet;
class Notifier;

inline constexpr const char* wireOverPitchMessage =
    N_("Wire diameter must be less or equal spacing!");

void CalcClick(DesignSheet& sheet, Notifier& notifier);

} // namespace dorvane
