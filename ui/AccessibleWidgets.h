// What assistive technology is told about the numeric fields, the result
// labels and the group boxes: name, role, text and value. Given through an
// accessibility factory, so nothing is sent before anyone asks.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

// Installs the factory once; harmless to call again.
void installAccessibleWidgets();

// Tells assistive technology that `widget`'s text (and so its value) changed,
// once the window is on screen (before that nobody can be listening).
void announceTextChange(QWidget* widget, const QString& oldText, const QString& newText);
