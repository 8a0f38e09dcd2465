#include "tools/SecondOpinionReport.h"

#include "model/crosscheck/CrosscheckJson.h"

#include <algorithm>
#include <ostream>

namespace dorvane {
SecondOpinionReport::SecondOpinionReport(const DesignSheet& sheet,
                                         const std::optional<std::string>& sheetFault,
                                         std::optional<double> gapMm, const NecRunner& runner,
                                         const std::optional<Ground>& ground)
    : inputs_(CrosscheckInputs::fromSheet(sheet, sheetFault, gapMm)),
      limits_(PhysicalLimits::of(inputs_)), nec_(inputs_) {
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
}

void SecondOpinionReport::printPlain(std::ostream& out) const {
    for (const auto* f : limits_.figures())
        out << "limit_" << f->key << ' ' << f->text() << '\n';
    for (const auto* f : nec_.figures().all())
        out << "nec_" << f->key << ' ' << f->text() << '\n';
    if (!ground_)
        return;
    const NecGround& g = ground_->ground();
    out << "ground_name " << (g.name.empty() ? "-" : g.name) << '\n';
    out << "ground_conductivity_S_per_m " << g.conductivitySPerM << '\n';
    out << "ground_permittivity " << g.permittivity << '\n';
    out << "ground_height_m " << ground_->heightM() << '\n';
    for (const auto* f : ground_->figures().all())
        out << "ground_" << f->key << ' ' << f->text() << '\n';
}

Json SecondOpinionReport::json() const {
    Json doc{{"gap_mm", inputs_.gapMm}, {"limits", toJson(limits_)}};
    doc.update(toJson(nec_));
    doc["ground"] = ground_ ? toJson(*ground_) : Json();
    return doc;
}

bool SecondOpinionReport::incomplete() const {
    const auto unformed = [](const CrosscheckFigure* f) { return !f->formed(); };
    return std::ranges::any_of(limits_.figures(), unformed) ||
           std::ranges::any_of(nec_.figures().all(), unformed) ||
           (ground_ && std::ranges::any_of(ground_->figures().all(), unformed));
}

} // namespace dorvane
