#include "ui/KeyCharacter.h"

#include <QKeyEvent>

// X11 key codes of the US layout's physical keys (evdev code + 8): 10-19 the
// main-row 1-9 and 0, 20 minus, 21 equals/plus, 59 comma, 60 period; 79-91
// the keypad: 7 8 9 -, 4 5 6 +, 1 2 3, 0 and the decimal key.
QChar physicalCharacter(quint32 scanCode) {
    if (scanCode >= 10 && scanCode <= 18)
        return QChar('1' + static_cast<int>(scanCode - 10));
    switch (scanCode) {
    case 19:
        return QChar('0');
    case 20:
        return QChar('-');
    case 21:
        return QChar('+');
    case 59:
        return QChar(',');
    case 60:
        return QChar('.');
    case 79:
        return QChar('7');
    case 80:
        return QChar('8');
    case 81:
        return QChar('9');
    case 82:
        return QChar('-');
    case 83:
        return QChar('4');
    case 84:
        return QChar('5');
    case 85:
        return QChar('6');
    case 86:
        return QChar('+');
    case 87:
        return QChar('1');
    case 88:
        return QChar('2');
    case 89:
        return QChar('3');
    case 90:
        return QChar('0');
    case 91:
        return QChar(',');
    default:
        return {};
    }
}

namespace {

// The keypad's digit and decimal keys (X11 key codes 79-81, 83-85, 87-91) type
// only with NumLock on; off, they are Home, PgUp, Begin, Ins and the like.
bool isKeypadDigitOrDecimal(quint32 scanCode) {
    return scanCode >= 79 && scanCode <= 91 && scanCode != 82 && scanCode != 86;
}

bool typesNumber(int key) {
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Period || key == Qt::Key_Comma;
}

} // namespace

QChar keyCharacter(const QKeyEvent& event, bool physicalKeys) {
    const quint32 scanCode = event.nativeScanCode();
    if (physicalKeys && isKeypadDigitOrDecimal(scanCode) && !typesNumber(event.key()))
        return {};
    if (physicalKeys && scanCode != 0) {
        const QChar c = physicalCharacter(scanCode);
        if (!c.isNull())
            return c;
    }
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QChar('0' + (key - Qt::Key_0));
    switch (key) {
    case Qt::Key_Plus:
        return QChar('+');
    case Qt::Key_Minus:
        return QChar('-');
    case Qt::Key_Comma:
        return QChar(',');
    case Qt::Key_Period:
        return (event.modifiers() & Qt::KeypadModifier) ? QChar(',') : QChar('.');
    default:
        break;
    }
    const QString typed = event.text();
    if (typed.size() == 1 && typed[0].isPrint() && !typed[0].isSpace())
        return typed[0];
    return {};
}
