/*
 * Keeps a numeric field's text, caret and selection as byte offsets into the text. Each user edit
 * clears refused_, builds the text it would give and hands it to commit(). commit() refuses a text
 * that accepts() rejects and otherwise sets text, caret and selection in one step. refuse() only
 * clears the selection and marks the refusal, so text and caret are left as they were.
 */
#include "model/editing/FieldEditor.h"

#include "model/numbers/TextRules.h"

#include <algorithm>

namespace dorvane {
namespace {

// Only these characters can ever appear in a field's text.
bool onlyNumberCharacters(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == ',';
    });
}

} // namespace

bool FieldEditor::accepts(std::string_view text) {
    // accepts() is the length cap plus isEntryText; canHold() and commit() both rely on it.
    return text.size() <= maxLength && isEntryText(text);
}

bool FieldEditor::canHold(std::string_view text, int decimals) {
    // Also holds any text that is exactly what fieldText writes back for its own value at these
    // decimals, so a program-written form that accepts() rejects still counts.
    return accepts(text) || text == fieldText(readValue(text), decimals);
}

std::string FieldEditor::selectedText() const {
    return text_.substr(static_cast<std::size_t>(selStart_),
                        static_cast<std::size_t>(selEnd_ - selStart_));
}

bool FieldEditor::setText(std::string text) {
    if (text == text_)
        return false;
    text_ = std::move(text);
    // The caret only shrinks into range: a caret at 5 becomes 2 when the new text is "12".
    caret_ = std::min(caret_, static_cast<int>(text_.size()));
    selStart_ = selEnd_ = 0;
    return true;
}

void FieldEditor::setCaret(int position) {
    caret_ = std::clamp(position, 0, static_cast<int>(text_.size()));
}

void FieldEditor::setSelection(int start, int end) {
    const int n = static_cast<int>(text_.size());
    selStart_ = std::clamp(start, 0, n);
    // end is clamped to at least start, so a reversed pair gives an empty selection.
    selEnd_ = std::clamp(end, selStart_, n);
}

bool FieldEditor::refuse() {
    selStart_ = selEnd_ = 0;
    refused_ = true;
    return false;
}

bool FieldEditor::commit(std::string text, int caret, int selStart, int selEnd) {
    if (!accepts(text))
        return refuse();
    refused_ = false;
    const bool altered = text != text_;
    text_ = std::move(text);
    // The caret and selection are stored without clamping; each caller passes positions within the
    // new text.
    caret_ = caret;
    selStart_ = selStart;
    selEnd_ = selEnd;
    return altered;
}

bool FieldEditor::type(std::string_view typed) {
    refused_ = false;
    if (typed.empty() || typed.size() > maxLength)
        return refuse();
    const auto n = static_cast<int>(typed.size());
    std::string t = text_;
    if (hasSelection()) {
        t.replace(static_cast<std::size_t>(selStart_),
                  static_cast<std::size_t>(selEnd_ - selStart_), typed);
        // For example, text "123" with selection [1,2) and typed "9" gives "193", with the caret
        // at 2 and no selection.
        return commit(std::move(t), selStart_ + n, 0, 0);
    }
    t.insert(static_cast<std::size_t>(caret_), typed);
    return commit(std::move(t), caret_ + n, 0, 0);
}

// Deletes the selection if there is one, else the characters [from, to).
bool FieldEditor::deleteSelectionOr(int from, int to) {
    refused_ = false;
    if (hasSelection()) {
        std::string t = text_;
        t.erase(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selEnd_ - selStart_));
        if (t.empty()) {
            // An emptied field shows its zero, selected so the next key replaces it.
            t = fieldText(0, decimals_);
            const int n = static_cast<int>(t.size());
            return commit(std::move(t), n, 0, n);
        }
        return commit(std::move(t), selStart_, 0, 0);
    }
    // A range off either end or empty, such as a backspace at position 0, leaves everything
    // unchanged and returns false without marking a refusal.
    if (from < 0 || to > static_cast<int>(text_.size()) || from >= to)
        return false;
    std::string t = text_;
    t.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    return commit(std::move(t), from, 0, 0);
}

bool FieldEditor::backspace() {
    return deleteSelectionOr(caret_ - 1, caret_);
}

bool FieldEditor::deleteForward() {
    return deleteSelectionOr(caret_, caret_ + 1);
}

bool FieldEditor::cut() {
    refused_ = false;
    // The 0, 0 are never used: with a selection, deleteSelectionOr always takes its selection
    // branch.
    return hasSelection() && deleteSelectionOr(0, 0);
}

bool FieldEditor::paste(std::string_view clip) {
    refused_ = false;
    if (clip.empty())
        return false;
    if (clip.size() > maxLength || !onlyNumberCharacters(clip))
        return refuse(); // without building the text it would give
    const int n = static_cast<int>(clip.size());
    int s = selStart_, e = selEnd_;
    // The selection shifts with the insert at the caret. With selection [2,4), caret 0 and clip
    // "12", both ends move and the selection becomes [4,6). With the caret inside, only the end
    // grows. With the caret at or past the end, the selection stays where it was.
    if (hasSelection() && caret_ <= s) {
        s += n;
        e += n;
    } else if (hasSelection() && caret_ < e) {
        e += n;
    }
    std::string t = text_;
    t.insert(static_cast<std::size_t>(caret_), clip);
    return commit(std::move(t), caret_ + n, s, e);
}

void FieldEditor::press(int boundary) {
    setCaret(boundary);
    selStart_ = selEnd_ = 0;
}

void FieldEditor::dragTo(int anchor, int boundary) {
    setCaret(boundary);
    // The caret is clamped first, so the selection runs between the anchor and the clamped caret
    // in either order; setSelection clamps the anchor.
    setSelection(std::min(anchor, caret_), std::max(anchor, caret_));
}

} // namespace dorvane
