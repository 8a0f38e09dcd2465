// One design computed away from the shown sheet: the start-up sequence run on
// a fresh sheet holding the given fields' texts with another frequency text,
// as the report tool runs it for `nioFreq=<text>`. Used for band rows and
// sweep points; messages and a fault are kept with the row.
#pragma once

#include "model/sheet/DesignSheet.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

struct DesignRow {
    std::string frequencyText; // nioFreq as the row computed it
    std::array<double, labelCount> values{};
    std::vector<std::string> messages; // in the order they were shown
    std::optional<std::string> fault;  // the error box's text

    double value(Label label) const { return values[static_cast<std::size_t>(label)]; }
    // The label's text as the sheet would show it.
    std::string text(Label label) const;
    bool clean() const { return messages.empty() && !fault; }
    // The messages and the fault, one after the other, as a row shows them.
    std::string note() const;
};

// Holds the fields of a sheet once, so many rows can be computed from them.
class DesignRowCalculator {
public:
    explicit DesignRowCalculator(const DesignSheet& fields);

    // Never throws a fault: it ends up in the row.
    DesignRow at(std::string frequencyText) const;

private:
    DesignSheet fields_; // the fields' texts, every label 0
};

} // namespace dorvane
