#include "TNumLab.h"

#include "AccessibleWidgets.h"
#include "LoweredFrame.h"
#include "TextRules.h"

#include <QEvent>
#include <QPainter>

TNumLab::TNumLab(QWidget* parent) : NumericControl(parent) {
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

void TNumLab::setLabelWidth(int pixels) {
    labelWidth_ = pixels;
    refreshText();
}

QString TNumLab::shownText() const {
    return shown_;
}

QRect TNumLab::boxRect() const {
    return QRect(leftSpace(), 0, labelWidth_ + 2, height());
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
    NumericControl::changeEvent(event);
}

void TNumLab::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintSides(p);
    const QRect box = boxRect();
    p.drawText(box, Qt::AlignCenter, shown_);

    drawLoweredFrame(p, box);
}
