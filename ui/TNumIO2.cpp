#include "TNumIO2.h"

#include "AccessibleWidgets.h"
#include "KeyCharacter.h"
#include "LoweredFrame.h"
#include "TextRules.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int blinkMs = 500;

// Far longer than any number a double tells apart, short enough that the
// field still edits and draws within a frame.
constexpr qsizetype maxLength = 4096;

bool fitsPattern(const QString& text) {
    return text.size() <= maxLength && dorvane::isEntryText(text.toStdString());
}

// Only these characters can ever appear in a field's text.
bool onlyNumberCharacters(const QString& text) {
    for (QChar c : text)
        if (!c.isDigit() && c != u'+' && c != u'-' && c != u'.' && c != u',')
            return false;
    return true;
}

} // namespace

TNumIO2::TNumIO2(QWidget* parent) : NumericControl(parent) {
    // Fields are reached only with the mouse; mouseReleaseEvent gives the focus.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setCursor(Qt::IBeamCursor);
}

void TNumIO2::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    caret_ = std::min(caret_, static_cast<int>(text_.size()));
    selStart_ = selEnd_ = 0;
    update();
    announceValueChange(this, text_);
}

double TNumIO2::value() const {
    return dorvane::readValue(text_.toStdString());
}

void TNumIO2::setValue(double value) {
    setText(QString::fromStdString(dorvane::fieldText(value, decimals_)));
}

void TNumIO2::setRange(double low, double high) {
    rangeLow_ = low;
    rangeHigh_ = high;
    update();
}

void TNumIO2::setBoxWidth(int pixels) {
    boxWidth_ = pixels;
    updateGeometry();
    update();
}

void TNumIO2::setCaret(int position) {
    caret_ = std::clamp(position, 0, static_cast<int>(text_.size()));
    restartBlink();
    update();
}

void TNumIO2::setSelection(int start, int length) {
    const int n = static_cast<int>(text_.size());
    selStart_ = std::clamp(start, 0, n);
    selEnd_ = std::clamp(start + length, selStart_, n);
    update();
}

QRect TNumIO2::boxRect() const {
    return QRect(leftSpace(), 0, boxWidth_, height());
}

int TNumIO2::textLeft() const {
    const QFontMetrics fm(font());
    return leftSpace() + (boxWidth_ - fm.horizontalAdvance(text_)) / 2;
}

bool TNumIO2::outOfRange() const {
    const double v = value();
    return v < rangeLow_ || v > rangeHigh_;
}

