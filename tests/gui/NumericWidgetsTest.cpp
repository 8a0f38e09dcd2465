// The numeric input field and result label under real key and mouse events.
#include "GuiFixture.h"
#include "ui/KeyCharacter.h"
#include "ui/TNumIO2.h"
#include "ui/TNumLab.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QSignalSpy>

#include <memory>
#include <utility>

namespace {

using Key = std::pair<Qt::Key, Qt::KeyboardModifiers>;

// Pairs a key with its modifiers. Without modifiers it is a plain key.
Key key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    return {k, mods};
}

// A key sequence for the data tables, replayed with simulate().
QTestEventList keys(std::initializer_list<Key> presses) {
    QTestEventList events;
    // Each entry becomes a press followed by a release when the list is simulated on a widget.
    for (const auto& [k, mods] : presses)
        events.addKeyClick(k, mods);
    return events;
}

// One field in a shown window, as the form would set it up.
struct FieldWindow {
    // The window owns both fields as children, so destroying the unique_ptr deletes them too.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    TNumIO2* field = new TNumIO2(window.get());
    // A second field in the same window, so focus can move to another control of that window.
    TNumIO2* other = new TNumIO2(window.get());

    // Sets up the field like the form does, with left text, right text, left space and design
    // size, then waits until the window is active so focus and key events reach it.
    FieldWindow() {
        window->setObjectName("fieldWindow");
        field->setObjectName("field");
        field->setLeftText("Frequency");
        field->setRightText("MHz");
        field->setLeftSpace(60);
        field->setGeometry(10, 10, 137, 21);
        other->setGeometry(10, 40, 137, 21);
        other->setLeftSpace(60);
        other->setText("1.0");
        window->resize(200, 80);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // A point inside a field's edit box, shifted horizontally by dx from the box centre.
    QPoint boxPoint(TNumIO2* f, int dx = 0) const { return f->boxRect().center() + QPoint(dx, 0); }
};

class NumericWidgetsTest : public GuiTestCase {
    Q_OBJECT

private slots:
    void keysEditTheField_data();
    void keysEditTheField();
    void physicalKeysTypeDigitsWhateverTheLayout();
    void writesFromCodeRaiseNoChange();
    void mouseSetsCaretSelectsAndFocusesOnRelease();
    void caretBlinksHalfSecondOnHalfSecondOff();
    void exitOnlyWhenAnotherControlOfTheWindowTakesFocus();
    void tabChangesNothingAndKeepsFocus();
    void fieldOutOfRangeUsesWarningColours();
    void labelShowsStarsWhenTextIsWiderThanItsBox();
    void labelRepaintsOnlyWhenItsValueChanges();
};

// Each row gives the start state (text, decimals, caret, selection start and length, clipboard),
// the keys to type, and the expected text, caret, selection length and number of changed signals.
void NumericWidgetsTest::keysEditTheField_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caretAfter");
    QTest::addColumn<int>("selLengthAfter");
    QTest::addColumn<int>("changes");

