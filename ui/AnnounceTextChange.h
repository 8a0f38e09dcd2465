// Tells assistive technology that a control's text changed; the numeric
// controls call it, and the accessible interfaces answer what it announces.
#pragma once

class QString;
class QWidget;

// Sends the text and value change for `widget` once the window is on screen
// and someone listens (before that nobody can be).
void announceTextChange(QWidget* widget, const QString& oldText, const QString& newText);
