// The editing rules of a numeric input field, apart from any window: its
// text, caret and selection, which keys and pastes it takes, the silent
// revert of an edit that breaks the number pattern, and what an emptied field
// shows. The desktop field and the web page both edit through it.
#pragma once

#include <string>
#include <string_view>

namespace dorvane {

class FieldEditor {
public:
    // Far longer than any number a double tells apart, short enough that a
    // field still edits and draws within a frame.
    static constexpr std::size_t maxLength = 4096;

    explicit FieldEditor(int decimals = 0) : decimals_(decimals) {}

    const std::string& text() const { return text_; }
    int decimals() const { return decimals_; }
    void setDecimals(int decimals) { decimals_ = decimals; }
    int caret() const { return caret_; }
    int selectionStart() const { return selStart_; }
    int selectionEnd() const { return selEnd_; }
    bool hasSelection() const { return selEnd_ > selStart_; }
    std::string selectedText() const;

    // A write from code: the selection is cleared and the caret kept in range.
    // Returns whether the text changed; no change event is due either way.
    bool setText(std::string text);
    void setCaret(int position);
    void setSelection(int start, int end);

    // The edits a user makes. Each returns true when the text changed and the
    // field's change event is due; a refused edit returns false, leaves text
    // and caret as they were and clears the selection.
    bool type(std::string_view typed); // replaces the selection, else inserts at the caret
    bool backspace();                  // the selection, else the character before the caret
    bool deleteForward();              // the selection, else the character after the caret
    bool cut();                        // the selection; copy selectedText() first
    bool paste(std::string_view clip); // at the caret, keeping the selection

    // Whether the last edit was refused, as against one that left the text
    // as it was.
    bool refused() const { return refused_; }

    // A press places the caret and clears the selection; a drag from the press selects.
    void press(int boundary);
    void dragTo(int anchor, int boundary);

    // The text a field may hold: empty, a lone sign, or a sign, digits and at
    // most one decimal mark, no longer than maxLength.
    static bool accepts(std::string_view text);
    // What a field of `decimals` may hold at all: a text it accepts, or one
    // the program writes into it (a carried length, " 1.0E+0040" from 1e36 up).
    static bool canHold(std::string_view text, int decimals);

private:
    bool commit(std::string text, int caret, int selStart, int selEnd);
    bool deleteSelectionOr(int from, int to);
    bool refuse();

    std::string text_;
    int decimals_;
    int caret_ = 0;
    int selStart_ = 0, selEnd_ = 0;
    bool refused_ = false;
};

} // namespace dorvane
