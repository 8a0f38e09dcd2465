#include "tools/SecondOpinionReport.h"

#include <algorithm>
#include <ostream>

namespace dorvane {
namespace {

using Json = nlohmann::ordered_json;

Json figureJson(const CrosscheckFigure& f) {
    return f.reason ? Json(f.reason->english()) : Json(f.value);
}

} // namespace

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
    Json doc;
    doc["gap_mm"] = inputs_.gapMm;
    auto& limits = doc["limits"] = Json::object();
    for (const auto* f : limits_.figures())
        limits[std::string(f->key)] = figureJson(*f);
    if (nec_.reason()) {
        doc["nec"] = nullptr;
        doc["nec_reason"] = nec_.reason()->english();
    } else {
        auto& nec = doc["nec"] = Json::object();
        for (const auto* f : nec_.figures().all())
            nec[std::string(f->key)] = figureJson(*f);
        nec["segments"] = nec_.deck().segments(); // a count, not a measure
        doc["nec_reason"] = nullptr;
    }
    return doc;
}

bool SecondOpinionReport::incomplete() const {
    const auto unformed = [](const CrosscheckFigure* f) { return !f->formed(); };
    return std::ranges::any_of(limits_.figures(), unformed) ||
           std::ranges::any_of(nec_.figures().all(), unformed);
}

} // namespace dorvane
