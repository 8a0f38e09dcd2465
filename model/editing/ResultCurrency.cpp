#include "model/editing/ResultCurrency.h"

#include "model/sheet/DesignSheet.h"
#include "model/sheet/FieldCoupling.h"

#include <bit>

namespace dorvane {
namespace {

constexpr std::uint32_t all = (std::uint32_t{1} << labelCount) - 1;

// What the efficiency evaluation reads that it does not write: the results
// and fields its figures are formed from. The measured band width is left
// out, since changing it runs the evaluation: it never differs from what the
// evaluation last read.
FormedFrom evaluationInputs() {
    FormedFrom in;
    for (const auto& e : labelEntries)
        if (ResultCurrency::efficiencyResults & bitOf(e.label)) {
            in.fields |= e.from.fields;
            in.labels |= e.from.labels;
        }
    in.labels &= ~ResultCurrency::efficiencyResults;
    for (const auto& e : fieldEntries)
        if (FieldCoupling::changeRuns(e.field) == FieldCoupling::Runs::efficiency)
            in.fields &= ~bitOf(e.field);
    return in;
}

// The fields whose change runs nothing: the pitch in its two units, which
// the design pass reads only when another field or the start-up runs it.
std::uint32_t fieldsRunningNothing() {
    std::uint32_t fields = 0;
    for (const auto& e : fieldEntries)
        if (FieldCoupling::changeRuns(e.field) == FieldCoupling::Runs::nothing)
            fields |= bitOf(e.field);
    return fields;
}

} // namespace

// The results the evaluation writes are those the measured band width enters.
const std::uint32_t ResultCurrency::efficiencyResults =
    resultsFormedFrom({bitOf(Field::nioMeasBW), 0});
const std::uint32_t ResultCurrency::designResults = all & ~efficiencyResults;
// Everything the winding pitch enters that the design pass writes: the
// turns, the winding and its wire, and the wire's RF resistance.
const std::uint32_t ResultCurrency::pitchResults =
    resultsFormedFrom({fieldsRunningNothing(), 0}) & designResults;

namespace {
const FormedFrom pitchInputs{fieldsRunningNothing(), 0};
const FormedFrom evaluatedInputs = evaluationInputs();
} // namespace

ResultCurrency::Inputs ResultCurrency::read(FormedFrom which) const {
    Inputs in;
    for (const auto& e : fieldEntries)
        if (which.fields & bitOf(e.field))
            in.fields[static_cast<std::size_t>(e.field)] = sheet_->value(e.field);
    for (const auto& e : labelEntries)
        if (which.labels & bitOf(e.label))
            in.labels[static_cast<std::size_t>(e.label)] = sheet_->value(e.label);
    return in;
}

bool ResultCurrency::differs(const Inputs& used, FormedFrom which) const {
    for (const auto& e : fieldEntries)
        if ((which.fields & bitOf(e.field)) &&
            sheet_->value(e.field) != used.fields[static_cast<std::size_t>(e.field)])
            return true;
    for (const auto& e : labelEntries)
        if ((which.labels & bitOf(e.label)) &&
            sheet_->value(e.label) != used.labels[static_cast<std::size_t>(e.label)])
            return true;
    return false;
}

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
    if (ran && (due_ & designResults))
        pitch_ = read(pitchInputs);
    if (ran && (due_ & efficiencyResults))
        evaluated_ = read(evaluatedInputs);
    invalid_ = reported ? acting_ : std::nullopt;
    due_ = stored_ = 0;
}

bool ResultCurrency::pitchPending() const {
    return pitch_ && differs(*pitch_, pitchInputs);
}

// The evaluation's inputs changed since, or a pass that was due to write
// them stopped first: then the sheet holds them for a design no longer there.
bool ResultCurrency::efficiencyOutdated() const {
    return evaluated_ &&
           ((notWritten_ & evaluatedInputs.labels) || differs(*evaluated_, evaluatedInputs));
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
