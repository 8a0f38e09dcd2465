/*
 * Builds JSON from a design sheet or from a row computed from it. Each field and label is keyed by
 * its name from the fieldEntries and labelEntries tables, so the keys follow those tables.
 */
#include "model/sheet/SheetJson.h"

#include "model/sheet/DesignRow.h"
#include "model/sheet/DesignSheet.h"

#include <string>

namespace dorvane {

Json fieldsJson(const DesignSheet& sheet) {
    Json fields = Json::object();
    for (const auto& e : fieldEntries)
        fields[std::string(e.name)] = sheet.text(e.field);
    return fields;
}

Json labelsJson(const DesignSheet& sheet) {
    Json labels = Json::object();
    // Each label carries both its shown text and its stored double, so the two can be compared.
    for (const auto& e : labelEntries)
        labels[std::string(e.name)] = {{"text", sheet.text(e.label)},
                                       {"value", sheet.value(e.label)}};
    return labels;
}

Json toJson(const DesignRow& row) {
    Json labels = Json::object();
    for (const auto& e : labelEntries)
        labels[std::string(e.name)] = row.value(e.label);
    // The frequency key takes the nioFreq entry's name, so it matches the key fieldsJson writes.
    // The fault becomes null when the row has none.
    return {{std::string(entry(Field::nioFreq).name), row.frequencyText},
            {"labels", std::move(labels)},
            {"messages", row.messages},
            {"fault", textOrNull(row.fault)}};
}

} // namespace dorvane
