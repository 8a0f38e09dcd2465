// The sunken box outline both numeric widgets share.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

// A gray outline, a black line inside its top and left edges, and a white
// line along its bottom and right edges.
inline void drawLoweredFrame(QPainter& p, const QRect& box) {
    const int l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
    p.setPen(QColor(128, 128, 128));
    p.drawRect(l, t, r - l, b - t);
    p.setPen(Qt::black);
    p.drawLine(l + 1, t + 1, r - 1, t + 1);
    p.drawLine(l + 1, t + 1, l + 1, b - 1);
    p.setPen(Qt::white);
    p.drawLine(l + 1, b - 1, r - 1, b - 1);
    p.drawLine(r - 1, t + 1, r - 1, b - 1);
}
