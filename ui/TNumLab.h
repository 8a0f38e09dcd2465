// The numeric result label: a left text, a number box with a lowered frame,
// and a right text. It holds a double and redraws only when that changes.
#pragma once

#include <QString>
#include <QWidget>

class TNumLab : public QWidget {
    Q_OBJECT

public:
    explicit TNumLab(QWidget* parent = nullptr);

    double value() const { return value_; }
    void setValue(double value);
    int decimals() const { return decimals_; }
    void setDecimals(int decimals);

    void setLeftText(const QString& text);
    void setRightText(const QString& text);
    QString leftText() const { return leftText_; }
    QString rightText() const { return rightText_; }
    void setLeftSpace(int pixels);
    int leftSpace() const { return leftSpace_; }
    void setLabelWidth(int pixels);
    int labelWidth() const { return labelWidth_; }

    // The value's text, or "*********" when it is wider than the box allows.
    QString shownText() const;
    QRect boxRect() const;

    QSize sizeHint() const override;

    static inline const QString overflowText = QStringLiteral("*********");

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshText();

    double value_ = 0;
    int decimals_ = 0;
    QString shown_;
    QString leftText_, rightText_;
    int leftSpace_ = 0;
    int labelWidth_ = 45;
};
