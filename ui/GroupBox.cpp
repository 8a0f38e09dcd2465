#include "ui/GroupBox.h"

#include <QPainter>

GroupBox::GroupBox(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {}

void GroupBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics fm(font());
    const int top = fm.height() / 2;
    // Etched: a gray rectangle with a white one a pixel below and right,
    // drawn as filled one-pixel lines so they stay whole at any pixel ratio.
    auto outline = [&p](const QRect& r, const QColor& c) {
        p.fillRect(r.left(), r.top(), r.width(), 1, c);
        p.fillRect(r.left(), r.bottom(), r.width(), 1, c);
        p.fillRect(r.left(), r.top(), 1, r.height(), c);
        p.fillRect(r.right(), r.top(), 1, r.height(), c);
    };
    const QRect frame(0, top, width() - 1, height() - top - 1);
    outline(frame.translated(1, 1), Qt::white);
    outline(frame, QColor(128, 128, 128));
    const QString& caption = title_;
    if (caption.isEmpty())
        return;
    const QRect text(8, 0, fm.horizontalAdvance(caption), fm.height());
    p.fillRect(text, palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption);
}
