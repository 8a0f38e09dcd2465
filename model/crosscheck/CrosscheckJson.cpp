#include "model/crosscheck/CrosscheckJson.h"

#include "model/crosscheck/PhysicalLimits.h"
#include "model/crosscheck/SecondOpinion.h"

#include <string>

namespace dorvane {

Json toJson(const CrosscheckFigure& figure) {
    return figure.reason ? Json(*figure.reason) : Json(figure.value);
}

Json toJson(const PhysicalLimits& limits) {
    Json figures = Json::object();
    for (const CrosscheckFigure* f : limits.figures())
        figures[std::string(f->key)] = toJson(*f);
    return figures;
}

Json toJson(const SecondOpinion& opinion) {
    Json nec;
    if (!opinion.reason()) {
        nec = Json::object();
        for (const CrosscheckFigure* f : opinion.figures().all())
            nec[std::string(f->key)] = toJson(*f);
        // a count, not a measure
        nec[std::string(opinion.figures().segments.key)] = opinion.deck().segments();
    }
    return {{"done", opinion.done()},
            {"runs", opinion.runs()},
            {"nec", std::move(nec)},
            {"nec_reason", textOrNull(opinion.reason())}};
}

} // namespace dorvane
