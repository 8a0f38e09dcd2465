// Which character a key types into a numeric field.
#pragma once

#include <QChar>

class QKeyEvent;

// The character an X11 key code types when it is one of the number keys (the
// main-row digits, '-', '=+', ',', '.', and the keypad's), else null. Taken by
// physical key, so a layout whose digits need Shift still types digits.
QChar physicalCharacter(quint32 scanCode);

// The character `key` types, null for keys that type nothing. With
// `physicalKeys` the key's X11 key code decides where it names a number key.
QChar keyCharacter(const QKeyEvent& event, bool physicalKeys);
