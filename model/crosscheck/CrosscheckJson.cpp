/*
 * Turns the second opinion's figures into JSON objects keyed by each figure's key. The one-figure
 * conversion feeds the three object writers, so a figure with a reason is written as that reason
 * in the asked form instead of its number. The second opinion's figures go under "nec" beside its
 * run state, while the ground opinion's sit beside the ground's own values.
 */
#include "model/crosscheck/CrosscheckJson.h"

#include "model/crosscheck/GroundOpinion.h"
#include "model/crosscheck/PhysicalLimits.h"
#include "model/crosscheck/SecondOpinion.h"

#include <string>

namespace dorvane {

Json toJson(const CrosscheckFigure& figure, MessageForm form) {
    // The reason is tested first, so a figure that has one never shows its held value, such as the
    // 0 that set() stores.
    return figure.reason ? toJson(*figure.reason, form) : Json(figure.value);
}

Json toJson(const PhysicalLimits& limits, MessageForm form) {
    Json figures = Json::object();
    for (const CrosscheckFigure* f : limits.figures())
        figures[std::string(f->key)] = toJson(*f, form);
    return figures;
}

Json toJson(const SecondOpinion& opinion, MessageForm form) {
    Json nec;
    // While a reason is set, nec stays a default Json, which is written as null.
    if (!opinion.reason()) {
        nec = Json::object();
        for (const CrosscheckFigure* f : opinion.figures().all())
            nec[std::string(f->key)] = toJson(*f, form);
        // a count, not a measure
        nec[std::string(opinion.figures().segments.key)] = opinion.deck().segments();
    }
    return {{"done", opinion.done()},
            {"runs", opinion.runs()},
            {"nec", std::move(nec)},
            {"nec_reason", messageOrNull(opinion.reason(), form)}};
}

Json toJson(const GroundOpinion& opinion, MessageForm form) {
    const NecGround& g = opinion.ground();
    // An empty name is written as null.
    Json doc{{"name", g.name.empty() ? Json() : Json(g.name)},
             {"conductivity_S_per_m", g.conductivitySPerM},
             {"permittivity", g.permittivity},
             {"height_m", opinion.heightM()}};
    for (const CrosscheckFigure* f : opinion.figures().all())
        doc[std::string(f->key)] = toJson(*f, form);
    // Segments are written only when formed here, whereas the NEC object always writes them.
    if (opinion.figures().segments.formed())
        doc[std::string(opinion.figures().segments.key)] = opinion.deck().segments();
    return doc;
}

} // namespace dorvane
