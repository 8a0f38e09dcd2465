// The field editing rules on their own, as the web page drives them: typed
// strings (a phone's keyboard may send several characters at once), pastes,
// deletions and the emptied field's zero.
#include "model/editing/FieldEditor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using dorvane::FieldEditor;

namespace {

struct Row {
    const char* name;
    const char* start;
    int decimals, caret, selStart, selEnd;
    std::function<bool(FieldEditor&)> edit;
    const char* text;
    int caretAfter, selStartAfter, selEndAfter;
    bool changed;
};

const Row rows[] = {
    {"digit-at-caret", "50.80", 2, 2, 0, 0, [](auto& e) { return e.type("1"); }, "501.80", 3, 0, 0,
     true},
    {"string-replaces-selection", "50.80", 2, 5, 0, 5, [](auto& e) { return e.type("60"); }, "60",
     2, 0, 0, true},
    // a refused edit keeps text and caret and drops the selection
    {"letter-refused", "7.1", 3, 1, 0, 3, [](auto& e) { return e.type("a"); }, "7.1", 1, 0, 0,
     false},
    {"non-ascii-digit-refused", "7", 3, 1, 0, 0, [](auto& e) { return e.type("\u0663"); }, "7", 1,
     0, 0, false},
    {"second-mark-refused", "7.1", 3, 3, 0, 0, [](auto& e) { return e.type(","); }, "7.1", 3, 0, 0,
     false},
    {"sign-only-at-start", "5", 3, 1, 0, 0, [](auto& e) { return e.type("-"); }, "5", 1, 0, 0,
     false},
    {"backspace", "50.80", 2, 5, 0, 0, [](auto& e) { return e.backspace(); }, "50.8", 4, 0, 0,
     true},
    {"backspace-at-start", "5", 3, 0, 0, 0, [](auto& e) { return e.backspace(); }, "5", 0, 0, 0,
     false},
    {"delete-forward", "50.80", 2, 0, 0, 0, [](auto& e) { return e.deleteForward(); }, "0.80", 0, 0,
     0, true},
    // emptying by a selection writes the field's zero, selected
    {"selection-deleted-to-zero", "7.100", 3, 5, 0, 5, [](auto& e) { return e.deleteForward(); },
     "0.000", 5, 0, 5, true},
    // one character at a time leaves the field really empty
    {"last-character-leaves-empty", "5", 3, 1, 0, 0, [](auto& e) { return e.backspace(); }, "", 0,
     0, 0, true},
    {"cut-selection", "50.80", 2, 2, 0, 2, [](auto& e) { return e.cut(); }, ".80", 0, 0, 0, true},
    {"cut-without-selection", "50.80", 2, 2, 0, 0, [](auto& e) { return e.cut(); }, "50.80", 2, 0,
     0, false},
    // paste goes in at the caret; the selection stays on the same characters
    {"paste-before-selection", "12", 0, 0, 1, 2, [](auto& e) { return e.paste("3"); }, "312", 1, 2,
     3, true},
    {"paste-letters-refused", "12", 0, 2, 0, 0, [](auto& e) { return e.paste("3x"); }, "12", 2, 0,
     0, false},
    {"paste-breaking-pattern-refused", "1.2", 0, 3, 0, 0, [](auto& e) { return e.paste(".5"); },
     "1.2", 3, 0, 0, false},
};

TEST(FieldEditor, EditsFollowTheFieldRules) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FieldEditor e(row.decimals);
        e.setText(row.start);
        e.setCaret(row.caret);
        e.setSelection(row.selStart, row.selEnd);
        EXPECT_EQ(row.edit(e), row.changed);
        EXPECT_EQ(e.text(), row.text);
        EXPECT_EQ(e.caret(), row.caretAfter);
        EXPECT_EQ(e.selectionStart(), row.selStartAfter);
        EXPECT_EQ(e.selectionEnd(), row.selEndAfter);
    }
}

// A paste goes in at the caret and the selection stays on the characters it
// held; only a caret inside the selection widens it over the pasted text. No
// clipboard is as long as its row's selection, so a shift by the selection's
// length instead of the pasted text's puts the selection in the wrong place.
struct PasteRow {
    const char* name;
    const char* start;
    int caret, selStart, selEnd;
    const char* clip;
    const char* text;
    int caretAfter, selStartAfter, selEndAfter;
};

const PasteRow pasteRows[] = {
    // the selected characters move right by the pasted three, so the selection does too
    {"caret-before-selection", "1234", 0, 1, 3, "905", "9051234", 3, 4, 6},
    // at the start the paste still goes in front of the selection, not into it
    {"caret-at-selection-start", "12.50", 3, 3, 5, "7", "12.750", 4, 4, 6},
    // the selection's end moves by the pasted two, its start stays
    {"caret-inside-selection", "12345", 2, 1, 4, "90", "1290345", 4, 1, 6},
    // at the end the pasted text follows the selection and stays out of it
    {"caret-at-selection-end", "1234", 3, 1, 3, "905", "1239054", 6, 1, 3},
    {"caret-after-selection", "-8.25", 5, 0, 2, "1", "-8.251", 6, 0, 2},
};

TEST(FieldEditor, PasteKeepsTheSelectionOnItsCharacters) {
    for (const PasteRow& row : pasteRows) {
        SCOPED_TRACE(row.name);
        FieldEditor e(0);
        e.setText(row.start);
        e.setCaret(row.caret);
        e.setSelection(row.selStart, row.selEnd);
        EXPECT_TRUE(e.paste(row.clip));
        EXPECT_EQ(e.text(), row.text);
        EXPECT_EQ(e.caret(), row.caretAfter);
        EXPECT_EQ(e.selectionStart(), row.selStartAfter);
        EXPECT_EQ(e.selectionEnd(), row.selEndAfter);
    }
}

TEST(FieldEditor, TextNeverGrowsPastItsLimit) {
    FieldEditor e(2);
    e.setText(std::string(FieldEditor::maxLength, '1'));
    e.setCaret(static_cast<int>(FieldEditor::maxLength));
    EXPECT_FALSE(e.type("1"));
    EXPECT_FALSE(e.paste("2"));
    EXPECT_EQ(e.text().size(), FieldEditor::maxLength);
}

TEST(FieldEditor, WriteFromCodeClearsSelectionAndKeepsCaretInRange) {
    FieldEditor e(3);
    e.setText("123.456");
    e.setCaret(7);
    e.setSelection(1, 4);
    EXPECT_TRUE(e.setText("1.000"));
    EXPECT_EQ(e.caret(), 5);
    EXPECT_FALSE(e.hasSelection());
    EXPECT_FALSE(e.setText("1.000")) << "same text is no change";
}

} // namespace
