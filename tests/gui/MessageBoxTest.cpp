// The real message and fault boxes: caption, text, icon, one OK that Enter
// and Esc press, centred on the screen.
#include "GuiFixture.h"
#include "ui/MessageBoxNotifier.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <functional>

namespace {

struct SeenBox {
    QString caption, text, buttonText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    QPoint centre;
    bool seen = false;
};

// Waits for the modal box, notes what it shows, then presses `key` on it.
void answerBox(SeenBox& seen, Qt::Key key) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen, key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen.seen = true;
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->buttons().size();
        seen.buttonText = box->buttons().value(0) ? box->buttons()[0]->text().remove('&') : "";
        seen.centre = box->frameGeometry().center();
        QTest::keyClick(box, key);
        poll->deleteLater();
    });
    poll->start(10);
    // never leave a box up if it did not come as expected
    QTimer::singleShot(5000, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
}

class MessageBoxTest : public GuiTestCase {
    Q_OBJECT

private slots:
    void boxesShowTextWithOneOk_data();
    void boxesShowTextWithOneOk();
    void nextBoxOfAKindShowsItsOwnText();
    void boxAskedForInsideAnOpenOneIsShownOnItsOwn();
};

void MessageBoxTest::boxesShowTextWithOneOk_data() {
    QTest::addColumn<bool>("fault");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    QTest::newRow("message-enter")
        << false << int(Qt::Key_Return) << "Wire diameter must be less or equal spacing!"
        << int(QMessageBox::NoIcon);
    QTest::newRow("message-escape")
        << false << int(Qt::Key_Escape)
        << "The spacing must be equal to or bigger than the wire diameter!"
        << int(QMessageBox::NoIcon);
    QTest::newRow("fault-enter") << true << int(Qt::Key_Return)
                                 << "Floating point division by zero."
                                 << int(QMessageBox::Critical);
    QTest::newRow("fault-escape") << true << int(Qt::Key_Escape) << "Floating point overflow."
                                  << int(QMessageBox::Critical);
}

void MessageBoxTest::boxesShowTextWithOneOk() {
    QFETCH(bool, fault);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, icon);

    MessageBoxNotifier boxes("Dorvane");
    SeenBox seen;
    answerBox(seen, Qt::Key(key));
    if (fault)
        boxes.showFault(text.toStdString());
    else
        boxes.showMessage(text.toStdString());

    QVERIFY(seen.seen);
    QCOMPARE(seen.caption, QString("Dorvane"));
    QCOMPARE(seen.text, text);
    QCOMPARE(int(seen.icon), icon);
    QCOMPARE(seen.buttons, 1);
    QCOMPARE(seen.buttonText, QString("OK"));
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    QVERIFY2((seen.centre - screenCentre).manhattanLength() <= 1,
             qPrintable(QString("box centre %1,%2").arg(seen.centre.x()).arg(seen.centre.y())));
}

// One notifier shows box after box, as the window's does: each shows the text
// it was given with its own kind's icon, and a box of a longer text is
// centred again.
void MessageBoxTest::nextBoxOfAKindShowsItsOwnText() {
    MessageBoxNotifier boxes("Dorvane");
    const std::pair<bool, QString> shown[] = {
        {true, "Floating point overflow."},
        {false, "Wire diameter must be less or equal spacing!"},
        {true, "Floating point division by zero."},
        {false, "The spacing must be equal to or bigger than the wire diameter!"},
    };
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    for (const auto& [fault, text] : shown) {
        SeenBox seen;
        answerBox(seen, Qt::Key_Return);
        if (fault)
            boxes.showFault(text.toStdString());
        else
            boxes.showMessage(text.toStdString());
        QVERIFY2(seen.seen, qPrintable(text));
        QCOMPARE(seen.text, text);
        QCOMPARE(int(seen.icon), int(fault ? QMessageBox::Critical : QMessageBox::NoIcon));
        QCOMPARE(seen.buttons, 1);
        QVERIFY2((seen.centre - screenCentre).manhattanLength() <= 1, qPrintable(text));
    }
}

// A message raised while a box of the same kind is open comes in a box of its
// own; the open box keeps its text.
void MessageBoxTest::boxAskedForInsideAnOpenOneIsShownOnItsOwn() {
    MessageBoxNotifier boxes("Dorvane");
    const QString outerText = "Wire diameter must be less or equal spacing!";
    const QString innerText = "The spacing must be equal to or bigger than the wire diameter!";
    SeenBox inner;
    QString outerTextAfterInner;
    QTimer::singleShot(0, [&] {
        auto* outer = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        answerBox(inner, Qt::Key_Return);
        boxes.showMessage(innerText.toStdString());
        if (outer) {
            outerTextAfterInner = outer->text();
            QTest::keyClick(outer, Qt::Key_Return);
        }
    });
    boxes.showMessage(outerText.toStdString());
    QVERIFY(inner.seen);
    QCOMPARE(inner.text, innerText);
    QCOMPARE(outerTextAfterInner, outerText);
}

} // namespace

DORVANE_GUI_TEST_MAIN(MessageBoxTest)
#include "MessageBoxTest.moc"
