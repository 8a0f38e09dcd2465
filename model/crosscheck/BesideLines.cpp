#include "model/crosscheck/BesideLines.h"

#include "model/crosscheck/PhysicalLimits.h"
#include "model/crosscheck/SecondOpinion.h"
#include "model/numbers/FloatingPointFault.h"
#include "model/numbers/TextRules.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/TuningCoilWinding.h"
#include "model/texts/Marks.h"
#include "model/texts/PageTexts.h"

namespace dorvane {
namespace {

// NEC-2 is written with a non-breaking hyphen, so a line never splits it.
Message necPart(const SecondOpinion& nec, const CrosscheckFigure& figure, Message formed) {
    if (!nec.done())
        // TRANSLATORS: beside a sheet figure while the NEC-2 runs are still
        // going; keep it short (about 20 characters).
        return Message(N_("NEC\u20112: running\u2026"));
    if (!figure.formed())
        // TRANSLATORS: beside a sheet figure when NEC-2 could not give one;
        // the second opinion below the sheet says why. About 20 characters.
        return Message(N_("NEC\u20112: no figure"));
    return formed;
}

} // namespace

Message BesideLines::bandwidthHint() {
    // TRANSLATORS: beside the measured 2:1 SWR bandwidth field: a builder
    // must not read a wide bandwidth as a good antenna. One short sentence.
    return Message(N_("A wider measured bandwidth means more loss, not more efficiency."));
}

BesideLines BesideLines::of(const DesignSheet& sheet, const PhysicalLimits& limits,
                            const SecondOpinion& nec) {
    const SecondOpinion::Figures& f = nec.figures();
    BesideLines b;

    const Message bound =
        limits.efficiencyMax.formed()
            // TRANSLATORS: beside the sheet's efficiency: the highest efficiency
            // physics allows an antenna of this size with the measured
            // bandwidth, in percent. Short: about 25 characters.
            ? Message(N_("physics: at most %s %%")).number(limits.efficiencyMax.text())
            // TRANSLATORS: beside the sheet's efficiency when the physical
            // bound cannot be formed (the section below says why).
            : Message(N_("physics: no bound"));
    // TRANSLATORS: beside the sheet's efficiency: NEC-2's efficiency, percent.
    Message necEfficiency(N_("NEC\u20112: %s %%"));
    necEfficiency.number(f.efficiency.text());
    // TRANSLATORS: two short statements side by side in one line, as
    // "physics: at most 10.2 % · NEC-2: 21.5 %".
    b.efficiency = Message(N_("%1$s \u00b7 %2$s"))
                       .message(bound)
                       .message(necPart(nec, f.efficiency, necEfficiency));

    // TRANSLATORS: beside the sheet's radiation resistance: NEC-2's, in ohms.
    Message necRr(N_("NEC\u20112: %s \u03a9"));
    necRr.number(f.radiationResistance.text());
    b.radiationResistance = necPart(nec, f.radiationResistance, necRr);

    if (nec.done() && f.coilForResonance.formed()) {
        try {
            b.coilTurns.set(tuningCoilTurns(f.coilForResonance.value,
                                            sheet.value(Field::nioTuneCoilDia),
                                            sheet.value(Field::nSpacing)));
        } catch (const FloatingPointFault& fault) {
            b.coilTurns.reason = reportedMessage(fault.boxText());
        }
    } else {
        b.coilTurns.reason =
            f.coilForResonance.reason.value_or(Message(N_("NEC\u20112: running\u2026")));
    }
    Message necCoil = b.coilTurns.formed()
                          // TRANSLATORS: beside the sheet's tuning coil: the coil that
                          // resonates the NEC-2 model, in microhenries, and its turns wound
                          // on the sheet's coil form at the sheet's pitch. About 35 characters.
                          ? Message(N_("NEC\u20112: %1$s \u00b5H, about %2$s turns"))
                                .number(f.coilForResonance.text())
                                .number(b.coilTurns.text())
                          // TRANSLATORS: beside the sheet's tuning coil when its turns
                          // cannot be wound: the NEC-2 coil in microhenries alone.
                          : Message(N_("NEC\u20112: %s \u00b5H")).number(f.coilForResonance.text());
    b.coil = necPart(nec, f.coilForResonance, std::move(necCoil));
    return b;
}

} // namespace dorvane
