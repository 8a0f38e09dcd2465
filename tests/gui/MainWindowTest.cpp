// The main window: its layout against the design, start-up, the Exit button,
// and the field coupling driven by real key and mouse events.
#include "WindowFixture.h"
#include "model/sheet/DesignCalculation.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/RecordingNotifier.h"
#include "ui/ApplicationTitle.h"
#include "ui/GroupBox.h"
#include "ui/TNumIO2.h"
#include "ui/TNumLab.h"
#include "ui/Unit1.h"

#include <QClipboard>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

using dorvane::Field;
using dorvane::Label;
using Event = dorvane::RecordingNotifier::Event;

namespace {

// Text expected when a keystroke in the wire diameter field makes the wire wider than the spacing.
// The same rule uses different wording when the field is left (wireOnExit), so
// thickWireIsReportedWhileTypingAndOnExit expects both texts in turn.
const char* const wireWhileTyping = "Wire diameter must be less or equal spacing!";
// Text expected once focus leaves the wire diameter field while the wire is still wider than the
// spacing.
const char* const wireOnExit =
    "The wire diameter must be equal to or smaller than the wire spacing!";
// Text expected when the spacing field is left holding less than the wire diameter.
// tooFinePitchIsReportedOnExit and emptiedPitchRecalculatesNothingUntilLeft both expect it, and
// the empty field counts as zero.
const char* const spacingOnExit = "The spacing must be equal to or bigger than the wire diameter!";

// Drives the real main window through the fixture's form, its notes recorder, show() and
// clickInto(). Events go to the widgets through QTest, so each check passes through the same key,
// mouse and focus handling a user would trigger.
class MainWindowTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void controlsSitWhereDesigned_data();
    void controlsSitWhereDesigned();
    void fieldsAndLabelsCarryTheirTexts();
    void firstPaintShowsControlsAtTheirScaledPlaces();
    void windowOpensFilledWithFocusOnExit();
    void hiddenControlsNeverShow();
    void smallWindowGetsScrollBars();
    // Following QtTest's naming, each _data slot fills the table that the slot of the same name
    // runs once per row.
    void exitEndsTheProgram_data();
    void exitEndsTheProgram();
    void tabAndArrowsLeaveFocusOnExit();
    void fieldTakesFocusOnlyOnMouseRelease();
    void cylinderDiameterCarriesToCoils();
    void inchCylinderDiameterLeavesCoils();
    void pitchEditWaitsForExit();
    void tooFinePitchIsReportedOnExit();
    void thickWireIsReportedWhileTypingAndOnExit();
    void emptiedFrequencyFaultsAndKeepsLaterResults();
    void emptiedPitchRecalculatesNothingUntilLeft();
    void commaFrequencyIsReadAndKeptAsTyped();
    void efficiencyFollowsOnlyMeasuredBandwidth();
    void oversizedInchValueFaultsAndWindowGoesOn();
    void applicationTitleComesFromExecutableName_data();
    void applicationTitleComesFromExecutableName();

private:
    // Looks up the input widget that the form keeps for the given Field enum value.
    TNumIO2* field(Field f) const { return form->field(f); }
    TNumLab* label(Label l) const { return form->label(l); }
    // Selects the whole text of a field by mouse, so the next keystroke replaces it instead of
    // inserting at the caret.
    void selectAllOf(TNumIO2* f);
    // Snapshot of every result label's value. Tests compare two snapshots to prove that nothing
    // was recalculated in between.
    std::vector<double> labelValues() const;
};

void MainWindowTest::selectAllOf(TNumIO2* f) {
    // The drag runs one pixel inside each end of the edit box, at its vertical centre, so press
    // and release both land inside the box.
    const QRect box = f->boxRect();
    QTest::mousePress(f, Qt::LeftButton, {}, QPoint(box.left() + 1, box.center().y()));
    QTest::mouseMove(f, QPoint(box.right() - 1, box.center().y()));
    QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(box.right() - 1, box.center().y()));
    // A field takes focus only on mouse release (see fieldTakesFocusOnlyOnMouseRelease), so focus
    // is checked after the drag is done.
    QVERIFY(f->hasFocus());
    // The selection must span every character; otherwise typed text would merge with what is left.
    QCOMPARE(f->selectionLength(), int(f->text().size()));
}