int TNumIO2::boundaryAt(int x) const {
    const QFontMetrics fm(font());
    const int left = textLeft();
    int best = 0;
    int bestDistance = std::abs(x - left);
    int edge = left;
    for (int i = 1; i <= text_.size(); ++i) {
        edge += fm.horizontalAdvance(text_[i - 1]);
        const int d = std::abs(x - edge);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void TNumIO2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintSides(p);
    const QFontMetrics fm(font());
    const int h = height();

    const QRect box = boxRect();
    const bool warn = outOfRange();
    const QColor boxColor = warn ? QColor(240, 255, 136) : QColor(Qt::white);
    const QColor textColor = warn ? QColor(Qt::red) : QColor(Qt::black);
    p.fillRect(box, boxColor);

    const QRect inner = box.adjusted(2, 2, -2, -2);
    p.save();
    p.setClipRect(inner);
    const int x0 = textLeft();
    const int baseline = (h - fm.height()) / 2 + fm.ascent();
    p.setPen(textColor);
    p.drawText(x0, baseline, text_);
    if (hasSelection() && hasFocus()) {
        const int sx = x0 + fm.horizontalAdvance(text_.left(selStart_));
        const int sw = fm.horizontalAdvance(text_.mid(selStart_, selEnd_ - selStart_));
        const QRect sel(sx, inner.top(), sw, inner.height());
        p.fillRect(sel, textColor);
        p.setPen(boxColor);
        p.drawText(sx, baseline, text_.mid(selStart_, selEnd_ - selStart_));
    }
    if (caretShown()) {
        const int cx = x0 + fm.horizontalAdvance(text_.left(caret_));
        p.fillRect(QRect(cx, inner.top() + 1, 1, inner.height() - 2), textColor);
    }
    p.restore();

    drawLoweredFrame(p, box);
}

void TNumIO2::commitEdit(const QString& newText, int newCaret, int newSelStart, int newSelEnd) {
    if (!fitsPattern(newText)) {
        selStart_ = selEnd_ = 0;
        update();
        return;
    }
    const bool altered = newText != text_;
    text_ = newText;
    caret_ = newCaret;
    selStart_ = newSelStart;
    selEnd_ = newSelEnd;
    restartBlink();
    if (altered) {
        announceValueChange(this, text_);
        emit changed();
    }
    update();
}

void TNumIO2::typeCharacter(QChar c) {
    if (hasSelection()) {
        QString t = text_;
        t.replace(selStart_, selEnd_ - selStart_, c);
        commitEdit(t, selStart_ + 1, 0, 0);
    } else {
        QString t = text_;
        t.insert(caret_, c);
        commitEdit(t, caret_ + 1, 0, 0);
    }
}

// Deletes the selection if there is one, else the characters [from, to).
void TNumIO2::deleteSelectionOr(int from, int to) {
    if (hasSelection()) {
        QString t = text_;
        t.remove(selStart_, selEnd_ - selStart_);
        if (t.isEmpty()) {
            // An emptied field shows its zero, selected so the next key replaces it.
            t = QString::fromStdString(dorvane::fieldText(0, decimals_));
            commitEdit(t, static_cast<int>(t.size()), 0, static_cast<int>(t.size()));
        } else {
            commitEdit(t, selStart_, 0, 0);
        }
        return;
    }
    if (from < 0 || to > text_.size() || from >= to)
        return;
    QString t = text_;
    t.remove(from, to - from);
    commitEdit(t, from, 0, 0);
}

void TNumIO2::copySelection() const {
    if (hasSelection())
        QApplication::clipboard()->setText(text_.mid(selStart_, selEnd_ - selStart_));
}

void TNumIO2::paste() {
    const QString clip = QApplication::clipboard()->text();
    if (clip.isEmpty())
        return;
    if (clip.size() > maxLength || !onlyNumberCharacters(clip)) {
        // refused without building the text it would give
        selStart_ = selEnd_ = 0;
        update();
        return;
    }
    const int n = static_cast<int>(clip.size());
    int s = selStart_, e = selEnd_;
    if (hasSelection() && caret_ <= s) {
        s += n;
        e += n;
    } else if (hasSelection() && caret_ < e) {
        e += n;
    }
    QString t = text_;
    t.insert(caret_, clip);
    commitEdit(t, caret_ + n, s, e);
}

void TNumIO2::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_C:
            copySelection();
            break;
        case Qt::Key_X:
            if (hasSelection()) {
                copySelection();
                deleteSelectionOr(0, 0);
            }
            break;
        case Qt::Key_V:
            paste();
            break;
        default:
            break;
        }
        return;
    }
    if (mods & Qt::AltModifier) {
        NumericControl::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        deleteSelectionOr(caret_ - 1, caret_);
        return;
    case Qt::Key_Delete:
        deleteSelectionOr(caret_, caret_ + 1);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        setCaret(caret_ - 1);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        setCaret(caret_ + 1);
        return;
    case Qt::Key_Home:
        setCaret(0);
        return;
    case Qt::Key_End:
        setCaret(static_cast<int>(text_.size()));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return;
    default:
        break;
    }
    static const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    const QChar c = keyCharacter(*event, x11);
    if (c.isNull()) {
        NumericControl::keyPressEvent(event);
        return;
    }
    typeCharacter(c);
}

bool TNumIO2::event(QEvent* event) {
    // Tab changes nothing here: keep it from moving the focus.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    return NumericControl::event(event);
}

void TNumIO2::mousePressEvent(QMouseEvent* event) {
    caret_ = boundaryAt(event->position().toPoint().x());
    selStart_ = selEnd_ = 0;
    dragAnchor_ = event->button() == Qt::LeftButton ? caret_ : -1;
    restartBlink();
    update();
}

void TNumIO2::mouseMoveEvent(QMouseEvent* event) {
    if (dragAnchor_ < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    caret_ = boundaryAt(event->position().toPoint().x());
    selStart_ = std::min(dragAnchor_, caret_);
    selEnd_ = std::max(dragAnchor_, caret_);
    update();
}

void TNumIO2::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    dragAnchor_ = -1;
    if (rect().contains(event->position().toPoint()) && !hasFocus())
        setFocus(Qt::MouseFocusReason);
}

void TNumIO2::focusInEvent(QFocusEvent*) {
    restartBlink();
    update();
}

void TNumIO2::focusOutEvent(QFocusEvent*) {
    blink_.stop();
    caretOn_ = false;
    update();
    // Only a move to another control of this window is an exit; a message box
    // or another window taking the focus is not.
    const QWidget* next = QApplication::focusWidget();
    if (next && next != this && next->window() == window())
        emit exited();
}

void TNumIO2::timerEvent(QTimerEvent* event) {
    if (event->timerId() != blink_.timerId()) {
        NumericControl::timerEvent(event);
        return;
    }
    caretOn_ = !caretOn_;
    update(boxRect());
}

void TNumIO2::restartBlink() {
    if (!hasFocus())
        return;
    caretOn_ = true;
    blink_.start(blinkMs, this);
}