    const QTestEventList noKeys;
    // The digit goes in at caret 2 of "50.80", which gives "501.80" with the caret moved to 3 and
    // one change.
    QTest::newRow("digit-at-caret")
        << "50.80" << 2 << 2 << 0 << 0 << "" << keys({key(Qt::Key_1)}) << "501.80" << 3 << 0 << 1;
    // The first digit replaces the whole selection and the second is appended, so two changes are
    // raised and the caret ends at 2.
    QTest::newRow("typing-replaces-selection")
        << "50.80" << 2 << 5 << 0 << 5 << "" << keys({key(Qt::Key_6), key(Qt::Key_0)}) << "60" << 2
        << 0 << 2;
    QTest::newRow("comma-decimal")
        << "7" << 3 << 1 << 0 << 0 << "" << keys({key(Qt::Key_Comma), key(Qt::Key_2)}) << "7,2" << 3
        << 0 << 2;
    // the keypad's decimal key types the comma
    QTest::newRow("keypad-decimal")
        << "7" << 3 << 1 << 0 << 0 << "" << keys({key(Qt::Key_Period, Qt::KeypadModifier)}) << "7,"
        << 2 << 0 << 1;
    QTest::newRow("keypad-digit") << "7" << 3 << 1 << 0 << 0 << ""
                                  << keys({key(Qt::Key_4, Qt::KeypadModifier)}) << "74" << 2 << 0
                                  << 1;
    // Only one decimal mark is allowed, and a comma counts as one when the text already holds a
    // dot.
    QTest::newRow("second-mark-refused")
        << "7.1" << 3 << 3 << 0 << 0 << "" << keys({key(Qt::Key_Comma)}) << "7.1" << 3 << 0 << 0;
    // a refused key reverts the text and caret and drops the selection
    QTest::newRow("refused-key-clears-selection")
        << "7.1" << 3 << 1 << 0 << 3 << "" << keys({key(Qt::Key_A)}) << "7.1" << 1 << 0 << 0;
    // An exponent letter is refused, so only plain decimal notation can be typed.
    QTest::newRow("exponent-refused")
        << "5" << 3 << 1 << 0 << 0 << "" << keys({key(Qt::Key_E)}) << "5" << 1 << 0 << 0;
    // A sign is accepted only at position 0.
    QTest::newRow("sign-at-start")
        << "5" << 3 << 0 << 0 << 0 << "" << keys({key(Qt::Key_Minus)}) << "-5" << 1 << 0 << 1;
    QTest::newRow("sign-inside-refused")
        << "5" << 3 << 1 << 0 << 0 << "" << keys({key(Qt::Key_Minus)}) << "5" << 1 << 0 << 0;
    // A lone sign or a lone mark is kept as a partial entry and raises a change.
    QTest::newRow("lone-sign") << "" << 3 << 0 << 0 << 0 << "" << keys({key(Qt::Key_Plus)}) << "+"
                               << 1 << 0 << 1;
    QTest::newRow("lone-mark") << "" << 3 << 0 << 0 << 0 << "" << keys({key(Qt::Key_Period)}) << "."
                               << 1 << 0 << 1;
    QTest::newRow("backspace") << "50.80" << 2 << 5 << 0 << 0 << ""
                               << keys({key(Qt::Key_Backspace)}) << "50.8" << 4 << 0 << 1;
    // Backspace at position 0 and Delete at the end change nothing and raise no signal.
    QTest::newRow("backspace-at-start")
        << "5" << 3 << 0 << 0 << 0 << "" << keys({key(Qt::Key_Backspace)}) << "5" << 0 << 0 << 0;
    QTest::newRow("delete") << "50.80" << 2 << 0 << 0 << 0 << "" << keys({key(Qt::Key_Delete)})
                            << "0.80" << 0 << 0 << 1;
    QTest::newRow("delete-at-end")
        << "5" << 3 << 1 << 0 << 0 << "" << keys({key(Qt::Key_Delete)}) << "5" << 1 << 0 << 0;
    // The selection covers "0." at positions 1 and 2. Delete removes it, leaving "580" with the
    // caret at the selection start.
    QTest::newRow("delete-part-of-selection")
        << "50.80" << 2 << 3 << 1 << 2 << "" << keys({key(Qt::Key_Delete)}) << "580" << 1 << 0 << 1;
    // emptying by deleting a selection writes the field's zero
    QTest::newRow("delete-selection-to-zero")
        << "7.100" << 3 << 5 << 0 << 5 << "" << keys({key(Qt::Key_Delete)}) << "0.000" << 5 << 5
        << 1;
    // Emptying a field by removing a selection writes the zero at the field's decimals, "0.0"
    // here, and selects the whole of it.
    QTest::newRow("backspace-selection-to-zero")
        << "1.0" << 1 << 3 << 0 << 3 << "" << keys({key(Qt::Key_Backspace)}) << "0.0" << 3 << 3
        << 1;
    // one character at a time leaves the field really empty
    QTest::newRow("clear-one-by-one")
        << "1.0" << 1 << 3 << 0 << 0 << ""
        << keys({key(Qt::Key_Backspace), key(Qt::Key_Backspace), key(Qt::Key_Backspace)}) << "" << 0
        << 0 << 3;
    // Left and Up both move the caret back by one (2 to 1 to 0), and the selection is kept.
    QTest::newRow("arrows-keep-selection")
        << "50.80" << 2 << 2 << 0 << 2 << "" << keys({key(Qt::Key_Left), key(Qt::Key_Up)})
        << "50.80" << 0 << 2 << 0;
    // Right and Down both move the caret forward by one, from 0 to 2.
    QTest::newRow("right-and-down")
        << "50.80" << 2 << 0 << 0 << 0 << "" << keys({key(Qt::Key_Right), key(Qt::Key_Down)})
        << "50.80" << 2 << 0 << 0;
    // The caret stops at the end of the text. Repeated Right keys past the end are ignored.
    QTest::newRow("caret-stops-at-ends")
        << "5" << 2 << 1 << 0 << 0 << "" << keys({key(Qt::Key_Right), key(Qt::Key_Right)}) << "5"
        << 1 << 0 << 0;
    QTest::newRow("home") << "50.80" << 2 << 3 << 0 << 0 << "" << keys({key(Qt::Key_Home)})
                          << "50.80" << 0 << 0 << 0;
    QTest::newRow("end") << "50.80" << 2 << 1 << 0 << 0 << "" << keys({key(Qt::Key_End)}) << "50.80"
                         << 5 << 0 << 0;
    // None of these keys edits the text or moves the caret, and none raises a change.
    QTest::newRow("enter-escape-space-tab-change-nothing")
        << "5.0" << 1 << 1 << 0 << 1 << ""
        << keys({key(Qt::Key_Return), key(Qt::Key_Escape), key(Qt::Key_Space), key(Qt::Key_Tab)})
        << "5.0" << 1 << 1 << 0;
    // paste goes in at the caret and the selection stays on the same characters
    QTest::newRow("paste-at-caret-keeps-selection")
        << "5.0" << 1 << 3 << 0 << 1 << "12" << keys({key(Qt::Key_V, Qt::ControlModifier)})
        << "5.012" << 5 << 1 << 1;
    // Pasting "1" at caret 0 shifts the selected '0' to index 3. The selection stays on it, still
    // one character long.
    QTest::newRow("paste-before-selection")
        << "5.0" << 1 << 0 << 2 << 1 << "1" << keys({key(Qt::Key_V, Qt::ControlModifier)}) << "15.0"
        << 1 << 1 << 1;
    // A paste that would add a second decimal mark is refused like a refused key: the text is kept
    // and the selection dropped.
    QTest::newRow("paste-second-mark-refused")
        << "5.0" << 1 << 3 << 0 << 1 << "1.2" << keys({key(Qt::Key_V, Qt::ControlModifier)})
        << "5.0" << 3 << 0 << 0;
    // Pasted text containing control characters is refused as a whole.
    QTest::newRow("paste-control-characters-refused")
        << "5" << 1 << 1 << 0 << 0 << "1\n\t2" << keys({key(Qt::Key_V, Qt::ControlModifier)}) << "5"
        << 1 << 0 << 0;
    // Cut removes the selected "50" and puts it on the clipboard, which is checked after the keys
    // are replayed.
    QTest::newRow("cut-selection")
        << "50.80" << 2 << 2 << 0 << 2 << "" << keys({key(Qt::Key_X, Qt::ControlModifier)}) << ".80"
        << 0 << 0 << 1;
    QTest::newRow("cut-nothing-selected")
        << "50.80" << 2 << 2 << 0 << 0 << "" << keys({key(Qt::Key_X, Qt::ControlModifier)})
        << "50.80" << 2 << 0 << 0;
    // Copy puts the selection on the clipboard but leaves the field and the selection as they
    // were.
    QTest::newRow("copy-changes-nothing")
        << "50.80" << 2 << 2 << 0 << 2 << "" << keys({key(Qt::Key_C, Qt::ControlModifier)})
        << "50.80" << 2 << 2 << 0;
    // Ctrl+A is no select-all here
    QTest::newRow("other-control-keys-do-nothing")
        << "50.80" << 2 << 2 << 0 << 0 << ""
        << keys({key(Qt::Key_A, Qt::ControlModifier), key(Qt::Key_Z, Qt::ControlModifier)})
        << "50.80" << 2 << 0 << 0;
}