// Values come out in labelEntries order. emptiedFrequencyFaultsAndKeepsLaterResults and
// cylinderDiameterCarriesToCoils index this order with Label's integer value, so they depend on
// labelEntries listing the labels in enum order.
std::vector<double> MainWindowTest::labelValues() const {
    std::vector<double> values;
    for (const auto& e : dorvane::labelEntries)
        values.push_back(label(e.label)->value());
    return values;
}

// One row per control: its object name, its parent's object name, its design rectangle at scale 1
// in parent coordinates, and its caption. A field or label caption is written as left text, '|',
// right text.
void MainWindowTest::controlsSitWhereDesigned_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");

    struct Row {
        const char *name, *parent;
        int l, t, w, h;
        const char* caption;
    };
    // An empty caption marks a control whose text is not checked. rtfTrimming is a QTextEdit, so
    // none of the caption branches below applies to it.
    const Row rows[] = {
        {"GroupBox1", "client", 8, 4, 513, 79, "Cylinder - data in mm"},
        {"GroupBox2", "client", 8, 87, 513, 121, " Tuning coil "},
        {"GroupBox3", "client", 8, 211, 513, 54, "Phasing Coil - data in mm"},
        {"GroupBox4", "client", 8, 269, 513, 80, " Source Coil "},
        {"Panel1", "client", 8, 435, 864, 43, ""},
        {"GroupBox6", "client", 528, 4, 344, 79, "Cylinder - data in inch"},
        {"GroupBox7", "client", 528, 87, 344, 121, "Tuning coil - data in inch"},
        {"GroupBox8", "client", 8, 354, 865, 74, "Antenna characteristica -  approximate values!"},
        {"GroupBox9", "client", 529, 211, 343, 54, "Phasing coil - datai in inch"},
        {"GroupBox10", "client", 528, 269, 345, 80, "Source coil - data in inch"},
        {"Button1", "Panel1", 776, 8, 75, 25, "Exit"},
        {"Calc", "Panel1", 678, 8, 75, 25, "Calculate"},
        {"rtfTrimming", "Panel1", 8, 5, 653, 33, ""},
        {"nioFaktor", "GroupBox1", 169, 16, 137, 21, "Length/Diameter|"},
        {"nioCylDia", "GroupBox1", 8, 16, 158, 21, "Cylinder diameter|mm"},
        {"nioFreq", "GroupBox1", 33, 48, 137, 21, "Frequency|MHz"},
        {"nioTuneCoilDia", "GroupBox2", 2, 15, 151, 21, "Coil diameter|mm"},
        {"nWireDia", "GroupBox2", 2, 40, 150, 21, "Wire diameter|mm"},
        {"nSpacing", "GroupBox2", 2, 64, 150, 21, "Spacing|mm"},
        {"nioPhasingCoilDia", "GroupBox3", 2, 19, 147, 21, "Coil diameter|mm"},
        {"nioSourceCoilC", "GroupBox4", 6, 18, 157, 21, "Xc at R=50ohm|ohm"},
        {"nioSourceCoilDia", "GroupBox4", 11, 45, 147, 21, "Coil diameter|mm"},
        {"nioCylDiaIn", "GroupBox6", 8, 16, 158, 21, "Cylinder diameter|inch"},
        {"nioTuneCoilDiaIn", "GroupBox7", 8, 16, 158, 21, "Coil diameter|inch"},
        {"nioWireDiaIn", "GroupBox7", 8, 40, 157, 21, "Wire diameter|inch"},
        {"nioSpacingIn", "GroupBox7", 8, 64, 157, 21, "Spacing|inch"},
        {"nioMeasBW", "GroupBox8", 655, 16, 200, 21, "Measured Band Width|kHz"},
        {"nioPhasingCoilDiaIn", "GroupBox9", 8, 20, 138, 21, "Coil diameter|inch"},
        {"nioSourceCoilDiaIn", "GroupBox10", 8, 20, 138, 21, "Coil diameter|inch"},
        {"nlblCylLen", "GroupBox1", 337, 17, 160, 20, "Cylinder length|mm"},
        {"nlblSelfCap", "GroupBox1", 180, 49, 160, 20, "Cylinder C|pF d"},
        {"nlblXc", "GroupBox1", 382, 49, 128, 20, "Xc|Ohms"},
        {"nlblCoilL", "GroupBox2", 337, 17, 160, 20, "Tuning coil|uH"},
        {"nTurns", "GroupBox2", 332, 41, 152, 20, "Number of turns|"},
        {"nCoilLength", "GroupBox2", 337, 65, 163, 20, "Coil length|mm"},
        {"nCylC", "GroupBox2", 179, 16, 147, 20, "Cylinder wire C|pF"},
        {"nEstC", "GroupBox2", 174, 41, 152, 20, "Estimated coil C|pF"},
        {"nTotC", "GroupBox2", 179, 65, 150, 20, "Total C|pF"},
        {"nTurnsPerCm", "GroupBox2", 2, 89, 129, 20, "Turns per cm|"},
        {"nWireLength", "GroupBox2", 337, 89, 163, 20, "Wire length|mm"},
        {"nPhasingCoilTurns", "GroupBox3", 331, 20, 152, 20, "Phasing coil turns|"},
        {"nWireLenPhasingCoil", "GroupBox3", 185, 20, 137, 20, "Wire length|mm"},
        {"nSourceCoilL", "GroupBox4", 185, 20, 141, 20, "Required L|uH"},
        {"nSourceCoilLen", "GroupBox4", 355, 20, 142, 20, "Wire length|mm"},
        {"nSourceCoilTurns", "GroupBox4", 185, 47, 125, 20, "Coil turns|"},
        {"nlblCylLenIn", "GroupBox6", 174, 17, 165, 20, "Cylinder length|inch"},
        {"nTurnsPerIn", "GroupBox7", 17, 89, 129, 20, "Turns per inch|"},
        {"nCoilLengthIn", "GroupBox7", 173, 65, 163, 20, "Coil length|inch"},
        {"nWireLengthIn", "GroupBox7", 173, 89, 163, 20, "Wire length|inch"},
        {"nRFRes", "GroupBox8", 5, 20, 195, 20, "RF resistance in coil|Ohms"},
        {"nEstBW", "GroupBox8", 214, 20, 203, 20, "Estimated Band Width|kHz"},
        {"nEstQ", "GroupBox8", 214, 44, 177, 20, "Estimated Q|"},
        {"nCalcEffPerCent", "GroupBox8", 427, 20, 229, 20, "Calculated antenna efficiency|%"},
        {"nCalcEffdB", "GroupBox8", 427, 44, 231, 20, "Calculated antenna efficiency|dB"},
        {"nRR", "GroupBox8", 665, 44, 195, 20, "Radiation resistance|Ohms"},
        {"nWireLenPhasingCoilIn", "GroupBox9", 188, 20, 152, 20, "Wire length|inch"},
        {"nSourceCoilLenIn", "GroupBox10", 188, 20, 152, 20, "Wire length|inch"},
    };
    // The control's object name doubles as the data tag, so a failure names the control.
    for (const auto& r : rows)
        QTest::newRow(r.name) << r.name << r.parent << QRect(r.l, r.t, r.w, r.h) << r.caption;
}

