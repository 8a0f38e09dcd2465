// The real window under an X server, its frequency toggled between "70" and
// "0" until 2,000 fault boxes have been shown and closed with Enter: the
// window's resident memory must stay flat once the first 100 are done.
#include "GuiFixture.h"
#include "ui/MessageBoxNotifier.h"
#include "ui/TNumIO2.h"
#include "ui/Unit1.h"

#include <QMessageBox>
#include <QTimer>

#include <fstream>
#include <string>

namespace {

constexpr int warmUpBoxes = 100;
constexpr int measuredBoxes = 2000;
// What the boxes may leave behind in all, past the warm-up: rounding in the
// allocator's pages, not a share per box.
constexpr long allowedGrowthBytes = 200'000;

long residentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6)) * 1024; // reported in kB
    return -1;
}

// Counts the fault boxes that came up, once each was on screen, and closes
// each with Enter.
struct BoxAnswerer {
    int faultBoxes = 0;
    int otherBoxes = 0;

    // Armed before each key that is to raise a box; it runs inside the box's own loop.
    void arm() {
        QTimer::singleShot(0, [this] { answer(); });
    }
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            QTimer::singleShot(1, [this] { answer(); });
            return;
        }
        if (!QTest::qWaitForWindowExposed(box)) {
            box->close();
            ++otherBoxes;
            return;
        }
        const bool fault = box->icon() == QMessageBox::Critical &&
                           box->text() == QStringLiteral("Floating point division by zero.");
        ++(fault ? faultBoxes : otherBoxes);
        QTest::keyClick(box, Qt::Key_Return);
    }
};

class MessageBoxMemoryTest : public GuiTestCase {
    Q_OBJECT

private slots:
    void faultBoxesKeepNoMemory();
};

void MessageBoxMemoryTest::faultBoxesKeepNoMemory() {
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    MessageBoxNotifier boxes("Dorvane");
    {
        TForm1 form(boxes);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        TNumIO2* freq = form.field(dorvane::Field::nioFreq);
        const QRect box = freq->boxRect();
        QTest::mouseClick(freq, Qt::LeftButton, {}, box.center());
        QVERIFY(freq->hasFocus());

        // "70", the caret at its start.
        freq->setText(QStringLiteral("70"));
        BoxAnswerer answerer;
        const long atStart = residentBytes();
        long afterWarmUp = 0;
        for (int shown = 0; shown < measuredBoxes; ++shown) {
            if (shown == warmUpBoxes)
                afterWarmUp = residentBytes();
            QTest::keyClick(freq, Qt::Key_Home);
            answerer.arm();
            QTest::keyClick(freq, Qt::Key_Delete); // "0": the frequency divides by zero
            QCOMPARE(freq->text(), QString("0"));
            QTest::keyClick(freq, Qt::Key_7); // back to "70", no box
            QCOMPARE(freq->text(), QString("70"));
        }
        const long atEnd = residentBytes();
        QCOMPARE(answerer.faultBoxes, measuredBoxes);
        QCOMPARE(answerer.otherBoxes, 0);
        qInfo("resident memory before the first box: %ld kB, after %d boxes: %ld kB, after %d: "
              "%ld kB (%+ld kB)",
              atStart / 1000, warmUpBoxes, afterWarmUp / 1000, measuredBoxes, atEnd / 1000,
              (atEnd - afterWarmUp) / 1000);
        QVERIFY2(atEnd - afterWarmUp <= allowedGrowthBytes,
                 qPrintable(QString("grew by %1 bytes").arg(atEnd - afterWarmUp)));
    }
}

} // namespace

DORVANE_GUI_TEST_MAIN(MessageBoxMemoryTest)
#include "MessageBoxMemoryTest.moc"
