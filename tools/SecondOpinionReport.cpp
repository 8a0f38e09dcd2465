#include "tools/SecondOpinionReport.h"

#include "model/crosscheck/CrosscheckJson.h"

#include <algorithm>
#include <ostream>

namespace dorvane {
SecondOpinionReport::SecondOpinionReport(const DesignSheet& sheet,
                                         const std::optional<std::string>& sheetFault,
                                         std::optional<double> gapMm, const NecRunner& runner)
    : inputs_(CrosscheckInputs::fromSheet(sheet, sheetFault, gapMm)),
      limits_(PhysicalLimits::of(inputs_)), nec_(inputs_) {
    // The engine's own failure is told apart from the model's reasons: it is
    // the one line a user acts on.
    nec_.runWith([&](const std::string& deck) {
        NecRun run = runner(deck);
        if (!run.output)
            engineFailure_ = run.failure.english();
        return run;
    });
}

void SecondOpinionReport::printPlain(std::ostream& out) const {
    for (const auto* f : limits_.figures())
        out << "limit_" << f->key << ' ' << f->text() << '\n';
    for (const auto* f : nec_.figures().all())
        out << "nec_" << f->key << ' ' << f->text() << '\n';
}

Json SecondOpinionReport::json() const {
    Json doc{{"gap_mm", inputs_.gapMm}, {"limits", toJson(limits_)}};
    doc.update(toJson(nec_));
    return doc;
}

bool SecondOpinionReport::incomplete() const {
    const auto unformed = [](const CrosscheckFigure* f) { return !f->formed(); };
    return std::ranges::any_of(limits_.figures(), unformed) ||
           std::ranges::any_of(nec_.figures().all(), unformed);
}

} // namespace dorvane
