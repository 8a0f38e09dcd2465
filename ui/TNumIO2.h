// The numeric input field: a left text, a 47-pixel number box with a lowered
// frame, and a right text. Its text is its only state; it accepts only keys
// that keep the text a plain signed decimal number.
#pragma once

#include "model/editing/FieldEditor.h"
#include "model/numbers/TextRules.h"
#include "ui/NumericControl.h"

#include <QBasicTimer>
#include <QString>

class TNumIO2 : public NumericControl {
    Q_OBJECT

public:
    explicit TNumIO2(QWidget* parent = nullptr);

    QString text() const { return shown_; }
    // A write from code: no change signal, selection cleared, caret kept in range.
    void setText(const QString& text);

    int decimals() const { return editor_.decimals(); }
    void setDecimals(int decimals) { editor_.setDecimals(decimals); }
    // Reads the current text by the sheet's rules; never cached.
    double value() const;
    // Writes the value with the field's decimals, raising no change signal.
    void setValue(double value);

    void setRange(double low, double high);
    // The number box's width; 47 at the design's font size.
    void setBoxWidth(int pixels);
    int boxWidth() const { return boxWidth_; }

    int caretPosition() const { return editor_.caret(); }
    int selectionStart() const { return editor_.selectionStart(); }
    int selectionLength() const { return editor_.selectionEnd() - editor_.selectionStart(); }
    void setCaret(int position);
    void setSelection(int start, int length);

    // Whether the caret is drawn now; it blinks 500 ms on, 500 ms off.
    bool caretShown() const { return caretOn_ && hasFocus(); }
    QRect boxRect() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // Once for every key that altered the text and passed the check.
    void changed();
    // The focus moved from this field to another control of the same window.
    void exited();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool hasSelection() const { return editor_.hasSelection(); }
    // After an edit through the editor: redraws, and announces a change.
    void edited(bool altered);
    void copySelection() const;
    int boundaryAt(int x) const;
    int textLeft() const;
    bool outOfRange() const;
    void restartBlink();

    dorvane::FieldEditor editor_;
    QString shown_; // the editor's text as drawn
    int boxWidth_ = 47;
    double rangeLow_ = -dorvane::readLimit;
    double rangeHigh_ = dorvane::readLimit;
    int dragAnchor_ = -1;
    bool caretOn_ = false;
    QBasicTimer blink_;
};
