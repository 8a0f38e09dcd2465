// What the numeric field and the numeric label share: a number box at a left
// space, a text ending 5 pixels left of it and a text starting 5 pixels after it.
#pragma once

#include <QString>
#include <QWidget>

class QPainter;

class NumericControl : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    void setLeftText(const QString& text);
    void setRightText(const QString& text);
    QString leftText() const { return leftText_; }
    QString rightText() const { return rightText_; }
    void setLeftSpace(int pixels);
    int leftSpace() const { return leftSpace_; }

    // The number box, in widget coordinates.
    virtual QRect boxRect() const = 0;
    QSize sizeHint() const override;

protected:
    // The background and both side texts, centred vertically.
    void paintSides(QPainter& p) const;

private:
    QString leftText_, rightText_;
    int leftSpace_ = 0;
};