void MainWindowTest::controlsSitWhereDesigned() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);

    show();
    // the hidden notes box comes once the window has painted
    QTRY_VERIFY(form->findChild<QWidget*>(name));
    // Looked up again after the wait, because QTRY_VERIFY does not hand the found pointer back.
    auto* w = form->findChild<QWidget*>(name);
    // Group boxes and the panel sit on the "client" widget, and every other control sits inside
    // one of those.
    QCOMPARE(w->parentWidget()->objectName(), parent);
    // Each design number is multiplied by the form's scale and rounded. For example, at scale 1.2
    // GroupBox1's width of 513 becomes qRound(615.6) = 616.
    const double s = form->scale();
    auto sc = [s](int v) { return qRound(v * s); };
    QCOMPARE(w->geometry(), QRect(sc(geometry.x()), sc(geometry.y()), sc(geometry.width()),
                                  sc(geometry.height())));

    // The caption is read according to the widget's type: a group box title, a button text, or the
    // left and right texts of a field or label joined by '|'.
    if (auto* box = qobject_cast<GroupBox*>(w))
        QCOMPARE(box->title(), caption);
    else if (auto* button = qobject_cast<QPushButton*>(w))
        QCOMPARE(button->text(), caption);
    else if (auto* f = qobject_cast<TNumIO2*>(w))
        QCOMPARE(f->leftText() + "|" + f->rightText(), caption);
    else if (auto* l = qobject_cast<TNumLab*>(w))
        QCOMPARE(l->leftText() + "|" + l->rightText(), caption);
}

