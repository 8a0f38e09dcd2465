// The sunken box outline both numeric widgets share.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

// A gray outline, a black line inside its top and left edges, and a white
// line along its bottom and right edges. Drawn as one-pixel rectangles, so
// each line covers whole device pixels at any device pixel ratio.
inline void drawLoweredFrame(QPainter& p, const QRect& box) {
    const int l = box.left(), t = box.top(), w = box.width(), h = box.height();
    const QColor gray(128, 128, 128);
    p.fillRect(l, t, w, 1, gray);
    p.fillRect(l, t + h - 1, w, 1, gray);
    p.fillRect(l, t, 1, h, gray);
    p.fillRect(l + w - 1, t, 1, h, gray);
    p.fillRect(l + 1, t + 1, w - 2, 1, Qt::black);
    p.fillRect(l + 1, t + 1, 1, h - 2, Qt::black);
    p.fillRect(l + 1, t + h - 2, w - 2, 1, Qt::white);
    p.fillRect(l + w - 2, t + 1, 1, h - 2, Qt::white);
}