void NumericWidgetsTest::keysEditTheField() {
    QFETCH(QString, start);
    QFETCH(int, decimals);
    QFETCH(int, caret);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, clipboard);
    QFETCH(QTestEventList, keys);

    // The start state is set in this order: decimals, text, focus, caret, then selection. The spy
    // is attached only afterwards, so the setup is not counted as changes.
    FieldWindow w;
    w.field->setDecimals(decimals);
    w.field->setText(start);
    w.field->setFocus();
    w.field->setCaret(caret);
    w.field->setSelection(selStart, selLength);
    QApplication::clipboard()->setText(clipboard);
    QSignalSpy changes(w.field, &TNumIO2::changed);
    QStringList seen;
    // Records the text at each changed signal, to confirm that the signal is raised after the text
    // is updated.
    connect(w.field, &TNumIO2::changed, w.field, [&] { seen << w.field->text(); });

    keys.simulate(w.field);

    QTEST(w.field->text(), "text");
    QTEST(w.field->caretPosition(), "caretAfter");
    QTEST(w.field->selectionLength(), "selLengthAfter");
    QTEST(int(changes.count()), "changes");
    if (!seen.isEmpty())
        QCOMPARE(seen.last(), w.field->text()); // raised after the text changed
    // The clipboard is checked only for the copy and cut rows, which are the ones that write it.
    if (QByteArray(QTest::currentDataTag()) == "copy-changes-nothing")
        QCOMPARE(QApplication::clipboard()->text(), QString("50"));
    if (QByteArray(QTest::currentDataTag()) == "cut-selection")
        QCOMPARE(QApplication::clipboard()->text(), QString("50"));
}

