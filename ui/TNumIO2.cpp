/*
 * A numeric field whose text lives in a FieldEditor (editor_) and is mirrored in shown_ for
 * painting. Keys, clipboard and mouse all act through the editor. edited() then copies the
 * editor's text into shown_, announces it and emits changed; setText announces but never emits
 * changed. Leaving for another control in the same window emits exited, and a timer blinks the
 * caret while the field has focus.
 */
#include "ui/TNumIO2.h"

#include "model/numbers/TextRules.h"
#include "model/sheet/WindowLayout.h"
#include "ui/AnnounceTextChange.h"
#include "ui/KeyCharacter.h"
#include "ui/LoweredFrame.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace {

constexpr int blinkMs = 500;

} // namespace

TNumIO2::TNumIO2(QWidget* parent) : NumericControl(parent) {
    // Fields are reached only with the mouse; mouseReleaseEvent gives the focus.
    setFocusPolicy(Qt::NoFocus);
    // Input methods are off, so each key arrives as a key event for keyCharacter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setCursor(Qt::IBeamCursor);
}

void TNumIO2::setText(const QString& text) {
    // A text the editor refuses leaves the editor, shown_ and the screen unchanged, and announces
    // nothing.
    if (!editor_.setText(text.toStdString()))
        return;
    const QString old = std::exchange(shown_, text);
    update();
    announceTextChange(this, old, shown_);
}

double TNumIO2::value() const {
    return dorvane::readValue(editor_.text());
}

void TNumIO2::setValue(double value) {
    // The value is formatted with the editor's decimals and then set like any text, so a refused
    // text changes nothing.
    setText(QString::fromStdString(dorvane::fieldText(value, editor_.decimals())));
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
    editor_.setCaret(position);
    restartBlink();
    update();
}

void TNumIO2::setSelection(int start, int length) {
    editor_.setSelection(start, start + length);
    update();
}

QRect TNumIO2::boxRect() const {
    return QRect(leftSpace(), 0, boxWidth_, height());
}

int TNumIO2::textLeft() const {
    const QFontMetrics fm(font());
    // The text is centred in the box, the same centring the accessible character rectangles use.
    return leftSpace() + (boxWidth_ - fm.horizontalAdvance(shown_)) / 2;
}

bool TNumIO2::outOfRange() const {
    const double v = value();
    return v < rangeLow_ || v > rangeHigh_;
}

