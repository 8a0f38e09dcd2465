// The second opinion's inputs for a design given by its field texts, as the
// sheet holds them after the start-up; what the crosscheck suites share.
#pragma once

#include "model/crosscheck/CrosscheckInputs.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/StartUp.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

inline dorvane::CrosscheckInputs
inputsFor(const std::vector<std::pair<dorvane::Field, const char*>>& fields,
          std::optional<double> gapMm = std::nullopt) {
    dorvane::DesignSheet sheet;
    for (const auto& [field, text] : fields)
        sheet.setText(field, text);
    dorvane::RecordingNotifier notes;
    const auto fault = dorvane::runStartUp(sheet, notes);
    return dorvane::CrosscheckInputs::fromSheet(
        sheet, fault ? std::optional<std::string>(fault->boxText()) : std::nullopt, gapMm);
}
