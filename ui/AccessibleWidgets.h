// What assistive technology is told about the numeric fields, the result
// labels and the group boxes: name, role, text and value. Given through an
// accessibility factory, so nothing is sent before anyone asks.
#pragma once

// Installs the factory once; harmless to call again.
void installAccessibleWidgets();
