/*
 * Tracks a DesignSheet by acting as its listener and notifier: each report goes into a
 * RecordingNotifier, with the current action's origin stored alongside. Each action first tells
 * ResultCurrency it begins, then goes through run, which sets the origin and quietness, clears the
 * reported flag, runs the handler and passes both outcomes to the currency.
 */
#include "tools/TrackedSheet.h"

#include "model/numbers/FloatingPointFault.h"
#include "model/sheet/StartUp.h"

namespace dorvane {

TrackedSheet::TrackedSheet(DesignSheet& sheet)
    : sheet_(sheet), coupling_(sheet, *this), currency_(sheet) {
    sheet_.setListener(this);
}

TrackedSheet::~TrackedSheet() {
    // Clearing the listener keeps the sheet from calling this object after it is destroyed.
    sheet_.setListener(nullptr);
}

void TrackedSheet::showMessage(const std::string& text) {
    // Set before the quiet check, so currency learns of a report that a quiet action drops.
    reported_ = true;
    if (quiet_)
        return;
    notes_.showMessage(text);
    // Pushed in step with every recorded note, so origins_ and notes_.events keep matching
    // indices.
    origins_.push_back(where_);
}

void TrackedSheet::showFault(const std::string& text) {
    reported_ = true;
    if (quiet_)
        return;
    notes_.showFault(text);
    origins_.push_back(where_);
}

// The handler returns whether it faulted; a fault ends it and is reported,
// and the program goes on, as the window's does.
template <class Handler>
void TrackedSheet::run(const std::string& where, bool quiet, Handler&& handler) {
    where_ = where;
    quiet_ = quiet;
    reported_ = false;
    const bool faulted = handler();
    currency_.ended(faulted, reported_);
    // Reset so any report arriving outside run is recorded.
    quiet_ = false;
}

void TrackedSheet::startUp() {
    currency_.startUpBegins();
    // The start-up reports its own fault.
    run("", false, [&] { return runStartUp(sheet_, *this).has_value(); });
}

bool TrackedSheet::handled(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const FloatingPointFault& fault) {
        showFault(fault.boxText());
        return true;
    }
    return false;
}

void TrackedSheet::change(Field field, const std::string& where, bool quiet) {
    currency_.changeBegins(field);
    run(where, quiet, [&] { return handled([&] { coupling_.changed(field); }); });
}

void TrackedSheet::exit(Field field, const std::string& where) {
    currency_.exitBegins(field);
    run(where, false, [&] { return handled([&] { coupling_.exited(field); }); });
}

std::optional<std::string> TrackedSheet::firstFault() const {
    for (const auto& e : notes_.events)
        if (e.isFault)
            return e.text;
    return std::nullopt;
}

} // namespace dorvane
