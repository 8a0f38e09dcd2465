// The web page's edit state: one design sheet with an editor per field, the
// window's handlers, which results are current, the link the design came
// from with the page's own entries, and what the page was last told, so
// only changes are handed over. The page's exports are thin calls into it.
#pragma once

#include "model/editing/FieldEditor.h"
#include "model/editing/LinkReader.h"
#include "model/editing/ResultCurrency.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/FieldCoupling.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/SheetListener.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dorvane {

class PageState {
public:
    // The edits the page hands over; the page's script reads their codes
    // from the layout, so both sides use one list.
    enum class Edit { type, backspace, deleteForward, cut, paste, replaceAll };
    static constexpr std::array<const char*, 6> editNames = {"type", "backspace", "deleteForward",
                                                             "cut",  "paste",     "replaceAll"};

    // The page's own entries in a link beside the sixteen fields, each with
    // the rule its text must pass to be read.
    static const std::vector<LinkReader::Entry>& linkEntries();
    static constexpr const char* powerEntry = "power";

    // The defaults, before any calculation.
    PageState();

    // The start-up sequence: the design pass, then the efficiency evaluation.
    void startUp();
    // A fresh sheet with a link's texts and entries, then the start-up. The
    // page still shows the old design's marks and status line: the new one
    // hands over what differs from them, so none of them outlives it.
    void open(std::string_view fragment);

    // One edit at the caret and selection the page shows; when the text
    // changes, the sheet takes it and the field's change handler runs.
    // Returns whether the text changed.
    bool edit(Field field, Edit edit, std::string_view text, int caret, int selStart, int selEnd);
    // The focus left a field: its exit check, if it has one.
    void exit(Field field);
    // The field's change handler run again on its text as it stands, as an
    // edit of it would (the measured band width's efficiency evaluation).
    void rerun(Field field);

    // The design as it stands kept aside, and brought back whole: results,
    // marks and all, which its texts alone would not give (an undo of rerun).
    int keep();
    void bringBack(int kept);
    // Sets a field's text as the report tool does, exactly as given.
    void setText(Field field, std::string text);

    // Everything to show since the last call, one line each: "f<index>
    // <text>" a field written, "l<index> <text>" a label changed (in sheet
    // order), "m<index> <state>" a label's ResultState changed, "i<index>"
    // the field marked invalid (-1 none), "h0" / "h1" the efficiency hint
    // hidden or shown, "s <json>" a new status line: {"line","advice"}, each
    // a message (model/texts/MessageJson.h), the advice left out when there
    // is none, or nothing to clear the line. The reports are then dropped.
    std::string takeWritten();
    // A status line of the page's own, a message as JSON, kept in the same
    // bookkeeping, so the next action that reports nothing clears it.
    void say(std::string_view messageJson);
    // The results changed since the last summary, in one sentence: a
    // message as JSON, empty when none changed.
    std::string takeSummary();

    // A page entry's text, or a name no field nor entry that another part of
    // the page reads: from then on it is not reported as ignored.
    std::string claim(std::string_view name);
    // The page's own entry as it now stands; written into the link when its
    // rule takes it.
    void setEntry(std::string_view name, std::string text);
    // What the link ignored, a message a line; none when nothing.
    std::vector<Message> linkNotice() const;
    // The link for the design as it stands: the sixteen texts, then each
    // entry its rule takes.
    std::string link() const;

    const DesignSheet& sheet() const { return design_->sheet; }
    const FieldEditor& editor(Field field) const { return design_->editors[index(field)]; }
    const ResultCurrency& currency() const { return design_->currency; }
    // Messages and faults in the order they were reported, until the page
    // takes what was written.
    const std::vector<RecordingNotifier::Event>& notices() const { return design_->notes.events; }
    void clearNotices() { design_->notes.events.clear(); }
    // The box text of the last fault reported, kept past clearNotices(),
    // for what reads the results; empty when none was.
    const std::string& lastFault() const { return design_->notes.lastFault; }

private:
    static std::size_t index(Field f) { return static_cast<std::size_t>(f); }

    struct Design : SheetListener {
        Design();
        // Everything but the link, over a sheet of its own; all of it due to be shown.
        std::unique_ptr<Design> copy() const;
        void fieldWritten(Field field) override;
        void labelChanged(Label label) override;
        void labelStored(Label label) override { currency.stored(label); }

        // Keeps the last fault's text beside the events.
        struct Notes : RecordingNotifier {
            void showFault(const std::string& text) override {
                lastFault = text;
                RecordingNotifier::showFault(text);
            }
            std::string lastFault;
        };

        DesignSheet sheet;
        Notes notes;
        FieldCoupling coupling{sheet, notes};
        ResultCurrency currency{sheet};
        std::array<FieldEditor, fieldCount> editors;
        std::optional<LinkReader> link;
        std::vector<std::pair<std::string, std::string>> entries; // by name, in the order set
        unsigned dirtyFields = 0;
        std::uint32_t dirtyLabels = 0, unannounced = 0;
    };

    // What the page was last told.
    struct Shown {
        std::array<ResultState, labelCount> states{};
        int invalid = -1;
        bool hint = false;
        // A new status line not yet handed over, as JSON; empty to clear the one shown.
        std::optional<std::string> status;
        bool statusShown = false;
    };

    template <class Run> void act(std::optional<Field> field, bool onExit, Run&& run);

    std::unique_ptr<Design> design_;
    Shown shown_;
    std::vector<std::unique_ptr<Design>> kept_;
};

} // namespace dorvane