// Returns the character boundary nearest x. Text "12" at left 10 with 7-pixel digits has edges 10,
// 17 and 24; x = 20 is 10, 3 and 4 away, so the result is 1. Ties keep the earlier boundary, since
// only a strictly smaller distance wins.
int TNumIO2::boundaryAt(int x) const {
    const QFontMetrics fm(font());
    const int left = textLeft();
    int best = 0;
    int bestDistance = std::abs(x - left);
    int edge = left;
    for (int i = 1; i <= shown_.size(); ++i) {
        edge += fm.horizontalAdvance(shown_[i - 1]);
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
    constexpr dorvane::Rgb warnColour = dorvane::warningBoxColour;
    const QColor boxColor =
        warn ? QColor(warnColour.red, warnColour.green, warnColour.blue) : QColor(Qt::white);
    const QColor textColor = warn ? QColor(Qt::red) : QColor(Qt::black);
    p.fillRect(box, boxColor);

    // Text, selection and caret are clipped 2 pixels inside the box so they never paint over the
    // lowered frame, which is drawn last.
    const QRect inner = box.adjusted(2, 2, -2, -2);
    p.save();
    p.setClipRect(inner);
    const int x0 = textLeft();
    const int baseline = (h - fm.height()) / 2 + fm.ascent();
    p.setPen(textColor);
    p.drawText(x0, baseline, shown_);
    // The selection shows only while focused, drawn inverted: a block in the text colour with the
    // selected characters redrawn in the box colour.
    if (hasSelection() && hasFocus()) {
        const QString selected = shown_.mid(selectionStart(), selectionLength());
        const int sx = x0 + fm.horizontalAdvance(shown_.left(selectionStart()));
        const QRect sel(sx, inner.top(), fm.horizontalAdvance(selected), inner.height());
        p.fillRect(sel, textColor);
        p.setPen(boxColor);
        p.drawText(sx, baseline, selected);
    }
    if (caretShown()) {
        // The caret is one pixel wide, at the boundary after caretPosition characters, inset a
        // pixel from the clip's top and bottom.
        const int cx = x0 + fm.horizontalAdvance(shown_.left(caretPosition()));
        p.fillRect(QRect(cx, inner.top() + 1, 1, inner.height() - 2), textColor);
    }
    p.restore();

    drawLoweredFrame(p, box);
}

void TNumIO2::edited(bool altered) {
    if (altered) {
        // Only an edit that changed the text updates shown_, restarts the blink, announces and
        // emits changed; a refused key still repaints.
        const QString old = std::exchange(shown_, QString::fromStdString(editor_.text()));
        restartBlink();
        announceTextChange(this, old, shown_);
        emit changed();
    }
    update();
}

void TNumIO2::copySelection() const {
    if (hasSelection())
        QApplication::clipboard()->setText(QString::fromStdString(editor_.selectedText()));
}

void TNumIO2::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_C:
            copySelection();
            break;
        case Qt::Key_X:
            copySelection();
            edited(editor_.cut());
            break;
        // Taking one character past maxLength keeps an overlong clipboard overlong, so the editor
        // still sees it as too long.
        case Qt::Key_V:
            // Past the field's length it is refused anyway: convert no more
            // than shows that, whatever the clipboard holds.
            edited(editor_.paste(QApplication::clipboard()
                                     ->text()
                                     .left(qsizetype(dorvane::FieldEditor::maxLength) + 1)
                                     .toStdString()));
            break;
        default:
            break;
        }
        // Every Ctrl combination stops here, handled or not.
        return;
    }
    if (mods & Qt::AltModifier) {
        NumericControl::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        edited(editor_.backspace());
        return;
    case Qt::Key_Delete:
        edited(editor_.deleteForward());
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Up and Down move the caret like Left and Right.
        setCaret(caretPosition() - 1);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        setCaret(caretPosition() + 1);
        return;
    case Qt::Key_Home:
        setCaret(0);
        return;
    case Qt::Key_End:
        setCaret(static_cast<int>(shown_.size()));
        return;
    // These keys are swallowed here rather than passed on to the parent.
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
    // Physical key codes are used only on the xcb platform, where nativeScanCode gives X11 key
    // codes; the platform check runs once.
    static const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    const QChar c = keyCharacter(*event, x11);
    if (c.isNull()) {
        // A key that types nothing goes to the base class, which ignores it so the parent can see
        // it.
        NumericControl::keyPressEvent(event);
        return;
    }
    edited(editor_.type(QString(c).toStdString()));
}

bool TNumIO2::event(QEvent* event) {
    // Tab changes nothing here: keep it from moving the focus.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            // QWidget::event would turn Tab into a focus move before keyPressEvent runs, so the
            // key is delivered directly and marked handled.
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    return NumericControl::event(event);
}

void TNumIO2::mousePressEvent(QMouseEvent* event) {
    editor_.press(boundaryAt(event->position().toPoint().x()));
    // Only a left press anchors a drag; other buttons press but start no drag.
    dragAnchor_ = event->button() == Qt::LeftButton ? editor_.caret() : -1;
    restartBlink();
    update();
}

void TNumIO2::mouseMoveEvent(QMouseEvent* event) {
    if (dragAnchor_ < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    editor_.dragTo(dragAnchor_, boundaryAt(event->position().toPoint().x()));
    update();
}

void TNumIO2::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    dragAnchor_ = -1;
    // Focus is taken only when the release lands inside the field, so dragging out and releasing
    // there does not focus it.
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
    // Without focus no caret blinks. With focus the caret shows at once and the timer restarts, so
    // it stays visible while keys and clicks keep coming.
    if (!hasFocus())
        return;
    caretOn_ = true;
    blink_.start(blinkMs, this);
}
