// The window's field handlers, without the window: each keeps a millimetre
// field and its inch partner in step, checks wire against pitch on exit, and
// runs the calculation the field drives. Partner writes round to the receiving
// field's decimals and start no further handler. A fault ends the handler by
// throwing FloatingPointFault.
#pragma once

#include "model/sheet/SheetEntries.h"
#include "model/texts/Marks.h"

#include <cstddef>
#include <iterator>
#include <optional>

namespace dorvane {

class DesignSheet;
class Notifier;

inline constexpr const char* wireExitMessage =
    // TRANSLATORS: the window's message, also in the page's status line, on leaving the wire
    // diameter field when the wire is thicker than the winding pitch ("spacing" is the pitch,
    // centre to centre). One sentence; the window's English says "wire spacing".
    N_("The wire diameter must be equal to or smaller than the wire spacing!");
inline constexpr const char* spacingExitMessage =
    // TRANSLATORS: the window's message, also in the page's status line, on leaving the spacing
    // field (the winding pitch, centre to centre) when it is less than the wire diameter. One
    // sentence.
    N_("The spacing must be equal to or bigger than the wire diameter!");

class FieldCoupling {
public:
    // What a field's change runs once its partners are written.
    enum class Runs { designPass, nothing, efficiency };

    // The exit checks: leaving a wire or pitch field compares the wire and
    // pitch of its own unit system; equal passes, and a failed check only
    // shows its message. The one list of the fields that have an exit
    // check: the window's wiring, its layout and the marks of which results
    // are current all follow it.
    struct ExitRow {
        Field field;
        Field wire, pitch;
        const char* message;
    };
    static constexpr ExitRow exitRows[] = {
        {Field::nWireDia, Field::nWireDia, Field::nSpacing, wireExitMessage},
        {Field::nSpacing, Field::nWireDia, Field::nSpacing, spacingExitMessage},
        {Field::nioWireDiaIn, Field::nioWireDiaIn, Field::nioSpacingIn, wireExitMessage},
        {Field::nioSpacingIn, Field::nioWireDiaIn, Field::nioSpacingIn, spacingExitMessage},
    };
    // Indexed rather than a range over the array: g++'s UBSan checks the
    // array's address against null, which stops the compile-time evaluation.
    static constexpr std::size_t exitRowCount = std::size(exitRows);
    static constexpr std::size_t exitRowIndex(Field field) {
        for (std::size_t i = 0; i < exitRowCount; ++i)
            if (exitRows[i].field == field)
                return i;
        return exitRowCount;
    }
    static constexpr const ExitRow* exitRowOf(Field field) {
        const std::size_t i = exitRowIndex(field);
        return i < exitRowCount ? &exitRows[i] : nullptr;
    }
    static constexpr bool hasExitCheck(Field field) { return exitRowIndex(field) < exitRowCount; }
    static Runs changeRuns(Field field);

    FieldCoupling(DesignSheet& sheet, Notifier& notifier) : sheet_(sheet), notifier_(notifier) {}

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
