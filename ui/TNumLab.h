// The numeric result label: a left text, a number box with a lowered frame,
// and a right text. It holds a double and redraws only when that changes.
#pragma once

#include "ui/NumericControl.h"

#include <QString>

class TNumLab : public NumericControl {
    Q_OBJECT

public:
    explicit TNumLab(QWidget* parent = nullptr);

    double value() const { return value_; }
    void setValue(double value);
    int decimals() const { return decimals_; }
    void setDecimals(int decimals);

    void setLabelWidth(int pixels);
    int labelWidth() const { return labelWidth_; }

    // The value's text, or "*********" when it is wider than the box allows.
    QString shownText() const;
    QRect boxRect() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshText();
    void remeasure();

    double value_ = 0;
    int decimals_ = 0;
    QString text_;
    mutable QString shown_;
    mutable bool shownValid_ = false;
    int labelWidth_ = 45;
};