// keyCharacter maps a key event to the character the physical key stands for, using the scan code
// when asked to. Whatever the layout reports, digits come out as digits, the keypad decimal gives
// a comma, and NumLock-off keypad keys give '\0'.
void NumericWidgetsTest::physicalKeysTypeDigitsWhateverTheLayout() {
    struct Row {
        const char* name;
        quint32 scanCode;
        Qt::Key key;
        const char* text;
        char expected;
    };
    const Row rows[] = {
        // the '1' key on a layout that types '&' there unshifted
        {"main-row-one-as-ampersand", 10, Qt::Key_Ampersand, "&", '1'},
        {"main-row-zero-as-agrave", 19, Qt::Key_Agrave, "\u00e0", '0'},
        {"minus-key", 20, Qt::Key_ParenRight, ")", '-'},
        {"plus-key", 21, Qt::Key_Equal, "=", '+'},
        {"comma-key", 59, Qt::Key_Semicolon, ";", ','},
        {"period-key", 60, Qt::Key_Colon, ":", '.'},
        {"keypad-seven", 79, Qt::Key_7, "7", '7'},
        {"keypad-decimal", 91, Qt::Key_Period, ".", ','},
        // a layout whose keypad decimal key sends a comma
        {"keypad-decimal-as-comma", 91, Qt::Key_Comma, ",", ','},
        {"keypad-minus", 82, Qt::Key_Minus, "-", '-'},
        {"keypad-plus", 86, Qt::Key_Plus, "+", '+'},
        // NumLock off: these keypad keys navigate and type nothing
        {"numlock-off-page-up", 81, Qt::Key_PageUp, "", '\0'},
        {"numlock-off-page-down", 89, Qt::Key_PageDown, "", '\0'},
        {"numlock-off-insert", 90, Qt::Key_Insert, "", '\0'},
        {"numlock-off-begin", 84, Qt::Key_Clear, "", '\0'},
        {"numlock-off-delete", 91, Qt::Key_Delete, "", '\0'},
    };
    for (const auto& row : rows) {
        // The event carries the row's scan code, zero for the native virtual key and modifiers,
        // and the text the layout produced.
        const QKeyEvent ev(QEvent::KeyPress, row.key, Qt::NoModifier, row.scanCode, 0, 0,
                           QString::fromUtf8(row.text));
        QVERIFY2(keyCharacter(ev, true) == QChar(row.expected), row.name);
    }
    // a letter key keeps its own character and is refused by the pattern later
    const QKeyEvent letter(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, 24, 0, 0, "q");
    QCOMPARE(keyCharacter(letter, true), QChar('q'));
    // without key codes the key itself decides
    const QKeyEvent amp(QEvent::KeyPress, Qt::Key_Ampersand, Qt::NoModifier, 10, 0, 0, "&");
    QCOMPARE(keyCharacter(amp, false), QChar('&'));
}

