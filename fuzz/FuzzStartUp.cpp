// The start-up sequence on arbitrary field texts either completes or ends with
// one fault of the three, and no label after the faulting step changes.
#include "model/sheet/DesignSheet.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/StartUp.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace dorvane;

namespace {

// A value no calculation is expected to produce.
constexpr double untouched = 1.2345678901234567e-277;

bool isFaultText(const std::string& t) {
    return t == "Invalid floating point operation." || t == "Floating point division by zero." ||
           t == "Floating point overflow.";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Sixteen texts separated by newlines, in the sheet's field order.
    DesignSheet sheet;
    std::string text;
    int field = 0;
    for (size_t i = 0; i <= size && field < fieldCount; ++i) {
        if (i == size || data[i] == '\n') {
            sheet.setText(fieldEntries[field++].field, text);
            text.clear();
        } else {
            text += static_cast<char>(data[i]);
        }
    }
    for (const auto& e : labelEntries)
        sheet.write(e.label, untouched);

    RecordingNotifier notes;
    const auto fault = runStartUp(sheet, notes);

    int faults = 0, messages = 0;
    for (const auto& e : notes.events) {
        if (e.isFault) {
            ++faults;
            if (!isFaultText(e.text))
                std::abort();
        } else {
            ++messages;
        }
    }
    if (faults != (fault ? 1 : 0) || messages > 1)
        std::abort();

    // Written labels form a prefix of the writing order; the rest kept their value.
    bool stopped = false;
    for (const auto& e : labelEntries) {
        const double v = sheet.value(e.label);
        if (!std::isfinite(v))
            std::abort();
        if (v == untouched)
            stopped = true;
        else if (stopped)
            std::abort();
    }
    if (!fault && stopped)
        std::abort();
    return 0;
}
