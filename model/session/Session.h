// One design as a front end runs it, whichever front end that is: the sheet
// with its coupling, which results are current, every report with where it
// arose, an editor per field, and undo and redo of whole designs.
#pragma once

#include "model/editing/FieldEditor.h"
#include "model/editing/ResultCurrency.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/Notifier.h"
#include "model/sheet/SheetEntries.h"
#include "model/sheet/SheetListener.h"

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dorvane {

class Session : private SheetListener, private Notifier {
public:
    // Where a report arose.
    enum class Where { startUp, change, exit, calculation };
    struct Report {
        bool isFault;
        std::string text;
        Where where;
        std::optional<Field> field; // whose change or exit it was
        bool operator==(const Report&) const = default;
    };
    using Entries = std::vector<std::pair<std::string, std::string>>;

    // The steps undo goes back, the oldest dropped beyond them: more than a
    // sitting's edits of one design, and each a whole design of a few
    // kilobytes at most, so what the session keeps stays small.
    static constexpr std::size_t undoBound = 100;

    // The defaults, before any calculation.
    Session();
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Told of every write to the sheet, and of what differs in a design an
    // undo, a redo or a reset brings.
    void setListener(SheetListener* listener) { listener_ = listener; }
    // Shown each report as it arises, before the action goes on (the
    // window's modal boxes).
    void setNotifier(Notifier* notifier) { notifier_ = notifier; }

    const DesignSheet& sheet() const { return design_->sheet; }
    const FieldEditor& editor(Field field) const { return design_->editors[index(field)]; }
    const ResultCurrency& currency() const { return design_->currency; }

    // The actions; each returns whether a fault ended it. The start-up: the
    // design pass, then the efficiency evaluation.
    bool startUp();
    // The field's change handler on its text as it stands. A quiet change
    // reports nothing (a key on the way to the text being typed).
    bool change(Field field, bool quiet = false);
    // Leaving the field: its exit check, if it has one. It ends the field's step.
    bool exit(Field field);
    // The design pass alone, as the window's Calculate button runs it; which
    // results are current is not followed through it.
    bool calculate();

    // A text exactly as given, as the report tool sets it: no handler, no step.
    void setText(Field field, std::string text);
    // An edit of the field's editor: `edit` changes it and returns whether the
    // text changed; if it did, the sheet takes the text and the change
    // handler runs. Part of the field's open step, or the first of a new one.
    template <class Edit> bool edit(Field field, Edit&& edit);
    // A text typed key by key over the field's whole text, as a person types
    // it into the window: every key runs the change handler, and only the
    // finished text's change reports. One step.
    void typeOver(Field field, std::string_view text);

    // The design's own entries beside the sixteen fields (the page's power),
    // by name in the order first set; an undo brings them back with the rest.
    const Entries& entries() const { return design_->entries; }
    const std::string* entryText(std::string_view name) const;
    // As it stands, no step (what a link opened with).
    void setEntry(std::string_view name, std::string text);
    // Typed: part of the entry's open step, or the first of a new one.
    void typeEntry(std::string_view name, std::string text);

    // The defaults again, before any calculation; a step when `asStep` (a
    // reset), else a design opened anew that undo can still go back from.
    void renew(bool asStep);
    // The field's change handler run again on its text as it stands (the
    // measured band width's evaluation), as a step of its own.
    bool rerun(Field field);

    // A step is a field's or an entry's typing until another one is typed
    // into, the field is left or the step closed; a reset and a rerun are
    // steps of their own. A step that left the design as it was is none.
    void closeStep();
    // The design before the last step, or after the last undone one, brought
    // back whole: texts, results, marks, entries and the reports it stood
    // with. A new step clears what redo could bring.
    bool undo();
    bool redo();
    std::size_t undoCount() const { return undo_.size(); }
    std::size_t redoCount() const { return redo_.size(); }

    // Every report in order since the last clearReports().
    const std::vector<Report>& reports() const { return reports_; }
    void clearReports() { reports_.clear(); }
    std::vector<std::string> messages() const;
    std::optional<std::string> firstFault() const;
    // The reports of the last action that reported, until one reports nothing.
    const std::vector<Report>& standingReports() const { return design_->standing; }
    // The box text of the last fault the design met, kept past clearReports().
    const std::string& lastFault() const { return design_->lastFault; }

private:
    static std::size_t index(Field f) { return static_cast<std::size_t>(f); }

    struct Design {
        Design();
        std::unique_ptr<Design> copy() const;
        // Whether a person would see the two as the same design.
        bool sameAs(const Design& other) const;

        DesignSheet sheet;
        ResultCurrency currency{sheet};
        std::array<FieldEditor, fieldCount> editors;
        Entries entries;
        std::vector<Report> standing;
        std::string lastFault;
    };

    void fieldWritten(Field field) override;
    void labelChanged(Label label) override;
    void labelStored(Label label) override;
    void showMessage(const std::string& text) override;
    void showFault(const std::string& text) override;
    void reported(bool isFault, const std::string& text);

    template <class Handler>
    bool run(Where where, std::optional<Field> field, bool quiet, Handler&& handler);
    // The sheet takes the editor's text and the change handler runs.
    bool take(Field field, bool quiet = false);

    // The design kept before an edit of `group`, when the edit would open a
    // step; none when it joins the open one.
    std::unique_ptr<Design> stepBefore(std::string_view group) const;
    void stepTaken(std::string_view group, std::unique_ptr<Design> before);
    void push(std::unique_ptr<Design> before);
    // Makes `design` the one that stands and tells the listener what differs;
    // returns the one it replaced.
    std::unique_ptr<Design> bringBack(std::unique_ptr<Design> design);

    std::unique_ptr<Design> design_;
    std::deque<std::unique_ptr<Design>> undo_, redo_;
    std::optional<std::string> openGroup_;
    std::vector<Report> reports_;
    SheetListener* listener_ = nullptr;
    Notifier* notifier_ = nullptr;

    // The action running: where its reports arose, and whether it is quiet.
    Where where_ = Where::startUp;
    std::optional<Field> acting_;
    bool quiet_ = false, reported_ = false;
};

template <class Edit> bool Session::edit(Field field, Edit&& edit) {
    const std::string_view group = entry(field).name;
    auto before = stepBefore(group);
    if (!edit(design_->editors[index(field)]))
        return false;
    stepTaken(group, std::move(before));
    take(field);
    return true;
}

} // namespace dorvane