void NumericWidgetsTest::writesFromCodeRaiseNoChange() {
    FieldWindow w;
    w.field->setDecimals(3);
    QSignalSpy changes(w.field, &TNumIO2::changed);
    w.field->setValue(2 / 25.4);
    QCOMPARE(w.field->text(), QString("0.079"));
    QCOMPARE(w.field->value(), 0.079);
    w.field->setText("7,2");
    QCOMPARE(w.field->value(), 7.2);
    QCOMPARE(changes.count(), 0);
}

// The mouse places the caret on press, selects by dragging, and gives focus only on release. A
// release outside a field does not focus it.
void NumericWidgetsTest::mouseSetsCaretSelectsAndFocusesOnRelease() {
    FieldWindow w;
    w.field->setText("50.80");
    QVERIFY(!w.field->hasFocus());
    const QRect box = w.field->boxRect();

    // press at the far left of the box: caret to the start, no focus yet
    QTest::mousePress(w.field, Qt::LeftButton, {}, QPoint(box.left() + 2, box.center().y()));
    QCOMPARE(w.field->caretPosition(), 0);
    QVERIFY(!w.field->hasFocus());
    QTest::mouseMove(w.field, QPoint(box.right() - 2, box.center().y()));
    QTest::mouseRelease(w.field, Qt::LeftButton, {}, QPoint(box.right() - 2, box.center().y()));
    // After the drag from the left edge to the right edge, the whole "50.80" is selected and the
    // caret sits at the drag's end.
    QVERIFY(w.field->hasFocus());
    QCOMPARE(w.field->selectionStart(), 0);
    QCOMPARE(w.field->selectionLength(), 5);
    QCOMPARE(w.field->caretPosition(), 5);

    // a plain click clears the selection and does not select all
    QTest::mouseClick(w.field, Qt::LeftButton, {}, w.boxPoint(w.field));
    QCOMPARE(w.field->selectionLength(), 0);
    QVERIFY(w.field->caretPosition() > 0 && w.field->caretPosition() < 5);

    // a release outside the field does not focus it
    QTest::mousePress(w.other, Qt::LeftButton, {}, w.boxPoint(w.other));
    // The press starts in the other field, but the release lands outside it at (-5, -5), so focus
    // stays where it was.
    QTest::mouseRelease(w.other, Qt::LeftButton, {}, QPoint(-5, -5));
    QVERIFY(w.field->hasFocus());
}

// Measures one off phase and one on phase of the caret blink. Each must last at least 450 ms,
// which leaves some margin below half a second. Losing focus hides the caret.
void NumericWidgetsTest::caretBlinksHalfSecondOnHalfSecondOff() {
    FieldWindow w;
    w.field->setText("7.1");
    QTest::mouseClick(w.field, Qt::LeftButton, {}, w.boxPoint(w.field));
    QVERIFY(w.field->caretShown());
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(!w.field->caretShown(), 2000);
    const qint64 off = clock.elapsed();
    QTRY_VERIFY_WITH_TIMEOUT(w.field->caretShown(), 2000);
    const qint64 on = clock.elapsed() - off;
    QVERIFY2(off >= 450 && on >= 450, qPrintable(QString("%1 / %2 ms").arg(off).arg(on)));
    w.other->setFocus();
    QVERIFY(!w.field->caretShown());
}