// Checks the inner layout sizes of one field and two labels, and the window title, all without
// showing the window.
void MainWindowTest::fieldsAndLabelsCarryTheirTexts() {
    const double s = form->scale();
    // left space and box width are laid out at the same scale as the positions
    QCOMPARE(field(Field::nioMeasBW)->leftSpace(), qRound(120 * s));
    // The edit box width is scaled like the left space: 47 design pixels times the scale, rounded.
    QCOMPARE(field(Field::nioMeasBW)->boxWidth(), qRound(47 * s));
    QCOMPARE(label(Label::nCalcEffdB)->leftSpace(), qRound(150 * s));
    QCOMPARE(label(Label::nCalcEffdB)->labelWidth(), qRound(60 * s));
    QCOMPARE(label(Label::nRFRes)->labelWidth(), qRound(45 * s));
    QCOMPARE(form->windowTitle(), QString("Dorvane"));
    // the scale follows the font's text height against the design's 13 pixels
    QCOMPARE(s, QFontMetrics(form->font()).height() / 13.0);
}

// Paint events are caught as they happen. If a control were painted before the form placed it, the
// first recorded geometry would differ from the scaled design rectangle.
void MainWindowTest::firstPaintShowsControlsAtTheirScaledPlaces() {
    // The window places its controls after it is mapped; none may be drawn before.
    struct FirstPaint : QObject {
        QRect geometry;
        QString text;
        bool painted = false;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint && !painted) {
                painted = true;
                geometry = static_cast<QWidget*>(o)->geometry();
                if (auto* l = qobject_cast<TNumLab*>(o))
                    text = l->shownText();
            }
            // Returning false lets the paint go ahead, so the filter only watches.
            return false;
        }
    } fieldPaint, labelPaint;
    field(Field::nioMeasBW)->installEventFilter(&fieldPaint);
    label(Label::nCalcEffdB)->installEventFilter(&labelPaint);
    show();
    // Waits for both controls to paint, since painting happens only once the event loop runs after
    // show().
    QTRY_VERIFY(fieldPaint.painted && labelPaint.painted);
    // The filters are removed right after the first paint so that no later paint event reaches
    // them.
    field(Field::nioMeasBW)->removeEventFilter(&fieldPaint);
    label(Label::nCalcEffdB)->removeEventFilter(&labelPaint);

    // The scale is recomputed from the font, independently of form->scale(), so this check does
    // not rely on the method under test.
    const double s = QFontMetrics(form->font()).height() / 13.0;
    auto sc = [s](int v) { return qRound(v * s); };
    QCOMPARE(fieldPaint.geometry, QRect(sc(655), sc(16), sc(200), sc(21)));
    QCOMPARE(labelPaint.geometry, QRect(sc(427), sc(44), sc(231), sc(20)));
    // By its first paint the label already shows the computed -0.3 dB, so the results are filled
    // in before the window draws.
    QCOMPARE(labelPaint.text, QString("-0.3"));
    QCOMPARE(QApplication::focusWidget(), form->findChild<QPushButton*>("Button1"));
}

// Start-up fills every field and runs the full calculation before the window is shown, and raises
// no message while doing so.
void MainWindowTest::windowOpensFilledWithFocusOnExit() {
    QCOMPARE(notes->events.size(), size_t(0));
    // Default field texts with each field's decimals. The inch twins are derived from the mm
    // values; for example, 50.80 mm / 25.4 = 2.000 inch at three decimals.
    const std::pair<Field, const char*> fields[] = {
        {Field::nioFaktor, "12.85"},     {Field::nioCylDia, "50.80"},
        {Field::nioCylDiaIn, "2.000"},   {Field::nioFreq, "7.100"},
        {Field::nioWireDiaIn, "0.0394"}, {Field::nioSpacingIn, "0.0787"},
        {Field::nWireDia, "1.0"},        {Field::nioSourceCoilC, "100.0"},
        {Field::nioMeasBW, "50.000"},
    };
    for (const auto& [f, text] : fields)
        QCOMPARE(field(f)->text(), QString(text));
    // Expected label texts at start-up. For example, the cylinder length 652.8 mm / 25.4 gives
    // 25.70 inch for nlblCylLenIn.
    const std::pair<Label, const char*> labels[] = {
        {Label::nlblCylLen, "652.8"},
        {Label::nlblCylLenIn, "25.70"},
        {Label::nlblXc, "1234.9"},
        {Label::nTurns, "18"},
        {Label::nlblCoilL, "13.8"},
        {Label::nWireLength, "2842.0"},
        {Label::nSourceCoilLen, "790.7"},
        {Label::nRFRes, "0.6"},
        {Label::nRR, "8.7"},
        {Label::nCalcEffPerCent, "93.3"},
        {Label::nCalcEffdB, "-0.3"},
    };
    for (const auto& [l, text] : labels)
        QCOMPARE(label(l)->shownText(), QString(text));
    // Each label's value must equal the sheet model's value for the same label, so the widgets
    // mirror the model exactly.
    for (const auto& e : dorvane::labelEntries)
        QCOMPARE(label(e.label)->value(), form->sheet().value(e.label));

    show();
    // Focus starts on the Exit button rather than on the first input field.
    QCOMPARE(QApplication::focusWidget(), form->findChild<QPushButton*>("Button1"));
}

