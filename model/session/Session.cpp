/*
 * Keeps one current Design (its sheet, result currency, field editors, entries, standing reports
 * and last fault) behind a pointer, and undo and redo as deques of whole Design copies. The
 * session listens to the current sheet and is its notifier: sheet writes go into the editors and
 * on to the session's own listener, and each report is logged with the action it arose in.
 * startUp, change and exit go through run(), which saves and restores the acting context so a
 * nested handler keeps its own reports. An edit takes a copy before it opens a step; closeStep
 * drops a step that changed nothing, and bringBack swaps designs and tells the listener what
 * differs.
 */
#include "model/session/Session.h"

#include "model/sheet/DesignCalculation.h"
#include "model/sheet/FieldCoupling.h"
#include "model/sheet/ReportingFaults.h"
#include "model/sheet/StartUp.h"

#include <algorithm>

namespace dorvane {

// Each editor takes its field's decimals and the sheet's default text, so editors and sheet agree
// before any edit.
Session::Design::Design() {
    for (const auto& e : fieldEntries) {
        FieldEditor& editor = editors[index(e.field)];
        editor.setDecimals(e.decimals);
        editor.setText(sheet.text(e.field));
    }
}

std::unique_ptr<Session::Design> Session::Design::copy() const {
    auto d = std::make_unique<Design>();
    d->sheet = sheet;
    // Only the current design's sheet may call back into the session; bringBack attaches the
    // listener when a copy becomes current.
    d->sheet.setListener(nullptr);
    // Built over the copy's own sheet, taking its state from this one, so it follows the copy's
    // sheet and not this one's.
    d->currency = ResultCurrency(d->sheet, currency);
    d->editors = editors;
    d->entries = entries;
    d->standing = standing;
    d->lastFault = lastFault;
    return d;
}

// Editors and lastFault are not compared, so an edit that only moves the caret or selection counts
// as no change.
bool Session::Design::sameAs(const Design& other) const {
    for (const auto& e : fieldEntries)
        if (sheet.text(e.field) != other.sheet.text(e.field))
            return false;
    for (const auto& e : labelEntries)
        if (sheet.value(e.label) != other.sheet.value(e.label))
            return false;
    return entries == other.entries && currency.states() == other.currency.states() &&
           currency.invalidField() == other.currency.invalidField() && standing == other.standing;
}

Session::Session() : design_(std::make_unique<Design>()) {
    design_->sheet.setListener(this);
}

Session::~Session() {
    // Detached so the sheet cannot call into a session being destroyed.
    design_->sheet.setListener(nullptr);
}

void Session::fieldWritten(Field field) {
    // The editor takes the text the sheet now holds, so a computed field's editor shows the
    // written value.
    design_->editors[index(field)].setText(design_->sheet.text(field));
    if (listener_)
        listener_->fieldWritten(field);
}

void Session::labelChanged(Label label) {
    if (listener_)
        listener_->labelChanged(label);
}

void Session::labelStored(Label label) {
    design_->currency.stored(label);
    if (listener_)
        listener_->labelStored(label);
}

void Session::showMessage(const std::string& text) {
    reported(false, text);
}

void Session::showFault(const std::string& text) {
    design_->lastFault = text;
    reported(true, text);
}

void Session::reported(bool isFault, const std::string& text) {
    // Set before the quiet check, so a quiet change still tells the currency that something was
    // reported.
    reported_ = true;
    if (quiet_)
        return;
    reports_.push_back({isFault, text, where_, acting_});
    // run() and calculate() clear standing first, so it holds only the current action's reports.
    design_->standing.push_back(reports_.back());
    if (!notifier_)
        return;
    if (isFault)
        notifier_->showFault(text);
    else
        notifier_->showMessage(text);
}

// The handler returns whether a fault ended it; the program goes on. A
// window's modal box lets another handler run inside this one (the focus
// leaving a field for the box): that one's reports are its own, and this
// one goes on as it was.
template <class Handler>
bool Session::run(Where where, std::optional<Field> field, bool quiet, Handler&& handler) {
    const Where outerWhere = where_;
    const std::optional<Field> outerActing = acting_;
    const bool outerQuiet = quiet_, outerReported = reported_;
    where_ = where;
    acting_ = field;
    quiet_ = quiet;
    reported_ = false;
    design_->standing.clear();
    // A fault is returned, not thrown, so the outer context below is always restored. For example,
    // an exit run inside a change puts where_ back to change.
    const bool faulted = handler();
    design_->currency.ended(faulted, reported_);
    where_ = outerWhere;
    acting_ = outerActing;
    quiet_ = outerQuiet;
    // The outer action learns that a nested one reported.
    reported_ = outerReported || reported_;
    return faulted;
}

bool Session::startUp() {
    design_->currency.startUpBegins();
    // The start-up reports its own fault.
    return run(Where::startUp, std::nullopt, false,
               [&] { return runStartUp(design_->sheet, *this).has_value(); });
}

bool Session::change(Field field, bool quiet) {
    design_->currency.changeBegins(field);
    return run(Where::change, field, quiet, [&] {
        return reportingFaults(*this, [&] { FieldCoupling(design_->sheet, *this).changed(field); });
    });
}

bool Session::exit(Field field) {
    closeStep();
    design_->currency.exitBegins(field);
    return run(Where::exit, field, false, [&] {
        return reportingFaults(*this, [&] { FieldCoupling(design_->sheet, *this).exited(field); });
    });
}

bool Session::calculate() {
    const Where outerWhere = where_;
    const std::optional<Field> outerActing = acting_;
    where_ = Where::calculation;
    acting_.reset();
    design_->standing.clear();
    // Unlike run(), this leaves quiet_, reported_ and the currency untouched.
    const bool faulted = reportingFaults(*this, [&] { CalcClick(design_->sheet, *this); });
    where_ = outerWhere;
    acting_ = outerActing;
    return faulted;
}

void Session::setText(Field field, std::string text) {
    design_->editors[index(field)].setText(text);
    design_->sheet.setText(field, std::move(text));
}

bool Session::take(Field field, bool quiet) {
    design_->sheet.setText(field, design_->editors[index(field)].text());
    return change(field, quiet);
}

void Session::typeOver(Field field, std::string_view text) {
    const std::string_view group = entry(field).name;
    // Copied before any key, so the whole typing undoes as one step.
    auto before = stepBefore(group);
    FieldEditor& editor = design_->editors[index(field)];
    // The whole text is selected, so the first key replaces it.
    editor.setSelection(0, static_cast<int>(editor.text().size()));
    const auto typed = [&](bool quiet) {
        // std::move leaves `before` empty, so a second key makes stepTaken return at once and
        // joins the first key's step.
        stepTaken(group, std::move(before));
        take(field, quiet);
    };
    // An empty text is one backspace over the full selection, which clears the field.
    if (text.empty() && editor.backspace())
        typed(false);
    for (std::size_t k = 0; k < text.size(); ++k)
        if (editor.type(text.substr(k, 1)))
            typed(k + 1 < text.size());
}

const std::string* Session::entryText(std::string_view name) const {
    const auto& entries = design_->entries;
    const auto set = std::find_if(entries.begin(), entries.end(),
                                  [&](const auto& e) { return e.first == name; });
    return set == entries.end() ? nullptr : &set->second;
}

void Session::setEntry(std::string_view name, std::string text) {
    auto& entries = design_->entries;
    const auto set = std::find_if(entries.begin(), entries.end(),
                                  [&](const auto& e) { return e.first == name; });
    if (set != entries.end())
        set->second = std::move(text);
    else
        entries.emplace_back(std::string(name), std::move(text));
}

void Session::typeEntry(std::string_view name, std::string text) {
    // Setting the text an entry already has opens no step.
    if (const std::string* now = entryText(name); now && *now == text)
        return;
    stepTaken(name, stepBefore(name));
    setEntry(name, std::move(text));
}

void Session::renew(bool asStep) {
    closeStep();
    auto before = bringBack(std::make_unique<Design>());
    // Without asStep the replaced design is dropped, and the undo history stays as it was.
    if (asStep)
        push(std::move(before));
}

bool Session::rerun(Field field) {
    closeStep();
    auto before = design_->copy();
    const bool faulted = change(field);
    // A rerun that changes nothing leaves no step.
    if (!before->sameAs(*design_))
        push(std::move(before));
    return faulted;
}

std::unique_ptr<Session::Design> Session::stepBefore(std::string_view group) const {
    // An edit in the group already open joins its step.
    return openGroup_ == group ? nullptr : design_->copy();
}

void Session::stepTaken(std::string_view group, std::unique_ptr<Design> before) {
    if (!before)
        return;
    // Closing first may drop the previous group's empty step before this one is pushed.
    closeStep();
    push(std::move(before));
    openGroup_ = std::string(group);
}

void Session::push(std::unique_ptr<Design> before) {
    undo_.push_back(std::move(before));
    // At 101 entries the oldest is dropped, so at most undoBound remain.
    if (undo_.size() > undoBound)
        undo_.pop_front();
    redo_.clear();
}

void Session::closeStep() {
    if (!openGroup_)
        return;
    openGroup_.reset();
    // The last pushed copy is the design before this step; if it still matches, the step changed
    // nothing.
    if (!undo_.empty() && undo_.back()->sameAs(*design_))
        undo_.pop_back();
}

std::unique_ptr<Session::Design> Session::bringBack(std::unique_ptr<Design> design) {
    std::swap(design, design_);
    design->sheet.setListener(nullptr);
    design_->sheet.setListener(this);
    if (listener_) {
        // The listener is called directly, not through Session::fieldWritten, so the editors that
        // came with the design are not overwritten.
        for (const auto& e : fieldEntries)
            if (design_->sheet.text(e.field) != design->sheet.text(e.field))
                listener_->fieldWritten(e.field);
        for (const auto& e : labelEntries)
            if (design_->sheet.value(e.label) != design->sheet.value(e.label))
                listener_->labelChanged(e.label);
    }
    return design;
}

bool Session::undo() {
    // Closes the open group first, so an empty step is not undone and the next edit opens a new
    // step.
    closeStep();
    if (undo_.empty())
        return false;
    auto back = std::move(undo_.back());
    undo_.pop_back();
    // The design that stood goes onto redo, so redo can bring it back.
    redo_.push_back(bringBack(std::move(back)));
    return true;
}

bool Session::redo() {
    closeStep();
    if (redo_.empty())
        return false;
    auto back = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(bringBack(std::move(back)));
    return true;
}

std::vector<std::string> Session::messages() const {
    // Texts of the non-fault reports, in the order they were reported.
    std::vector<std::string> out;
    for (const auto& r : reports_)
        if (!r.isFault)
            out.push_back(r.text);
    return out;
}

std::optional<std::string> Session::firstFault() const {
    for (const auto& r : reports_)
        if (r.isFault)
            return r.text;
    return std::nullopt;
}

} // namespace dorvane
