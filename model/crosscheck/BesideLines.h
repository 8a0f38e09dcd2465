// The second opinion in one short line beside each sheet figure it answers:
// the efficiency bound and NEC-2's efficiency by the sheet's efficiency,
// NEC-2's radiation resistance by the sheet's, and by the tuning coil the
// coil that resonates the NEC-2 model, wound as the sheet winds its own.
#pragma once

#include "model/crosscheck/CrosscheckFigure.h"
#include "model/sheet/SheetEntries.h"
#include "model/texts/Message.h"

#include <array>
#include <utility>

namespace dorvane {

class DesignSheet;
struct PhysicalLimits;
class SecondOpinion;

struct BesideLines {
    // "physics: at most 10.2 % · NEC-2: 21.5 %"
    Message efficiency{""};
    // "NEC-2: 0.17 Ω"
    Message radiationResistance{""};
    // "NEC-2: 58.8 µH, about 56 turns"
    Message coil{""};
    // The resonating coil's turns on the sheet's form at the sheet's pitch.
    CrosscheckFigure coilTurns{"coil_for_resonance_turns", 0};

    // The sheet's result each line stands beside.
    std::array<std::pair<Label, const Message*>, 3> lines() const {
        return {{{Label::nCalcEffPerCent, &efficiency},
                 {Label::nRR, &radiationResistance},
                 {Label::nlblCoilL, &coil}}};
    }

    // The line beside the measured bandwidth, which is read the wrong way
    // round as often as not.
    static Message bandwidthHint();
    static constexpr Field bandwidthField = Field::nioMeasBW;

    // From the figures so far: a NEC figure not yet run says so.
    static BesideLines of(const DesignSheet& sheet, const PhysicalLimits& limits,
                          const SecondOpinion& nec);
};

} // namespace dorvane
