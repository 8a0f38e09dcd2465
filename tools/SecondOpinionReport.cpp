/*
 * Forms the second opinion on a design sheet. The sheet's inputs yield physical limits and a NEC-2
 * model, which is run through the given runner, and optionally the same model over a ground. Lines
 * set beside the sheet's labels are derived from the sheet, the limits and the NEC-2 results. The
 * constructor does all the work. printPlain, json and incomplete only read the stored results, and
 * printPlain adds stress figures when a power is given.
 */
#include "tools/SecondOpinionReport.h"

#include "model/crosscheck/CrosscheckJson.h"
#include "model/crosscheck/NecStress.h"
#include "model/sheet/DesignSheet.h"

#include <algorithm>
#include <ostream>

namespace dorvane {
SecondOpinionReport::SecondOpinionReport(const DesignSheet& sheet,
                                         const std::optional<std::string>& sheetFault,
                                         std::optional<double> gapMm, const NecRunner& runner,
                                         const std::optional<Ground>& ground)
    : inputs_(CrosscheckInputs::fromSheet(sheet, sheetFault, gapMm)),
      limits_(PhysicalLimits::of(inputs_)), nec_(inputs_),
      coilResistanceOhm_(sheet.value(Label::nRFRes)) {
    // The engine's own failure is told apart from the model's reasons: it is
    // the one line a user acts on.
    const NecRunner noting = [&](const std::string& deck) {
        NecRun run = runner(deck);
        if (!run.output && !engineFailure_)
            engineFailure_ = run.failure.english();
        return run;
    };
    nec_.runWith(noting);
    if (ground) {
        ground_.emplace(inputs_, ground->ground, ground->heightM);
        ground_->runWith(noting);
    }
    // Built last because it reads the NEC-2 results that the run above filled in.
    beside_ = BesideLines::of(sheet, limits_, nec_);
}

const Message* SecondOpinionReport::besideLine(Label label) const {
    for (const auto& [beside, line] : beside_.lines())
        if (beside == label)
            return line;
    return nullptr;
}

void SecondOpinionReport::printPlain(std::ostream& out, std::optional<double> powerW) const {
    for (const auto* f : limits_.figures())
        out << "limit_" << f->key << ' ' << f->text() << '\n';
    for (const auto* f : nec_.figures().all())
        out << "nec_" << f->key << ' ' << f->text() << '\n';
    out << "nec_" << beside_.coilTurns.key << ' ' << beside_.coilTurns.text() << '\n';
    if (ground_) {
        const NecGround& g = ground_->ground();
        // An unnamed ground prints as "-" so the line keeps a value.
        out << "ground_name " << (g.name.empty() ? "-" : g.name) << '\n';
        out << "ground_conductivity_S_per_m " << g.conductivitySPerM << '\n';
        out << "ground_permittivity " << g.permittivity << '\n';
        out << "ground_height_m " << ground_->heightM() << '\n';
        for (const auto* f : ground_->figures().all())
            out << "ground_" << f->key << ' ' << f->text() << '\n';
    }
    if (!powerW)
        return;
    if (const auto stress = necStressAt(nec_, coilResistanceOhm_, *powerW)) {
        for (const auto* f : stress->figures())
            out << "nec_stress_" << f->key << ' ' << f->text() << '\n';
        return;
    }
    // Without NEC-2's impedance every figure gives the reason it has none.
    const CrosscheckFigure& z = nec_.figures().impedanceIm;
    // Without stress figures, the reason is the impedance's own text when it is unformed;
    // otherwise it is the coil-for-resonance text. A default StressFigures supplies only the keys,
    // so every stress key is still printed.
    const std::string why = z.formed() ? nec_.figures().coilForResonance.text() : z.text();
    const StressFigures names;
    for (const auto* f : names.figures())
        out << "nec_stress_" << f->key << ' ' << why << '\n';
}

Json SecondOpinionReport::json() const {
    Json doc{{"gap_mm", inputs_.gapMm}, {"limits", toJson(limits_)}};
    doc.update(toJson(nec_));
    // The coil turns go inside the nec object only when toJson produced one.
    if (doc["nec"].is_object())
        doc["nec"][std::string(beside_.coilTurns.key)] = toJson(beside_.coilTurns);
    Json& beside = doc["beside"] = Json::object();
    for (const auto& [label, line] : beside_.lines())
        beside[std::string(entry(label).name)] = line->english();
    doc["ground"] = ground_ ? toJson(*ground_) : Json();
    return doc;
}

bool SecondOpinionReport::incomplete() const {
    const auto unformed = [](const CrosscheckFigure* f) { return !f->formed(); };
    // Any unformed figure among the limits, the NEC-2 figures, the coil turns or, when present,
    // the ground figures makes the report incomplete. The stress figures are not part of this
    // test.
    return std::ranges::any_of(limits_.figures(), unformed) ||
           std::ranges::any_of(nec_.figures().all(), unformed) || unformed(&beside_.coilTurns) ||
           (ground_ && std::ranges::any_of(ground_->figures().all(), unformed));
}

} // namespace dorvane
