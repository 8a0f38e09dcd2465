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
    // TRANSLATORS: the window's message, also in the page's status line, while typing a wire
    // diameter thicker than the winding pitch ("spacing", centre to centre). One sentence; the
    // window's English is terse.
    N_("Wire diameter must be less or equal spacing!");

void CalcClick(DesignSheet& sheet, Notifier& notifier);

} // namespace dorvane
