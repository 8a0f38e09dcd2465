// At a device pixel ratio of 2 the window keeps its layout in logical pixels
// and its frames land on whole device pixels. Run with QT_SCALE_FACTOR=2.
#include "GuiFixture.h"
#include "model/sheet/RecordingNotifier.h"
#include "ui/TNumIO2.h"
#include "ui/TNumLab.h"
#include "ui/Unit1.h"

using dorvane::Field;
using dorvane::Label;

namespace {

class HighDensityTest : public GuiTestCase {
    Q_OBJECT

private slots:
    void layoutStaysInLogicalPixels();
    void framesLandOnWholeDevicePixels();
};

void HighDensityTest::layoutStaysInLogicalPixels() {
    dorvane::RecordingNotifier notes;
    TForm1 form(notes);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.devicePixelRatio(), 2.0);
    const double s = form.scale();
    QCOMPARE(form.field(Field::nioMeasBW)->geometry(),
             QRect(qRound(655 * s), qRound(16 * s), qRound(200 * s), qRound(21 * s)));
    const QPixmap shot = form.grab();
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    QCOMPARE(shot.size(), form.size() * 2);
}

void HighDensityTest::framesLandOnWholeDevicePixels() {
    dorvane::RecordingNotifier notes;
    TForm1 form(notes);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (QWidget* w : {static_cast<QWidget*>(form.label(Label::nlblXc)),
                       static_cast<QWidget*>(form.field(Field::nioFreq))}) {
        const QRect box = qobject_cast<TNumLab*>(w) ? qobject_cast<TNumLab*>(w)->boxRect()
                                                    : qobject_cast<TNumIO2*>(w)->boxRect();
        const QImage image = w->grab().toImage();
        QCOMPARE(image.size(), w->size() * 2);
        const int x = box.left() * 2, y = box.center().y() * 2;
        // the gray outline fills both device pixels of its logical pixel, the
        // black inner line the next two: no blur between them
        QCOMPARE(image.pixelColor(x, y), QColor(128, 128, 128));
        QCOMPARE(image.pixelColor(x + 1, y), QColor(128, 128, 128));
        QCOMPARE(image.pixelColor(x + 2, y), QColor(Qt::black));
        QCOMPARE(image.pixelColor(x + 3, y), QColor(Qt::black));
        const int top = box.top() * 2, cx = box.center().x() * 2;
        QCOMPARE(image.pixelColor(cx, top + 1), QColor(128, 128, 128));
        QCOMPARE(image.pixelColor(cx, top + 2), QColor(Qt::black));
    }
}

} // namespace

DORVANE_GUI_TEST_MAIN(HighDensityTest)
#include "HighDensityTest.moc"
