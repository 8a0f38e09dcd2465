// The numeric input field under arbitrary keys, clicks, drags and pastes: its
// text always fits the pattern, caret and selection stay inside the text, and
// each key that altered the text raised exactly one change signal.
#include "model/numbers/TextRules.h"
#include "ui/TNumIO2.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QTest>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// These objects are created once in LLVMFuzzerInitialize and live for the whole run; `changes`
// counts every changed signal, and each operation compares it with a snapshot.
QApplication* app = nullptr;
QWidget* window = nullptr;
TNumIO2* field = nullptr;
int changes = 0;

// There are 24 keys, chosen by the byte modulo 24; bit 0x80 of the same byte adds the keypad
// modifier.
const Qt::Key keys[] = {
    Qt::Key_0,      Qt::Key_1,      Qt::Key_5,      Qt::Key_9,   Qt::Key_Plus,  Qt::Key_Minus,
    Qt::Key_Comma,  Qt::Key_Period, Qt::Key_E,      Qt::Key_A,   Qt::Key_Space, Qt::Key_Backspace,
    Qt::Key_Delete, Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up,  Qt::Key_Down,  Qt::Key_Home,
    Qt::Key_End,    Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Slash, Qt::Key_F1,
};

// Sent directly rather than through QTest, whose mouse helpers advance an
// int timestamp by 500 ms per event and overflow in a long run.
void mouse(QEvent::Type type, int x, Qt::MouseButtons buttons) {
    // y stays at 10, inside the field's height of 21; callers keep x within its width of 140.
    const QPointF at(x, 10);
    QMouseEvent event(type, at, field->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(field, &event);
}

// The text must pass isEntryText, the caret must lie in [0, n], and the selection must start and
// end within the text.
void check() {
    const QString t = field->text();
    const int n = static_cast<int>(t.size());
    if (!dorvane::isEntryText(t.toStdString()))
        std::abort();
    if (field->caretPosition() < 0 || field->caretPosition() > n)
        std::abort();
    if (field->selectionStart() < 0 || field->selectionLength() < 0 ||
        field->selectionStart() + field->selectionLength() > n)
        std::abort();
}

} // namespace

// The offscreen platform is set before QApplication exists, so no display is needed.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = new QApplication(*argc, *argv);
    window = new QWidget;
    field = new TNumIO2(window);
    // Three decimals match the "7.100" that each input starts from.
    field->setDecimals(3);
    field->setLeftSpace(60);
    field->setGeometry(0, 0, 140, 21);
    window->resize(160, 30);
    window->show();
    QObject::connect(field, &TNumIO2::changed, [] { ++changes; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Resetting the text makes each input independent of the previous one; this happens before any
    // snapshot of `changes`, so a signal raised here is never counted.
    field->setText("7.100");
    field->setFocus();
    size_t i = 0;
    // Once the data runs out, next() returns 0, so an operation cut short by the end of the input
    // still runs with zeros.
    auto next = [&]() -> int { return i < size ? data[i++] : 0; };
    while (i < size) {
        const int op = next();
        const QString before = field->text();
        const int changesBefore = changes;
        bool isKey = false;
        // Cases 0 and 1 type a key (twice as likely as the others), 2 sends a Ctrl shortcut, 3
        // sets the clipboard, 4 clicks and 5 drags.
        switch (op % 6) {
        case 0:
        case 1: {
            const int k = next();
            QTest::keyClick(field, keys[k % std::size(keys)],
                            (k & 0x80) ? Qt::KeypadModifier : Qt::NoModifier);
            isKey = true;
            break;
        }
        case 2: {
            const int k = next() % 4;
            const Qt::Key ctrl[] = {Qt::Key_C, Qt::Key_X, Qt::Key_V, Qt::Key_A};
            QTest::keyClick(field, ctrl[k], Qt::ControlModifier);
            isKey = true;
            break;
        }
        case 3: {
            // The clipboard text holds up to 15 characters, each built from one byte, so control
            // characters are possible; only a later Ctrl+V can bring it in.
            const int len = next() % 16;
            QString clip;
            for (int j = 0; j < len; ++j)
                clip += QChar(next());
            QApplication::clipboard()->setText(clip);
            break;
        }
        case 4: {
            const int x = next() % 140;
            mouse(QEvent::MouseButtonPress, x, Qt::LeftButton);
            mouse(QEvent::MouseButtonRelease, x, Qt::NoButton);
            break;
        }
        default: {
            const int x1 = next() % 140, x2 = next() % 140;
            mouse(QEvent::MouseButtonPress, x1, Qt::LeftButton);
            mouse(QEvent::MouseMove, x2, Qt::LeftButton);
            mouse(QEvent::MouseButtonRelease, x2, Qt::NoButton);
            break;
        }
        }
        const int raised = changes - changesBefore;
        // Exactly one signal is required when a key changed the text, and none otherwise;
        // clipboard setting and mouse operations must raise none.
        if (raised != (isKey && field->text() != before ? 1 : 0))
            std::abort();
        check();
    }
    return 0;
}
