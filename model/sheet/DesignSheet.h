// The program's whole state: each input field's text and each result label's
// stored double. A field's value is read from its text on every read.
#pragma once

#include "model/sheet/SheetEntries.h"

#include <array>
#include <string>

namespace dorvane {

class SheetListener;

class DesignSheet {
public:
    // Every field holds its default written with its decimals; labels hold 0.
    DesignSheet();

    const std::string& text(Field field) const { return texts_[index(field)]; }
    // What typing does: the text is taken as it stands.
    void setText(Field field, std::string text) { texts_[index(field)] = std::move(text); }
    double value(Field field) const;
    // Rewrites the text with the field's decimals and tells the listener.
    void write(Field field, double value);

    double value(Label label) const { return values_[index(label)]; }
    std::string text(Label label) const;
    // Stores the double; tells the listener only when it differs.
    void write(Label label, double value);

    void setListener(SheetListener* listener) { listener_ = listener; }

private:
    static std::size_t index(Field f) { return static_cast<std::size_t>(f); }
    static std::size_t index(Label l) { return static_cast<std::size_t>(l); }

    std::array<std::string, fieldCount> texts_;
    std::array<double, labelCount> values_{};
    SheetListener* listener_ = nullptr;
};

} // namespace dorvane