void MainWindowTest::hiddenControlsNeverShow() {
    show();
    // rtfTrimming is created only after the window paints, so the test waits for it to exist.
    QTRY_VERIFY(form->findChild<QTextEdit*>("rtfTrimming"));
    QVERIFY(!form->findChild<QPushButton*>("Calc")->isVisible());
    QVERIFY(!form->findChild<QTextEdit*>("rtfTrimming")->isVisible());
    // The hidden notes box is still filled with text, even though it never appears.
    QVERIFY(!form->findChild<QTextEdit*>("rtfTrimming")->toPlainText().isEmpty());
}

void MainWindowTest::smallWindowGetsScrollBars() {
    show();
    auto* scroll = form->findChild<QScrollArea*>("scrollArea");
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    // 400 by 300 is smaller than the design's 873 by 478 extent even at scale 1, so both scroll
    // bars must appear.
    form->resize(400, 300);
    QTRY_VERIFY(scroll->horizontalScrollBar()->isVisible());
    QVERIFY(scroll->verticalScrollBar()->isVisible());
    // controls keep their place and size
    QCOMPARE(form->findChild<QWidget*>("GroupBox8")->width(), qRound(865 * form->scale()));
}

void MainWindowTest::exitEndsTheProgram_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("enter-on-exit") << "enter";
    QTest::newRow("space-on-exit") << "space";
    QTest::newRow("click-on-exit") << "click";
    QTest::newRow("close-box") << "close";
    QTest::newRow("alt-f4") << "alt-f4";
}

// Ends the program through one of five routes and expects QApplication::exec() to return 0.
void MainWindowTest::exitEndsTheProgram() {
    QFETCH(QString, how);
    show();
    auto* exit = form->findChild<QPushButton*>("Button1");
    // The action runs from a zero-delay timer, so it executes inside the exec() loop started
    // below, while how and exit are still alive.
    QTimer::singleShot(0, form.get(), [&] {
        if (how == "enter")
            QTest::keyClick(exit, Qt::Key_Return);
        else if (how == "space")
            QTest::keyClick(exit, Qt::Key_Space);
        else if (how == "click")
            QTest::mouseClick(exit, Qt::LeftButton);
        else if (how == "close")
            form->close();
        else
            QTest::keyClick(exit, Qt::Key_F4, Qt::AltModifier);
    });
    // If the window fails to end the program, this timer leaves exec() with 99, so the comparison
    // fails instead of hanging.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    QCOMPARE(QApplication::exec(), 0);
}

