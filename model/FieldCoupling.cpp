/*
 * Responds to edits of the sheet's fields: most change handlers bring the mm or inch twin of a
 * dimension in line and then rerun CalcClick. changed dispatches by the field's position in the
 * Field enumeration through a table of member pointers, and exited acts only for the four wire and
 * pitch fields. The pitch fields recalculate only on exit, after the wire check passes, and the
 * measured bandwidth reruns only the efficiency steps.
 */
#include "model/FieldCoupling.h"

#include "model/DesignCalculation.h"
#include "model/DesignSheet.h"
#include "model/Efficiency.h"
#include "model/Extended.h"
#include "model/Notifier.h"
#include "model/SheetEntries.h"

namespace dorvane {

using F = Field;

// Divides in extended precision and rounds once to a double; the write then rounds again to the
// target field's decimals, so 50.8 mm becomes 2.000 inch.
void FieldCoupling::toInch(Field from, Field to) {
    const double v = sheet_.value(from);
    sheet_.write(to, roundToDouble(Extended(v) / mmPerInch));
}

void FieldCoupling::toMm(Field from, Field to) {
    const double v = sheet_.value(from);
    sheet_.write(to, roundToDouble(Extended(v) * mmPerInch));
}

void FieldCoupling::calc() {
    CalcClick(sheet_, notifier_);
}

void FieldCoupling::nioFaktorChange() {
    calc();
}

// Copies the cylinder diameter to the tuning, phasing and source coil diameters and converts all
// four to inches from the cylinder field itself, then recalculates once.
void FieldCoupling::nioCylDiaChange() {
    toInch(F::nioCylDia, F::nioCylDiaIn);
    sheet_.write(F::nioTuneCoilDia, sheet_.value(F::nioCylDia));
    sheet_.write(F::nioPhasingCoilDia, sheet_.value(F::nioCylDia));
    sheet_.write(F::nioSourceCoilDia, sheet_.value(F::nioCylDia));
    toInch(F::nioCylDia, F::nioTuneCoilDiaIn);
    toInch(F::nioCylDia, F::nioPhasingCoilDiaIn);
    toInch(F::nioCylDia, F::nioSourceCoilDiaIn);
    calc();
}

// Only the cylinder mm field follows; unlike the mm handler, no coil diameter is copied.
void FieldCoupling::nioCylDiaInChange() {
    toMm(F::nioCylDiaIn, F::nioCylDia);
    calc();
}

void FieldCoupling::nioFreqChange() {
    calc();
}

void FieldCoupling::nWireDiaChange() {
    toInch(F::nWireDia, F::nioWireDiaIn);
    calc();
}

// Recalculates when the pitch is at least the wire diameter, equal values included; otherwise only
// warns.
void FieldCoupling::nWireDiaExit() {
    if (sheet_.value(F::nSpacing) >= sheet_.value(F::nWireDia))
        calc();
    else
        notifier_.showMessage(wireExitMessage);
}

// Pitch edits recalculate only when the field is left.
void FieldCoupling::nSpacingChange() {
    toInch(F::nSpacing, F::nioSpacingIn);
}

// The opposite comparison of the wire check, so equal values recalculate here as well.
void FieldCoupling::nSpacingExit() {
    if (sheet_.value(F::nWireDia) > sheet_.value(F::nSpacing))
        notifier_.showMessage(spacingExitMessage);
    else
        calc();
}

void FieldCoupling::nioTuneCoilDiaChange() {
    toInch(F::nioTuneCoilDia, F::nioTuneCoilDiaIn);
    calc();
}

void FieldCoupling::nioTuneCoilDiaInChange() {
    toMm(F::nioTuneCoilDiaIn, F::nioTuneCoilDia);
    calc();
}

// Sets the mm wire field only; nothing converts it back to inches here.
void FieldCoupling::nioWireDiaInChange() {
    toMm(F::nioWireDiaIn, F::nWireDia);
    calc();
}

// Same rule as the mm wire check, but on the inch fields with their four decimals.
void FieldCoupling::nioWireDiaInExit() {
    if (sheet_.value(F::nioSpacingIn) >= sheet_.value(F::nioWireDiaIn))
        calc();
    else
        notifier_.showMessage(wireExitMessage);
}

// Like the mm pitch, waits for the exit check before recalculating.
void FieldCoupling::nioSpacingInChange() {
    toMm(F::nioSpacingIn, F::nSpacing);
}

void FieldCoupling::nioSpacingInExit() {
    if (sheet_.value(F::nioWireDiaIn) > sheet_.value(F::nioSpacingIn))
        notifier_.showMessage(spacingExitMessage);
    else
        calc();
}

void FieldCoupling::nioPhasingCoilDiaChange() {
    toInch(F::nioPhasingCoilDia, F::nioPhasingCoilDiaIn);
    calc();
}

void FieldCoupling::nioPhasingCoilDiaInChange() {
    toMm(F::nioPhasingCoilDiaIn, F::nioPhasingCoilDia);
    calc();
}

void FieldCoupling::nioSourceCoilCChange() {
    calc();
}

void FieldCoupling::nioSourceCoilDiaChange() {
    toInch(F::nioSourceCoilDia, F::nioSourceCoilDiaIn);
    calc();
}

void FieldCoupling::nioSourceCoilDiaInChange() {
    toMm(F::nioSourceCoilDiaIn, F::nioSourceCoilDia);
    calc();
}

// The qualified name calls the free function rather than this member.
void FieldCoupling::nioMeasBWChange() {
    dorvane::nioMeasBWChange(sheet_);
}

// The table's order must match the Field enumeration, and field must be one of its sixteen
// enumerators.
void FieldCoupling::changed(Field field) {
    using Handler = void (FieldCoupling::*)();
    // In the order of the Field enumeration.
    static constexpr Handler handlers[fieldCount] = {
        &FieldCoupling::nioFaktorChange,          &FieldCoupling::nioCylDiaChange,
        &FieldCoupling::nioCylDiaInChange,        &FieldCoupling::nioFreqChange,
        &FieldCoupling::nioTuneCoilDiaChange,     &FieldCoupling::nioTuneCoilDiaInChange,
        &FieldCoupling::nWireDiaChange,           &FieldCoupling::nioWireDiaInChange,
        &FieldCoupling::nSpacingChange,           &FieldCoupling::nioSpacingInChange,
        &FieldCoupling::nioPhasingCoilDiaChange,  &FieldCoupling::nioPhasingCoilDiaInChange,
        &FieldCoupling::nioSourceCoilCChange,     &FieldCoupling::nioSourceCoilDiaChange,
        &FieldCoupling::nioSourceCoilDiaInChange, &FieldCoupling::nioMeasBWChange,
    };
    (this->*handlers[static_cast<std::size_t>(field)])();
}

// Every other field has no exit action.
void FieldCoupling::exited(Field field) {
    switch (field) {
    case F::nWireDia:
        return nWireDiaExit();
    case F::nSpacing:
        return nSpacingExit();
    case F::nioWireDiaIn:
        return nioWireDiaInExit();
    case F::nioSpacingIn:
        return nioSpacingInExit();
    default:
        return;
    }
}

} // namespace dorvane
