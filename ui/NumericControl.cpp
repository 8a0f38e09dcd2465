/*
 * The setters repaint the control, and setLeftSpace also calls updateGeometry because the box
 * position feeds sizeHint.
 */
#include "ui/NumericControl.h"

#include <QPainter>

void NumericControl::setLeftText(const QString& text) {
    leftText_ = text;
    update();
}

void NumericControl::setRightText(const QString& text) {
    rightText_ = text;
    update();
}

void NumericControl::setLeftSpace(int pixels) {
    leftSpace_ = pixels;
    updateGeometry();
    update();
}

QSize NumericControl::sizeHint() const {
    const QFontMetrics fm(font());
    // The width reaches 2 pixels past the right text's end. A box ending at x = 119 with a
    // 20-pixel right text gives 120 + 5 + 20 + 2 = 147; the height is the font height plus 8.
    return QSize(boxRect().right() + 1 + 5 + fm.horizontalAdvance(rightText_) + 2, fm.height() + 8);
}

void NumericControl::paintSides(QPainter& p) const {
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(Qt::black);
    const int h = height();
    if (!leftText_.isEmpty())
        p.drawText(QRect(0, 0, leftSpace_ - 5, h), Qt::AlignRight | Qt::AlignVCenter, leftText_);
    if (!rightText_.isEmpty()) {
        const int x = boxRect().right() + 1 + 5;
        p.drawText(QRect(x, 0, width() - x, h), Qt::AlignLeft | Qt::AlignVCenter, rightText_);
    }
}
