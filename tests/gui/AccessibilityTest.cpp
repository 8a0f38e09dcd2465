// What assistive technology learns about the window: every field and label
// by its texts, role and value, every group box by its caption.
#include "WindowFixture.h"
#include "model/RecordingNotifier.h"
#include "ui/GroupBox.h"
#include "ui/TNumIO2.h"
#include "ui/TNumLab.h"
#include "ui/Unit1.h"

#include <QAccessible>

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

void AccessibilityTest::init() {
    WindowTestCase::init();
    show();
}

void AccessibilityTest::controlsTellNameRoleAndValue_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("value");
    const int edit = QAccessible::EditableText, label = QAccessible::StaticText;
    QTest::newRow("cylinder-diameter") << "nioCylDia"
                                       << "Cylinder diameter, mm" << edit << "50.80";
    QTest::newRow("ratio-without-unit") << "nioFaktor"
                                        << "Length/Diameter" << edit << "12.85";
    QTest::newRow("inch-field") << "nioWireDiaIn"
                                << "Wire diameter, inch" << edit << "0.0394";
    QTest::newRow("bandwidth") << "nioMeasBW"
                               << "Measured Band Width, kHz" << edit << "50.000";
    QTest::newRow("cylinder-length") << "nlblCylLen"
                                     << "Cylinder length, mm" << label << "652.8";
    QTest::newRow("turns-without-unit") << "nTurns"
                                        << "Number of turns" << label << "18";
    QTest::newRow("efficiency-db") << "nCalcEffdB"
                                   << "Calculated antenna efficiency, dB" << label << "-0.3";
}

void AccessibilityTest::controlsTellNameRoleAndValue() {
    QFETCH(QString, object);
    auto* w = form->findChild<QWidget*>(object);
    QVERIFY(w);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    QVERIFY(iface);
    QTEST(iface->text(QAccessible::Name), "name");
    QTEST(int(iface->role()), "role");
    QTEST(iface->text(QAccessible::Value), "value");
}

void AccessibilityTest::groupBoxesTellTheirCaptions() {
    for (const char* name : {"GroupBox2", "GroupBox8"}) {
        auto* box = form->findChild<GroupBox*>(name);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Grouping);
        QCOMPARE(iface->text(QAccessible::Name), box->title());
    }
    QCOMPARE(form->findChild<GroupBox*>("GroupBox2")->title(), QString(" Tuning coil "));
}

} // namespace

DORVANE_GUI_TEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
