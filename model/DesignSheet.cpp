/*
 * Holds the field texts and label values of the design sheet, converting values through the text
 * rules and telling an attached listener of each write.
 */
#include "DesignSheet.h"

#include "SheetListener.h"
#include "TextRules.h"

namespace dorvane {

// Linear search over the sixteen entries; an unknown name yields nullopt.
std::optional<Field> fieldByName(std::string_view name) {
    for (const auto& e : fieldEntries)
        if (e.name == name)
            return e.field;
    return std::nullopt;
}

std::optional<Label> labelByName(std::string_view name) {
    for (const auto& e : labelEntries)
        if (e.name == name)
            return e.label;
    return std::nullopt;
}

// Every field starts as its default formatted to its decimals.
DesignSheet::DesignSheet() {
    for (const auto& e : fieldEntries)
        texts_[index(e.field)] = fieldText(e.defaultValue, e.decimals);
}

// The value is parsed from the stored text each time, so a field's value is always what its text
// reads as.
double DesignSheet::value(Field field) const {
    return readValue(text(field));
}

// Rounds the value to the field's decimals by storing its text; the listener hears of every write,
// even one that leaves the text unchanged.
void DesignSheet::write(Field field, double value) {
    texts_[index(field)] = fieldText(value, entry(field).decimals);
    if (listener_)
        listener_->fieldWritten(field);
}

std::string DesignSheet::text(Label label) const {
    return labelText(value(label), entry(label).decimals);
}

void DesignSheet::write(Label label, double value) {
    double& stored = values_[index(label)];
    // An equal value is neither stored nor announced, so listeners see only real changes.
    if (stored == value)
        return;
    stored = value;
    if (listener_)
        listener_->labelChanged(label);
}

} // namespace dorvane
