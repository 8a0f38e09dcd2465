#include "ui/TNumLab.h"

#include "model/numbers/TextRules.h"
#include "model/sheet/WindowLayout.h"
#include "ui/AnnounceTextChange.h"
#include "ui/LoweredFrame.h"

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
    remeasure();
}

// Whether the text fits is measured only when it is shown or asked for: the
// first measurement loads the font database, which the window must not wait
// for before it is on screen.
QString TNumLab::shownText() const {
    if (!shownValid_) {
        const bool fits =
            QFontMetrics(font()).horizontalAdvance(text_) <= labelWidth_ - dorvane::labelTextInset;
        shown_ = fits ? text_ : QString::fromLatin1(dorvane::overflowText);
        shownValid_ = true;
    }
    return shown_;
}

QRect TNumLab::boxRect() const {
    return QRect(leftSpace(), 0, labelWidth_ + 2, height());
}

void TNumLab::remeasure() {
    shownValid_ = false;
    update(boxRect());
}

// Made once per value change, not per paint.
void TNumLab::refreshText() {
    QString text = QString::fromStdString(dorvane::labelText(value_, decimals_));
    if (text == text_)
        return;
    const QString old = isVisible() ? shownText() : QString();
    text_ = std::move(text);
    remeasure();
    if (isVisible())
        announceTextChange(this, old, shownText());
}

void TNumLab::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        remeasure();
    NumericControl::changeEvent(event);
}

void TNumLab::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintSides(p);
    const QRect box = boxRect();
    p.drawText(box, Qt::AlignCenter, shownText());

    drawLoweredFrame(p, box);
}
