// Which results follow the fields as they stand. A front end that reports a
// fault without stopping the user marks the results a faulted pass left
// unwritten, those a pitch typed but not yet taken would change, and the
// efficiency figures once the design has moved on from their evaluation.
#pragma once

#include "model/sheet/ResultState.h"
#include "model/sheet/SheetEntries.h"

#include <array>
#include <cstdint>
#include <optional>

namespace dorvane {

class DesignSheet;

class ResultCurrency {
public:
    explicit ResultCurrency(const DesignSheet& sheet) : sheet_(&sheet) {}
    // The same bookkeeping over another sheet, a copy of the one `other` follows.
    ResultCurrency(const DesignSheet& sheet, const ResultCurrency& other) : ResultCurrency(other) {
        sheet_ = &sheet;
    }

    // One action at a time: the start-up, or a field's change or exit
    // handler. Between begin and ended the sheet reports each label store.
    void startUpBegins();
    void changeBegins(Field field);
    void exitBegins(Field field);
    void stored(Label label) { stored_ |= bit(label); }
    // `reported`: the action showed a message or a fault.
    void ended(bool faulted, bool reported);

    ResultState state(Label label) const;
    // Every result's state, by label, with the fields they depend on read once.
    std::array<ResultState, labelCount> states() const;
    // The field whose action last reported something, until an action
    // reports nothing.
    std::optional<Field> invalidField() const { return invalid_; }
    // Where the last faulted pass stopped: the first result it did not write.
    std::optional<Label> firstNotWritten() const { return firstNotWritten_; }

    // The results the design pass writes, and those a pitch change moves.
    static const std::uint32_t designResults, efficiencyResults, pitchResults;
    static constexpr std::uint32_t bit(Label label) {
        return std::uint32_t{1} << static_cast<int>(label);
    }

private:
    void begin(std::optional<Field> field, std::uint32_t due);
    bool pitchPending() const;
    bool efficiencyOutdated() const;
    ResultState state(Label label, bool pitchPending, bool efficiencyOutdated) const;

    const DesignSheet* sheet_;
    std::optional<Field> acting_;
    std::uint32_t due_ = 0, stored_ = 0, notWritten_ = 0;
    std::optional<Field> invalid_;
    std::optional<Label> firstNotWritten_;
    // The inputs the last passes used: the design pass's pitch in both
    // units, and what the efficiency evaluation read. Unset until a pass has
    // run.
    struct Inputs {
        std::array<double, fieldCount> fields{};
        std::array<double, labelCount> labels{};
    };
    Inputs read(FormedFrom which) const;
    bool differs(const Inputs& used, FormedFrom which) const;
    std::optional<Inputs> pitch_, evaluated_;
};

} // namespace dorvane
