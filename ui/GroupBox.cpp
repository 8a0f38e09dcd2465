#include "GroupBox.h"

#include <QPainter>

GroupBox::GroupBox(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {}

void GroupBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics fm(font());
    const int top = fm.height() / 2;
    const QRect frame(0, top, width() - 2, height() - top - 2);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(frame);
    p.setPen(Qt::white);
    p.drawRect(frame.translated(1, 1));
    const QString& caption = title_;
    if (caption.isEmpty())
        return;
    const QRect text(8, 0, fm.horizontalAdvance(caption), fm.height());
    p.fillRect(text, palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption);
}
