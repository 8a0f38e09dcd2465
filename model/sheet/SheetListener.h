// Told when the design sheet changes under code, so a view can redraw the
// entry at once. Typing into a field is not reported: the view did it.
#pragma once

#include "model/sheet/SheetEntries.h"

namespace dorvane {

class SheetListener {
public:
    virtual ~SheetListener() = default;
    virtual void fieldWritten(Field field) = 0;
    virtual void labelChanged(Label label) = 0;
    // Every store into a label, changed or not: how far a pass got before a fault.
    virtual void labelStored(Label) {}
};

} // namespace dorvane
