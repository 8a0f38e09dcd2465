/*
 * Sends two events per change: a text update replacing the whole old text from position 0, then a
 * value change carrying the new text.
 */
#include "ui/AnnounceTextChange.h"

#include <QAccessible>
#include <QWidget>

void announceTextChange(QWidget* widget, const QString& oldText, const QString& newText) {
    if (!widget->isVisible() || !QAccessible::isActive())
        return;
    QAccessibleTextUpdateEvent text(widget, 0, oldText, newText);
    QAccessible::updateAccessibility(&text);
    QAccessibleValueChangeEvent value(widget, newText);
    QAccessible::updateAccessibility(&value);
}
