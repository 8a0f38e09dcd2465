// Whatever is pasted or typed, the window refuses it quickly or computes what
// the text and fault rules say, and stays usable.
#include "WindowFixture.h"
#include "model/numbers/FloatingPointFault.h"
#include "model/sheet/DesignCalculation.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/RecordingNotifier.h"
#include "ui/TNumIO2.h"
#include "ui/TNumLab.h"
#include "ui/Unit1.h"

#include <QClipboard>
#include <QSignalSpy>

using dorvane::Field;
using dorvane::Label;

namespace {

class HostileInputTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void init();
    void hostilePasteIsRefused_data();
    void hostilePasteIsRefused();
    void fourHundredDigitFrequencyFollowsTheRules();
};

// Base setup first, then show(), so the paste and the key clicks reach a shown window.
void HostileInputTest::init() {
    WindowTestCase::init();
    show();
}

// Each row is clipboard text the frequency field must refuse whole, keeping its text and emitting
// no changed signal.
void HostileInputTest::hostilePasteIsRefused_data() {
    QTest::addColumn<QString>("clip");
    QTest::newRow("megabyte-of-letters") << QString(1 << 20, 'x');
    // digits alone would fit the pattern, but not the field's length
    QTest::newRow("megabyte-of-digits") << QString(1 << 20, '7');
    QTest::newRow("control-characters") << QString::fromLatin1("1\x01\n\t\r2\x7f");
    QTest::newRow("second-decimal-mark") << QString(",5");
    // The explicit length of 3 keeps the NUL between the digits; without it fromLatin1 would stop
    // at the NUL and the clip would be only "1".
    QTest::newRow("nul-inside") << QString::fromLatin1("1\0002", 3);
    QTest::newRow("non-latin-digits") << QString::fromUtf8("\u0661\u0662");
}

void HostileInputTest::hostilePasteIsRefused() {
    QFETCH(QString, clip);
    TNumIO2* freq = form->field(Field::nioFreq);
    clickInto(freq);
    QApplication::clipboard()->setText(clip);
    QSignalSpy changes(freq, &TNumIO2::changed);

    // Ctrl+V pastes; processEvents lets any queued handling run before the field is checked
    // against its unchanged starting text.
    QTest::keyClick(freq, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();

    QCOMPARE(freq->text(), QString("7.100"));
    QCOMPARE(changes.count(), 0);
}

// Selecting the first five characters and typing over them makes the text a 1 followed by 399
// zeros, far beyond what a double holds.
void HostileInputTest::fourHundredDigitFrequencyFollowsTheRules() {
    TNumIO2* freq = form->field(Field::nioFreq);
    clickInto(freq);
    freq->setSelection(0, 5);
    QString typed;
    for (int i = 0; i < 400; ++i) {
        const Qt::Key k = i == 0 ? Qt::Key_1 : Qt::Key_0;
        QTest::keyClick(freq, k);
        typed += i == 0 ? '1' : '0';
    }
    QCOMPARE(freq->text(), typed);

    // Replay the same texts on the model alone: the same faults, the same labels.
    dorvane::DesignSheet sheet;
    dorvane::RecordingNotifier quiet;
    size_t faults = 0;
    // Replays every prefix the typing produced, 1, 10, 100 up to the 400-digit text, on a separate
    // sheet; each fault must be an overflow and is counted.
    for (int n = 1; n <= 400; ++n) {
        sheet.setText(Field::nioFreq, "1" + std::string(n - 1, '0'));
        try {
            dorvane::CalcClick(sheet, quiet);
        } catch (const dorvane::FloatingPointFault& fault) {
            QCOMPARE(fault.kind(), dorvane::FloatingPointFault::Kind::Overflow);
            ++faults;
        }
    }
    QVERIFY(faults > 0);
    // The window must have sent one notice per fault the replay raised, the last one being the
    // overflow message.
    QCOMPARE(notes->events.size(), faults);
    QCOMPARE(notes->events.back().text, std::string("Floating point overflow."));
    QCOMPARE(form->field(Field::nioFreq)->value(), 1.7e308);
    for (int i = 0; i < int(Label::nRR); ++i) {
        const Label l = dorvane::labelEntries[i].label;
        QCOMPARE(form->label(l)->value(), sheet.value(l));
    }

    // and the window goes on
    freq->setSelection(0, int(freq->text().size()));
    QTest::keyClick(freq, Qt::Key_7);
    QCOMPARE(notes->events.size(), faults);
    QCOMPARE(form->label(Label::nlblXc)->shownText(), QString("1252.5"));
}

} // namespace

DORVANE_GUI_TEST_MAIN(HostileInputTest)
#include "HostileInputTest.moc"
