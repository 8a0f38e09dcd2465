#include "model/editing/ResultCurrency.h"

#include "model/sheet/DesignSheet.h"
#include "model/sheet/FieldCoupling.h"

#include <bit>

namespace dorvane {
namespace {

constexpr std::uint32_t all = (std::uint32_t{1} << labelCount) - 1;

constexpr std::uint32_t bits(std::initializer_list<Label> labels) {
    std::uint32_t m = 0;
    for (Label l : labels)
        m |= ResultCurrency::bit(l);
    return m;
}

} // namespace

const std::uint32_t ResultCurrency::efficiencyResults =
    bits({Label::nRR, Label::nCalcEffPerCent, Label::nCalcEffdB});
const std::uint32_t ResultCurrency::designResults = all & ~efficiencyResults;
// Everything the winding pitch enters: the turns, the winding and its wire,
// and the wire's RF resistance.
const std::uint32_t ResultCurrency::pitchResults =
    bits({Label::nTurnsPerCm, Label::nTurnsPerIn, Label::nTurns, Label::nCoilLength,
          Label::nCoilLengthIn, Label::nWireLength, Label::nWireLengthIn, Label::nRFRes});

void ResultCurrency::begin(std::optional<Field> field, std::uint32_t due) {
    acting_ = field;
    due_ = due;
    stored_ = 0;
}

void ResultCurrency::startUpBegins() {
    begin(std::nullopt, all);
}

void ResultCurrency::changeBegins(Field field) {
    // What the coupling runs after the edit: nothing for a pitch, which
    // only keeps its partner in step; the efficiency evaluation for the
    // measured bandwidth; the design pass for every other field.
    switch (FieldCoupling::changeRuns(field)) {
    case FieldCoupling::Runs::nothing:
        return begin(field, 0);
    case FieldCoupling::Runs::efficiency:
        return begin(field, efficiencyResults);
    case FieldCoupling::Runs::designPass:
        return begin(field, designResults);
    }
}

void ResultCurrency::exitBegins(Field field) {
    begin(field, FieldCoupling::hasExitCheck(field) ? designResults : 0);
}

void ResultCurrency::ended(bool faulted, bool reported) {
    const std::uint32_t missed = faulted ? due_ & ~stored_ : 0;
    notWritten_ = (notWritten_ & ~stored_) | missed;
    firstNotWritten_ = faulted && missed
                           ? std::optional(static_cast<Label>(std::countr_zero(missed)))
                           : std::nullopt;
    // A pass ran when it stored something or stopped at a fault; a failed
    // exit check runs none.
    const bool ran = faulted || stored_;
    if (ran && (due_ & designResults)) {
        pitchMm_ = sheet_->value(Field::nSpacing);
        pitchIn_ = sheet_->value(Field::nioSpacingIn);
    }
    if (ran && (due_ & efficiencyResults)) {
        evaluatedXc_ = sheet_->value(Label::nlblXc);
        evaluatedRl_ = sheet_->value(Label::nRFRes);
        evaluatedFreq_ = sheet_->value(Field::nioFreq);
    }
    invalid_ = reported ? acting_ : std::nullopt;
    due_ = stored_ = 0;
}

bool ResultCurrency::pitchPending() const {
    return pitchMm_ && (sheet_->value(Field::nSpacing) != *pitchMm_ ||
                        sheet_->value(Field::nioSpacingIn) != *pitchIn_);
}

// The evaluation's inputs changed since, or a pass that was due to write
// them stopped first: then the sheet holds them for a design no longer there.
bool ResultCurrency::efficiencyOutdated() const {
    constexpr std::uint32_t inputs = bits({Label::nlblXc, Label::nRFRes});
    return evaluatedXc_ &&
           ((notWritten_ & inputs) || sheet_->value(Label::nlblXc) != *evaluatedXc_ ||
            sheet_->value(Label::nRFRes) != *evaluatedRl_ ||
            sheet_->value(Field::nioFreq) != *evaluatedFreq_);
}

ResultState ResultCurrency::state(Label label, bool pitchPending, bool efficiencyOutdated) const {
    const std::uint32_t b = bit(label);
    if (notWritten_ & b)
        return ResultState::notWritten;
    if ((pitchResults & b) && pitchPending)
        return ResultState::pending;
    if ((efficiencyResults & b) && (efficiencyOutdated || pitchPending))
        return ResultState::earlierDesign;
    return ResultState::current;
}

ResultState ResultCurrency::state(Label label) const {
    return state(label, pitchPending(), efficiencyOutdated());
}

// Asked after every key: the field texts are read once, not once a label.
std::array<ResultState, labelCount> ResultCurrency::states() const {
    const bool pending = pitchPending(), outdated = efficiencyOutdated();
    std::array<ResultState, labelCount> all{};
    for (const auto& e : labelEntries)
        all[static_cast<std::size_t>(e.label)] = state(e.label, pending, outdated);
    return all;
}

} // namespace dorvane