void MainWindowTest::tabAndArrowsLeaveFocusOnExit() {
    show();
    auto* exit = form->findChild<QPushButton*>("Button1");
    for (Qt::Key k :
         {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        // Each key goes to whatever widget holds focus at that moment. Focus must come back to
        // Exit after every one of them.
        QTest::keyClick(QApplication::focusWidget(), k);
        QCOMPARE(QApplication::focusWidget(), exit);
    }
}

// Pressing the mouse on a field does not move focus; the field takes focus only on release. Labels
// and group boxes never take focus.
void MainWindowTest::fieldTakesFocusOnlyOnMouseRelease() {
    show();
    auto* exit = form->findChild<QPushButton*>("Button1");
    TNumIO2* freq = field(Field::nioFreq);
    QTest::mousePress(freq, Qt::LeftButton, {}, freq->boxRect().center());
    QCOMPARE(QApplication::focusWidget(), exit);
    QTest::mouseRelease(freq, Qt::LeftButton, {}, freq->boxRect().center());
    QCOMPARE(QApplication::focusWidget(), freq);
    // labels and group boxes do not take it
    QTest::mouseClick(label(Label::nlblXc), Qt::LeftButton);
    // The click is sent directly to the group box widget at its own coordinates, not to a child
    // field.
    QTest::mouseClick(form->findChild<QWidget*>("GroupBox2"), Qt::LeftButton, {}, QPoint(5, 50));
    QCOMPARE(QApplication::focusWidget(), freq);
}

// Typing 60 over the selected cylinder diameter recalculates on each keystroke. The mm coil
// diameters and all inch diameters follow the new value, while the efficiency results stay as they
// were.
void MainWindowTest::cylinderDiameterCarriesToCoils() {
    show();
    TNumIO2* cyl = field(Field::nioCylDia);
    selectAllOf(cyl);
    QStringList inchSeen;
    // Records the inch field's text each time the cylinder field reports a change. This shows that
    // the inch value is updated by the time the signal's other receivers run: 6 / 25.4 = 0.236,
    // then 60 / 25.4 = 2.362.
    connect(cyl, &TNumIO2::changed, form.get(),
            [&] { inchSeen << field(Field::nioCylDiaIn)->text(); });
    QTest::keyClicks(cyl, "60");
    QCOMPARE(cyl->text(), QString("60"));
    // seen after each keystroke's handler: through 6 mm, then 60 mm
    QCOMPARE(inchSeen, QStringList({"0.236", "2.362"}));
    for (Field f : {Field::nioTuneCoilDia, Field::nioPhasingCoilDia, Field::nioSourceCoilDia})
        QCOMPARE(field(f)->text(), QString("60.00"));
    for (Field f : {Field::nioCylDiaIn, Field::nioTuneCoilDiaIn, Field::nioPhasingCoilDiaIn,
                    Field::nioSourceCoilDiaIn})
        QCOMPARE(field(f)->text(), QString("2.362"));

    // Builds the expected results independently of the window: a fresh sheet with all four mm
    // diameters set to 60, calculated by CalcClick.
    dorvane::DesignSheet expected;
    for (Field f : {Field::nioCylDia, Field::nioTuneCoilDia, Field::nioPhasingCoilDia,
                    Field::nioSourceCoilDia})
        expected.setText(f, "60");
    // A separate recorder keeps any notes from the reference calculation out of the window's
    // notes.
    dorvane::RecordingNotifier quiet;
    dorvane::CalcClick(expected, quiet);
    // Compares only the labels before nRR, the part that the cylinder diameter path recomputes.
    // nRR and the efficiency labels after it keep their start-up values.
    for (int i = 0; i < int(Label::nRR); ++i) {
        const Label l = dorvane::labelEntries[i].label;
        QCOMPARE(label(l)->value(), expected.value(l));
    }
    QCOMPARE(label(Label::nRR)->shownText(), QString("8.7")); // efficiency not recomputed
    QVERIFY(notes->events.empty());
}

// Changing the inch cylinder diameter updates only its mm twin and the cylinder results, not the
// coil diameters. The length follows diameter times the factor 12.85: 76.20 × 12.85 = 979.17,
// shown as 979.2.
void MainWindowTest::inchCylinderDiameterLeavesCoils() {
    show();
    selectAllOf(field(Field::nioCylDiaIn));
    QTest::keyClick(field(Field::nioCylDiaIn), Qt::Key_3);
    QCOMPARE(field(Field::nioCylDia)->text(), QString("76.20"));
    QCOMPARE(field(Field::nioTuneCoilDia)->text(), QString("50.80"));
    QCOMPARE(field(Field::nioTuneCoilDiaIn)->text(), QString("2.000"));
    QCOMPARE(field(Field::nioSourceCoilDia)->text(), QString("50.80"));
    QCOMPARE(field(Field::nioPhasingCoilDiaIn)->text(), QString("2.000"));
    QCOMPARE(label(Label::nlblCylLen)->shownText(), QString("979.2"));
}

// A spacing keystroke updates the inch twin at once (3 / 25.4 = 0.1181), but no result changes
// until focus leaves the field.
void MainWindowTest::pitchEditWaitsForExit() {
    show();
    const auto before = labelValues();
    selectAllOf(field(Field::nSpacing));
    QTest::keyClick(field(Field::nSpacing), Qt::Key_3);
    QCOMPARE(field(Field::nioSpacingIn)->text(), QString("0.1181"));
    QCOMPARE(labelValues(), before);

    // Leaving the field runs the pitch calculation: 10 / 3 = 3.33 turns per cm, and 1 / 0.1181 =
    // 8.47 turns per inch, shown rounded.
    clickInto(field(Field::nioFreq));
    QCOMPARE(label(Label::nTurnsPerCm)->shownText(), QString("3.3"));
    QCOMPARE(label(Label::nTurnsPerIn)->shownText(),
             QString("8.5")); // from the inch field's 0.1181
    QVERIFY(notes->events.empty());
}

// A spacing of 0.5 mm is below the 1.0 mm wire. The message comes only when the field is left, and
// the results stay unchanged.
void MainWindowTest::tooFinePitchIsReportedOnExit() {
    show();
    const auto before = labelValues();
    selectAllOf(field(Field::nSpacing));
    QTest::keyClicks(field(Field::nSpacing), "0.5");
    clickInto(field(Field::nioFreq));
    QCOMPARE(notes->events, (std::vector<Event>{{false, spacingOnExit}}));
    QCOMPARE(labelValues(), before);
}

// A 3 mm wire is wider than the spacing, so the keystroke raises one message. Leaving the field
// raises a second message with different wording.
void MainWindowTest::thickWireIsReportedWhileTypingAndOnExit() {
    show();
    selectAllOf(field(Field::nWireDia));
    QTest::keyClick(field(Field::nWireDia), Qt::Key_3);
    QCOMPARE(notes->events, (std::vector<Event>{{false, wireWhileTyping}}));
    QCOMPARE(field(Field::nioWireDiaIn)->text(), QString("0.1181"));
    clickInto(field(Field::nioFreq));
    QCOMPARE(notes->events, (std::vector<Event>{{false, wireWhileTyping}, {false, wireOnExit}}));
}

void MainWindowTest::emptiedFrequencyFaultsAndKeepsLaterResults() {
    show();
    TNumIO2* freq = field(Field::nioFreq);
    // The extra argument makes clickInto leave the caret at 5, the end of "7.100", as checked
    // next, so backspaces delete from the end.
    clickInto(freq, true);
    QCOMPARE(freq->caretPosition(), 5);
    // Four backspaces take "7.100" down to "7". Each keystroke recalculates with no message.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(freq, Qt::Key_Backspace);
    QCOMPARE(freq->text(), QString("7"));
    const auto atSeven = labelValues();
    QVERIFY(notes->events.empty());

    QTest::keyClick(freq, Qt::Key_Backspace);
    QCOMPARE(freq->text(), QString());
    // An empty frequency reads as zero, and the calculation stops with a fault: the entry flagged
    // true rather than false.
    QCOMPARE(notes->events, (std::vector<Event>{{true, "Floating point division by zero."}}));
    const auto after = labelValues();
    // Labels before nlblXc were written from the zero frequency before the fault. Every label from
    // Xc onward keeps the value it had at 7 MHz.
    for (int i = 0; i < int(after.size()); ++i) {
        // cylinder length, its inch twin and Cs are written before Xc faults
        if (i < int(Label::nlblXc))
            continue;
        QCOMPARE(after[i], atSeven[i]);
    }
    // the program goes on: typing again recalculates
    QTest::keyClick(freq, Qt::Key_7);
    // Xc falls with frequency: 1234.9 at 7.1 MHz times 7.1 / 7 gives 1252.5 at 7 MHz, which proves
    // the window recalculates again after the fault.
    QCOMPARE(label(Label::nlblXc)->shownText(), QString("1252.5"));
}

void MainWindowTest::emptiedPitchRecalculatesNothingUntilLeft() {
    show();
    const auto before = labelValues();
    TNumIO2* pitch = field(Field::nSpacing);
    // Three backspaces from the end empty the three-character spacing text. The inch twin then
    // shows the zero that the empty field reads as.
    clickInto(pitch, true);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(pitch, Qt::Key_Backspace);
    QCOMPARE(pitch->text(), QString());
    QCOMPARE(field(Field::nioSpacingIn)->text(), QString("0.0000"));
    QCOMPARE(labelValues(), before);
    clickInto(field(Field::nioFreq));
    // Leaving the field with zero spacing, which is below the wire diameter, raises the spacing
    // message and recalculates nothing.
    QCOMPARE(notes->events, (std::vector<Event>{{false, spacingOnExit}}));
    QCOMPARE(labelValues(), before);
}

// A comma is read as the decimal mark and the field keeps "7,2" exactly as typed, while the
// phasing coil result is calculated from 7.2.
void MainWindowTest::commaFrequencyIsReadAndKeptAsTyped() {
    show();
    selectAllOf(field(Field::nioFreq));
    QTest::keyClicks(field(Field::nioFreq), "7,2");
    QCOMPARE(field(Field::nioFreq)->text(), QString("7,2"));
    QCOMPARE(field(Field::nioFreq)->value(), 7.2);
    QCOMPARE(label(Label::nWireLenPhasingCoil)->shownText(), QString("694.4"));
}

// A frequency change leaves the radiation resistance and efficiency at their start-up texts. Every
// keystroke in the measured bandwidth field recomputes them.
void MainWindowTest::efficiencyFollowsOnlyMeasuredBandwidth() {
    show();
    selectAllOf(field(Field::nioFreq));
    QTest::keyClicks(field(Field::nioFreq), "3.6");
    QCOMPARE(label(Label::nRR)->shownText(), QString("8.7"));
    QCOMPARE(label(Label::nCalcEffPerCent)->shownText(), QString("93.3"));

    TNumIO2* bw = field(Field::nioMeasBW);
    selectAllOf(bw);
    QTest::keyClick(bw, Qt::Key_2);
    const QString rrAt2 = label(Label::nRR)->shownText();
    QTest::keyClick(bw, Qt::Key_0);
    QVERIFY(label(Label::nRR)->shownText() != rrAt2); // every keystroke recomputes

    // clearing the field makes the bandwidth 0: the dB step faults
    QTest::keyClick(bw, Qt::Key_Backspace);
    QTest::keyClick(bw, Qt::Key_Backspace);
    QCOMPARE(bw->text(), QString());
    QCOMPARE(notes->events, (std::vector<Event>{{true, "Floating point division by zero."}}));
    QCOMPARE(label(Label::nCalcEffPerCent)->shownText(), QString("0.0"));
}

// Pastes 400 nines in front of "2.000", which gives an inch value whose mm conversion overflows.
// One fault is raised, the mm field and results stay unchanged, and later edits work without
// adding a note.
void MainWindowTest::oversizedInchValueFaultsAndWindowGoesOn() {
    show();
    TNumIO2* inch = field(Field::nioCylDiaIn);
    clickInto(inch);
    inch->setCaret(0);
    QApplication::clipboard()->setText(QString(400, '9'));
    QTest::keyClick(inch, Qt::Key_V, Qt::ControlModifier);
    // 400 pasted characters plus the 5 of "2.000" make 405. The field keeps the oversized text.
    QCOMPARE(inch->text().size(), 405);
    // 1.7e308 inch in mm no longer fits a double
    QCOMPARE(notes->events, (std::vector<Event>{{true, "Floating point overflow."}}));
    QCOMPARE(field(Field::nioCylDia)->text(), QString("50.80"));
    QCOMPARE(label(Label::nlblCylLen)->shownText(), QString("652.8"));

    selectAllOf(field(Field::nioCylDia));
    QTest::keyClicks(field(Field::nioCylDia), "60");
    QCOMPARE(field(Field::nioCylDiaIn)->text(), QString("2.362"));
    QCOMPARE(notes->events.size(), size_t(1));
}

// Rows show how the title is derived: the name after the last '/' or '\', cut at its first dot,
// with every letter after the first lowercased and the first letter kept as it is.
void MainWindowTest::applicationTitleComesFromExecutableName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/Dorvane"
                           << "Dorvane";
    QTest::newRow("capitals-after-first") << "/opt/DORVANE"
                                          << "Dorvane";
    QTest::newRow("everything-from-first-dot") << "build/Dorvane.release.bin"
                                               << "Dorvane";
    QTest::newRow("first-letter-unchanged") << "dorVane"
                                            << "dorvane";
    QTest::newRow("windows-path") << "C:\\Tools\\DorVane.EXE"
                                  << "Dorvane";
}

void MainWindowTest::applicationTitleComesFromExecutableName() {
    QFETCH(QString, path);
    QTEST(applicationTitle(path), "title");
}

} // namespace

DORVANE_GUI_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
