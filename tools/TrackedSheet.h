// The design sheet run as the window runs it, for the report tool: the
// start-up and each field's change and exit handlers, with what each
// reported and where, and which results are current after them.
#pragma once

#include "model/editing/ResultCurrency.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/FieldCoupling.h"
#include "model/sheet/Notifier.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/SheetListener.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dorvane {

class TrackedSheet : private SheetListener, private Notifier {
public:
    explicit TrackedSheet(DesignSheet& sheet);
    ~TrackedSheet() override;
    TrackedSheet(const TrackedSheet&) = delete;
    TrackedSheet& operator=(const TrackedSheet&) = delete;

    // Each runs one action; `where` names it beside what it reports. A
    // quiet action reports nothing.
    void startUp();
    void change(Field field, const std::string& where, bool quiet = false);
    void exit(Field field, const std::string& where);

    // Every report in order, and beside each where it arose ("" at start-up).
    const RecordingNotifier& notes() const { return notes_; }
    const std::vector<std::string>& origins() const { return origins_; }
    std::optional<std::string> firstFault() const;
    std::array<ResultState, labelCount> states() const { return currency_.states(); }

private:
    void fieldWritten(Field) override {}
    void labelChanged(Label) override {}
    void labelStored(Label label) override { currency_.stored(label); }
    void showMessage(const std::string& text) override;
    void showFault(const std::string& text) override;

    template <class Handler> void run(const std::string& where, bool quiet, Handler&& handler);
    // Runs a field handler; true when a fault ended it.
    bool handled(const std::function<void()>& handler);

    DesignSheet& sheet_;
    FieldCoupling coupling_;
    ResultCurrency currency_;
    RecordingNotifier notes_;
    std::vector<std::string> origins_;
    std::string where_;
    bool quiet_ = false, reported_ = false;
};

} // namespace dorvane
