// The window's field handlers, without the window: each keeps a millimetre
// field and its inch partner in step, checks wire against pitch on exit, and
// runs the calculation the field drives. Partner writes round to the receiving
// field's decimals and start no further handler. A fault ends the handler by
// throwing FloatingPointFault.
#pragma once

#include "model/sheet/SheetEntries.h"

#include <optional>

namespace dorvane {

class DesignSheet;
class Notifier;

inline constexpr const char* wireExitMessage =
    "The wire diameter must be equal to or smaller than the wire spacing!";
inline constexpr const char* spacingExitMessage =
    "The spacing must be equal to or bigger than the wire diameter!";

class FieldCoupling {
public:
    FieldCoupling(DesignSheet& sheet, Notifier& notifier) : sheet_(sheet), notifier_(notifier) {}

    void nioFaktorChange();
    void nioCylDiaChange();
    void nioCylDiaInChange();
    void nioFreqChange();
    void nWireDiaChange();
    void nWireDiaExit();
    void nSpacingChange();
    void nSpacingExit();
    void nioTuneCoilDiaChange();
    void nioTuneCoilDiaInChange();
    void nioWireDiaInChange();
    void nioWireDiaInExit();
    void nioSpacingInChange();
    void nioSpacingInExit();
    void nioPhasingCoilDiaChange();
    void nioPhasingCoilDiaInChange();
    void nioSourceCoilCChange();
    void nioSourceCoilDiaChange();
    void nioSourceCoilDiaInChange();
    void nioMeasBWChange();

    // The handler of a field's change event, and of its exit event where it
    // has one (the wire and pitch fields); others ignore an exit. Each is one
    // row of a table: the partners a change writes and what it runs then, or
    // the wire and pitch an exit compares.
    void changed(Field field);
    void exited(Field field);

    // The inch field a millimetre field and its partner keep in step with
    // each other, read from the same table; none for any other field.
    static std::optional<Field> inchPartner(Field millimetres);

private:
    DesignSheet& sheet_;
    Notifier& notifier_;
};

} // namespace dorvane
