// The web page's adapter over its session: the page's edits and its own
// entries in a link, what the link the design came from ignored, and what
// the page was last told, so only changes are handed over. The page's
// exports are thin calls into it.
#pragma once

#include "model/editing/FieldEditor.h"
#include "model/editing/LinkReader.h"
#include "model/editing/ResultCurrency.h"
#include "model/session/Session.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/SheetListener.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

class PageState : private SheetListener {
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
    // The second opinion's gap between the cylinders, in mm: read by that part of
    // the page, kept by the design files.
    static constexpr const char* gapEntry = "gap";
    // The reader's language: a setting of the reader's, not of the design,
    // so no design file keeps it.
    static constexpr const char* languageEntry = "lang";

    // The defaults, before any calculation.
    PageState();
    ~PageState() override;
    PageState(const PageState&) = delete;
    PageState& operator=(const PageState&) = delete;

    // The start-up sequence: the design pass, then the efficiency evaluation.
    void startUp();
    // A fresh sheet with a link's texts and entries, then the start-up; a
    // step undo takes back when `asStep` (a reset). The page still shows the
    // old design's marks and status line: the new one hands over what
    // differs from them, so none of them outlives it.
    void open(std::string_view fragment, bool asStep = false);

    // One edit at the caret and selection the page shows; when the text
    // changes, the sheet takes it and the field's change handler runs.
    // Returns whether the text changed.
    bool edit(Field field, Edit edit, std::string_view text, int caret, int selStart, int selEnd);
    // The focus left a field: its exit check, if it has one.
    void exit(Field field);
    // The field's change handler run again on its text as it stands, as an
    // edit of it would (the measured band width's efficiency evaluation).
    void rerun(Field field);
    // Sets a field's text as the report tool does, exactly as given.
    void setText(Field field, std::string text);

    // Undo and redo through the session; the status line says what the
    // design brought back stood with.
    void closeStep() { session_.closeStep(); }
    bool undo();
    bool redo();
    bool canUndo() const { return session_.undoCount() > 0; }
    bool canRedo() const { return session_.redoCount() > 0; }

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
    // rule takes it. Typed, it is a step undo takes back.
    void setEntry(std::string_view name, std::string text);
    void typeEntry(std::string_view name, std::string text);
    // What the link ignored, a message a line; none when nothing.
    std::vector<Message> linkNotice() const;
    // The link for the design as it stands: the sixteen texts, then each
    // entry its rule takes.
    std::string link() const;

    const Session& session() const { return session_; }
    const DesignSheet& sheet() const { return session_.sheet(); }
    const FieldEditor& editor(Field field) const { return session_.editor(field); }
    const ResultCurrency& currency() const { return session_.currency(); }
    // Messages and faults in the order they were reported, until the page
    // takes what was written.
    const std::vector<Session::Report>& notices() const { return session_.reports(); }
    void clearNotices() { session_.clearReports(); }
    // The box text of the last fault reported, kept past clearNotices(),
    // for what reads the results; empty when none was.
    const std::string& lastFault() const { return session_.lastFault(); }

private:
    void fieldWritten(Field field) override;
    void labelChanged(Label label) override;
    // The status line for the reports the design stands with, or none.
    void showReports();

    // What the page was last told.
    struct Shown {
        std::array<ResultState, labelCount> states{};
        int invalid = -1;
        bool hint = false;
        // A new status line not yet handed over, as JSON; empty to clear the one shown.
        std::optional<std::string> status;
        bool statusShown = false;
    };

    Session session_;
    std::optional<LinkReader> link_;
    Shown shown_;
    unsigned dirtyFields_ = 0;
    std::uint32_t dirtyLabels_ = 0, unannounced_ = 0;
};

} // namespace dorvane