// The exited signal fires only when another control in the same window takes focus. Focus passing
// to a separate window does not count.
void NumericWidgetsTest::exitOnlyWhenAnotherControlOfTheWindowTakesFocus() {
    FieldWindow w;
    QSignalSpy exits(w.field, &TNumIO2::exited);
    QTest::mouseClick(w.field, Qt::LeftButton, {}, w.boxPoint(w.field));
    QVERIFY(w.field->hasFocus());

    // another window taking the focus is no exit
    QWidget dialog;
    dialog.setObjectName("otherWindow");
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(exits.count(), 0);
    dialog.close();
    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    // Reactivating the window gives focus back to the field, and the event loop is polled until
    // that happens.
    QTRY_VERIFY(w.field->hasFocus());

    QTest::mouseClick(w.other, Qt::LeftButton, {}, w.boxPoint(w.other));
    QVERIFY(w.other->hasFocus());
    QCOMPARE(exits.count(), 1);
    QCOMPARE(w.field->text(), QString()); // the field does nothing to its text on exit
}

void NumericWidgetsTest::tabChangesNothingAndKeepsFocus() {
    FieldWindow w;
    w.field->setText("5");
    QTest::mouseClick(w.field, Qt::LeftButton, {}, w.boxPoint(w.field));
    QSignalSpy exits(w.field, &TNumIO2::exited);
    // Tab goes to the window and Backtab to the field. Neither moves focus away or raises exited.
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    QTest::keyClick(w.field, Qt::Key_Backtab);
    QVERIFY(w.field->hasFocus());
    QCOMPARE(exits.count(), 0);
    QCOMPARE(w.field->text(), QString("5"));
}

// A value outside the field's range turns the inside of the edit box from white to the warning
// colour. The sample point is 4 pixels inside the box's top-left corner.
void NumericWidgetsTest::fieldOutOfRangeUsesWarningColours() {
    FieldWindow w;
    w.field->setText("5");
    w.field->setRange(-1.7e308, 1.7e308);
    const QImage normal = w.field->grab().toImage();
    const QPoint inBox = w.field->boxRect().topLeft() + QPoint(4, 4);
    QCOMPARE(normal.pixelColor(inBox), QColor(Qt::white));
    w.field->setRange(0, 1);
    const QImage warned = w.field->grab().toImage();
    QCOMPARE(warned.pixelColor(inBox), QColor(240, 255, 136));
}

void NumericWidgetsTest::labelShowsStarsWhenTextIsWiderThanItsBox() {
    QWidget window;
    window.setObjectName("labelWindow");
    auto* label = new TNumLab(&window);
    label->setDecimals(1);
    label->setLeftSpace(75);
    label->setGeometry(0, 0, 200, 20);
    const QFontMetrics fm(label->font());
    const QString text = "1234.5";
    // The text fits only if its width plus 6 pixels is within the label width. At exactly that
    // width it is shown; one pixel less gives nine stars.
    const int exact = fm.horizontalAdvance(text) + 6;

    label->setLabelWidth(exact); // text exactly as wide as the box less 6 pixels
    label->setValue(1234.5);
    QCOMPARE(label->shownText(), text);
    label->setLabelWidth(exact - 1);
    QCOMPARE(label->shownText(), QString("*********"));
    label->setLabelWidth(60);
    // 1e17 at one decimal is too wide for a width of 60, so stars are shown.
    label->setValue(1e17);
    QCOMPARE(label->shownText(), QString("*********"));
    // -0.04 rounds to zero at one decimal and is shown as "0.0", without a minus sign.
    label->setValue(-0.04);
    QCOMPARE(label->shownText(), QString("0.0"));
}

// Setting the value the label already shows causes no repaint, and a new value causes exactly one.
void NumericWidgetsTest::labelRepaintsOnlyWhenItsValueChanges() {
    QWidget window;
    window.setObjectName("labelWindow");
    auto* label = new TNumLab(&window);
    label->setDecimals(1);
    label->setLeftSpace(75);
    label->setGeometry(0, 0, 160, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            // The bool adds 1 for each paint event and 0 for anything else.
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    label->setValue(5);
    QCoreApplication::processEvents();
    // The counter is installed only after the first value's paint has been processed, so only
    // paints from the later setValue calls are counted.
    label->installEventFilter(&counter);
    label->setValue(5);
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 0);
    label->setValue(6);
    QTRY_COMPARE(counter.paints, 1);
    QCOMPARE(label->value(), 6.0);
}

} // namespace

DORVANE_GUI_TEST_MAIN(NumericWidgetsTest)
#include "NumericWidgetsTest.moc"
