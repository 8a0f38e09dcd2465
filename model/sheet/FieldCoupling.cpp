#include "model/sheet/FieldCoupling.h"

#include "model/numbers/Extended.h"
#include "model/sheet/DesignCalculation.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/Efficiency.h"
#include "model/sheet/Notifier.h"
#include "model/sheet/SheetEntries.h"
#include "model/sheet/WindowLayout.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace dorvane {
namespace {

using F = Field;

// How a value is carried into the field it is written to.
enum class Carry { asIs, mmToInch, inchToMm };

struct Write {
    Field to{};
    Carry carry{};
};

// The partner writes of one edit, in the order they are made. The cylinder
// diameter makes the most: its inch partner and three coils in both units.
struct Writes {
    std::array<Write, 7> list{};
    std::size_t size = 0;

    constexpr Writes(std::initializer_list<Write> writes) {
        for (const Write& w : writes)
            list[size++] = w;
    }
    constexpr const Write* begin() const { return list.data(); }
    constexpr const Write* end() const { return list.data() + size; }
};

using Then = FieldCoupling::Runs;

struct ChangeRow {
    Field field;
    Writes writes;
    Then then;
};

constexpr Carry toInch = Carry::mmToInch, toMm = Carry::inchToMm, asIs = Carry::asIs;

// What each field's change event does, in the order of the Field enumeration.
constexpr ChangeRow changeRows[] = {
    {F::nioFaktor, {}, Then::designPass},
    // the cylinder diameter in millimetres drives every coil diameter
    {F::nioCylDia,
     {{F::nioCylDiaIn, toInch},
      {F::nioTuneCoilDia, asIs},
      {F::nioPhasingCoilDia, asIs},
      {F::nioSourceCoilDia, asIs},
      {F::nioTuneCoilDiaIn, toInch},
      {F::nioPhasingCoilDiaIn, toInch},
      {F::nioSourceCoilDiaIn, toInch}},
     Then::designPass},
    {F::nioCylDiaIn, {{F::nioCylDia, toMm}}, Then::designPass},
    {F::nioFreq, {}, Then::designPass},
    {F::nioTuneCoilDia, {{F::nioTuneCoilDiaIn, toInch}}, Then::designPass},
    {F::nioTuneCoilDiaIn, {{F::nioTuneCoilDia, toMm}}, Then::designPass},
    {F::nWireDia, {{F::nioWireDiaIn, toInch}}, Then::designPass},
    {F::nioWireDiaIn, {{F::nWireDia, toMm}}, Then::designPass},
    // pitch edits recalculate only when the field is left
    {F::nSpacing, {{F::nioSpacingIn, toInch}}, Then::nothing},
    {F::nioSpacingIn, {{F::nSpacing, toMm}}, Then::nothing},
    {F::nioPhasingCoilDia, {{F::nioPhasingCoilDiaIn, toInch}}, Then::designPass},
    {F::nioPhasingCoilDiaIn, {{F::nioPhasingCoilDia, toMm}}, Then::designPass},
    {F::nioSourceCoilC, {}, Then::designPass},
    {F::nioSourceCoilDia, {{F::nioSourceCoilDiaIn, toInch}}, Then::designPass},
    {F::nioSourceCoilDiaIn, {{F::nioSourceCoilDia, toMm}}, Then::designPass},
    {F::nioMeasBW, {}, Then::efficiency},
};

constexpr bool inFieldOrder() {
    for (std::size_t i = 0; i < std::size(changeRows); ++i)
        if (changeRows[i].field != static_cast<Field>(i))
            return false;
    return std::size(changeRows) == fieldCount;
}
static_assert(inFieldOrder(), "one change row per field, in the order of Field");

double carried(double v, Carry carry) {
    switch (carry) {
    case Carry::mmToInch:
        return roundToDouble(Extended(v) / mmPerInch);
    case Carry::inchToMm:
        return roundToDouble(Extended(v) * mmPerInch);
    case Carry::asIs:
        break;
    }
    return v;
}

// The window's layout marks the fields whose exit it wires: those the exit
// checks are for.
constexpr bool layoutMarksTheExits() {
    for (const FieldLayout& f : fieldLayouts)
        if (f.hasExit != FieldCoupling::hasExitCheck(f.field))
            return false;
    return true;
}
static_assert(layoutMarksTheExits(),
              "hasExit in the layout is set for the fields with an exit check");

} // namespace

// v is read afresh for every write, as each handler reads its field's value.
void FieldCoupling::changed(Field field) {
    const ChangeRow& row = changeRows[static_cast<std::size_t>(field)];
    for (const Write& w : row.writes)
        sheet_.write(w.to, carried(sheet_.value(field), w.carry));
    switch (row.then) {
    case Then::designPass:
        return CalcClick(sheet_, notifier_);
    case Then::efficiency:
        return dorvane::nioMeasBWChange(sheet_);
    case Then::nothing:
        return;
    }
}

FieldCoupling::Runs FieldCoupling::changeRuns(Field field) {
    return changeRows[static_cast<std::size_t>(field)].then;
}

void FieldCoupling::exited(Field field) {
    const ExitRow* row = exitRowOf(field);
    if (!row)
        return;
    if (sheet_.value(row->pitch) >= sheet_.value(row->wire))
        CalcClick(sheet_, notifier_);
    else
        notifier_.showMessage(row->message);
}

// Partners write each other: the millimetre row carries to inches, and the
// inch row carries back to the same field.
std::optional<Field> FieldCoupling::inchPartner(Field millimetres) {
    for (const Write& w : changeRows[static_cast<std::size_t>(millimetres)].writes) {
        if (w.carry != toInch)
            continue;
        for (const Write& back : changeRows[static_cast<std::size_t>(w.to)].writes)
            if (back.carry == toMm && back.to == millimetres)
                return w.to;
    }
    return std::nullopt;
}

} // namespace dorvane
