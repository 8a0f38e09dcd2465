/*
 * Turns band rows, sweep points and stress figures into JSON objects. A band row's object is built
 * on top of a sweep point's, so both leave out the labels that belong only to the sheet's own
 * frequency. The band row then lifts the frequency, labels, messages and fault out of that object
 * and places them beside the band's own fields.
 */
#include "model/builder/BuilderJson.h"

#include "model/builder/BandTable.h"
#include "model/builder/HeldAcrossFrequencies.h"
#include "model/builder/StressFigures.h"
#include "model/sheet/DesignRow.h"
#include "model/sheet/SheetJson.h"

#include <string>

namespace dorvane {

Json sweepPointJson(const DesignRow& row) {
    // The whole row is written first; each label whose result holds only at the sheet's own
    // frequency is then erased by name.
    Json design = toJson(row);
    for (const auto& e : labelEntries)
        if (!heldAcrossFrequencies(e.label))
            design["labels"].erase(std::string(e.name));
    return design;
}

Json toJson(const BandRow& row) {
    Json design = sweepPointJson(row.design);
    Json texts = Json::object();
    for (const auto& e : labelEntries)
        if (heldAcrossFrequencies(e.label))
            texts[std::string(e.name)] = row.design.text(e.label);
    // The frequency's key is the nioFreq field's own name, so a band row and a sweep point use the
    // same key.
    const std::string frequency(entry(Field::nioFreq).name);
    // Members are moved out of design, which is not used after this.
    return {{"band", row.band.name},
            {"low_MHz", row.band.lowMHz},
            {"high_MHz", row.band.highMHz},
            {"edges", row.band.edgesText()},
            {"centre_MHz", row.band.centreMHz()},
            {frequency, std::move(design[frequency])},
            {"labels", std::move(design["labels"])},
            {"texts", std::move(texts)},
            {"coverage_percent", row.coveragePercent},
            {"coverage_text", row.coverageText()},
            {"messages", std::move(design["messages"])},
            {"fault", std::move(design["fault"])},
            {"note", row.design.note()}};
}

Json bandTableJson(const std::vector<BandRow>& rows) {
    Json bands = Json::array();
    for (const BandRow& row : rows)
        bands.push_back(toJson(row));
    return {{"bands", std::move(bands)}};
}

Json toJson(const StressFigures& stress) {
    Json figures = Json::array();
    for (const StressFigures::Figure* f : stress.figures())
        figures.push_back({{"key", f->key},
                           {"caption", f->caption},
                           {"unit", f->unit},
                           {"value", f->fault ? Json() : Json(f->value)},
                           {"text", f->text()},
                           {"fault", textOrNull(f->fault)}});
    return {{"power_W", stress.powerW}, {"figures", std::move(figures)}};
}

} // namespace dorvane
