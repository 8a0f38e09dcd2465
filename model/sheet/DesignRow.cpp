#include "model/sheet/DesignRow.h"

#include "model/numbers/TextRules.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/StartUp.h"

namespace dorvane {

std::string DesignRow::text(Label label) const {
    return labelText(value(label), entry(label).decimals);
}

std::string DesignRow::note() const {
    std::string note;
    for (const auto& m : messages)
        (note += note.empty() ? "" : " ") += m;
    if (fault)
        (note += note.empty() ? "" : " ") += *fault;
    return note;
}

// Only the texts are taken: a row starts from labels at 0 as the report tool
// does, so a row that faults leaves zeros after the step, not whatever the
// shown sheet held.
DesignRowCalculator::DesignRowCalculator(const DesignSheet& fields) {
    for (const auto& e : fieldEntries)
        fields_.setText(e.field, fields.text(e.field));
}

DesignRow DesignRowCalculator::at(std::string frequencyText) const {
    DesignSheet sheet = fields_;
    sheet.setText(Field::nioFreq, frequencyText);
    RecordingNotifier notes;
    const auto fault = runStartUp(sheet, notes);

    DesignRow row;
    row.frequencyText = std::move(frequencyText);
    for (const auto& e : labelEntries)
        row.values[static_cast<std::size_t>(e.label)] = sheet.value(e.label);
    row.messages = notes.messages();
    if (fault)
        row.fault = fault->boxText();
    return row;
}

} // namespace dorvane
