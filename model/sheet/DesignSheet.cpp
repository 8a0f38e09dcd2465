/*
 * Holds fields as text and labels as doubles, and reports writes to an optional listener.
 */
#include "model/sheet/DesignSheet.h"

#include "model/numbers/TextRules.h"
#include "model/sheet/SheetListener.h"

namespace dorvane {

DesignSheet::DesignSheet() {
    for (const auto& e : fieldEntries)
        texts_[index(e.field)] = fieldText(e.defaultValue, e.decimals);
}

double DesignSheet::value(Field field) const {
    return readValue(text(field));
}

void DesignSheet::write(Field field, double value) {
    // Later reads parse this text, so they see the value as formatted with the field's decimals,
    // not the double passed in.
    texts_[index(field)] = fieldText(value, entry(field).decimals);
    if (listener_)
        listener_->fieldWritten(field);
}

std::string DesignSheet::text(Label label) const {
    return labelText(value(label), entry(label).decimals);
}

void DesignSheet::write(Label label, double value) {
    // labelStored is sent on every write, before the exact comparison below.
    if (listener_)
        listener_->labelStored(label);
    double& stored = values_[index(label)];
    if (stored == value)
        return;
    stored = value;
    if (listener_)
        listener_->labelChanged(label);
}

} // namespace dorvane
