// What assistive technology learns about the window: every field and label
// by its texts, role and value, every group box by its caption.
#include "WindowFixture.h"
#include "model/sheet/RecordingNotifier.h"
#include "ui/GroupBox.h"
#include "ui/TNumIO2.h"
#include "ui/TNumLab.h"
#include "ui/Unit1.h"

#include <QAccessible>

#include <utility>

using dorvane::Field;
using dorvane::Label;

namespace {

class AccessibilityTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void init();
    void controlsTellNameRoleAndValue_data();
    void controlsTellNameRoleAndValue();
    void groupBoxesTellTheirCaptions();
};

// Runs the fixture's own setup first and then show(), so each test queries the interfaces of a
// window already on screen.
void AccessibilityTest::init() {
    WindowTestCase::init();
    show();
}

// Each row names a widget by its object name and gives what a screen reader must get: the spoken
// name, the role (EditableText for fields, StaticText for labels), the value text and the number
// behind it.
void AccessibilityTest::controlsTellNameRoleAndValue_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("number"); // a field's text read, a label's stored double
    const int edit = QAccessible::EditableText, label = QAccessible::StaticText;
    QTest::newRow("cylinder-diameter") << "nioCylDia"
                                       << "Cylinder diameter, mm" << edit << "50.80" << 50.8;
    QTest::newRow("ratio-without-unit") << "nioFaktor"
                                        << "Length/Diameter" << edit << "12.85" << 12.85;
    QTest::newRow("inch-field") << "nioWireDiaIn"
                                << "Wire diameter, inch" << edit << "0.0394" << 0.0394;
    QTest::newRow("bandwidth") << "nioMeasBW"
                               << "Measured Band Width, kHz" << edit << "50.000" << 50.0;
    // For labels the value text is the rounded display, while the number is the stored double
    // unrounded: 652.7799999999999 shows as 652.8, and 17.807983571180383 turns as 18.
    QTest::newRow("cylinder-length")
        << "nlblCylLen"
        << "Cylinder length, mm" << label << "652.8" << 652.7799999999999;
    QTest::newRow("turns-without-unit") << "nTurns"
                                        << "Number of turns" << label << "18" << 17.807983571180383;
    QTest::newRow("efficiency-db")
        << "nCalcEffdB"
        << "Calculated antenna efficiency, dB" << label << "-0.3" << -0.30284173565259337;
}

// The same value is read three ways: as the interface's Value text, as the whole text interface
// from 0 to characterCount(), and as a double through the value interface; all three must match
// the row.
void AccessibilityTest::controlsTellNameRoleAndValue() {
    QFETCH(QString, object);
    auto* w = form->findChild<QWidget*>(object);
    QVERIFY(w);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    QVERIFY(iface);
    QTEST(iface->text(QAccessible::Name), "name");
    QTEST(int(iface->role()), "role");
    QTEST(iface->text(QAccessible::Value), "value");
    // the interfaces a platform bridge reads the value through
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text);
    QTEST(text->text(0, text->characterCount()), "value");
    QAccessibleValueInterface* value = iface->valueInterface();
    QVERIFY(value);
    QTEST(value->currentValue().toDouble(), "number");
}

// Captions are compared exactly, so the leading and trailing spaces and the double space in them
// are part of what is checked.
void AccessibilityTest::groupBoxesTellTheirCaptions() {
    const std::pair<const char*, const char*> boxes[] = {
        {"GroupBox2", " Tuning coil "},
        {"GroupBox8", "Antenna characteristica -  approximate values!"},
    };
    for (const auto& [name, caption] : boxes) {
        auto* box = form->findChild<GroupBox*>(name);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Grouping);
        QCOMPARE(iface->text(QAccessible::Name), QString(caption));
    }
    // a frame to a screen reader
    QCOMPARE(QAccessible::queryAccessibleInterface(form.get())->role(), QAccessible::Window);
}

} // namespace

// The macro runs the test on the offscreen platform unless QT_QPA_PLATFORM is already set, and
// under the C locale, so the value texts carry a full stop as decimal mark.
DORVANE_GUI_TEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
