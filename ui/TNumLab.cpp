#include "TNumLab.h"

#include "AccessibleWidgets.h"
#include "LoweredFrame.h"
#include "TextRules.h"

#include <QEvent>
#include <QPainter>

TNumLab::TNumLab(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    refreshText();
}

void TNumLab::setValue(double value) {
    if (value == value_)
        return;
    value_ = value;
    refreshText();
}

void TNumLab::setDecimals(int decimals) {
    decimals_ = decimals;
    refreshText();
}

void TNumLab::setLeftText(const QString& text) {
    leftText_ = text;
    update();
}

void TNumLab::setRightText(const QString& text) {
    rightText_ = text;
    update();
}

void TNumLab::setLeftSpace(int pixels) {
    leftSpace_ = pixels;
    update();
}

void TNumLab::setLabelWidth(int pixels) {
    labelWidth_ = pixels;
    refreshText();
}

QString TNumLab::shownText() const {
    return shown_;
}

QRect TNumLab::boxRect() const {
    return QRect(leftSpace_, 0, labelWidth_ + 2, height());
}

QSize TNumLab::sizeHint() const {
    const QFontMetrics fm(font());
    return QSize(leftSpace_ + labelWidth_ + 7 + fm.horizontalAdvance(rightText_) + 2,
                 fm.height() + 7);
}

// Measured once per value change, not per paint.
void TNumLab::refreshText() {
    const QString text = QString::fromStdString(dorvane::labelText(value_, decimals_));
    const QString shown =
        QFontMetrics(font()).horizontalAdvance(text) > labelWidth_ - 6 ? overflowText : text;
    if (shown == shown_)
        return;
    shown_ = shown;
    update(boxRect());
    announceValueChange(this, shown_);
}

void TNumLab::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        refreshText();
    QWidget::changeEvent(event);
}

void TNumLab::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Window));
    const int h = height();
    p.setPen(Qt::black);
    if (!leftText_.isEmpty())
        p.drawText(QRect(0, 0, leftSpace_ - 5, h), Qt::AlignRight | Qt::AlignVCenter, leftText_);
    if (!rightText_.isEmpty()) {
        const int x = leftSpace_ + labelWidth_ + 7;
        p.drawText(QRect(x, 0, width() - x, h), Qt::AlignLeft | Qt::AlignVCenter, rightText_);
    }
    const QRect box = boxRect();
    p.drawText(box, Qt::AlignCenter, shown_);

    drawLoweredFrame(p, box);
}
