// What to change on the tuning coil once the resonance is measured: the
// inductance that moves it to the design frequency, and the turns that
// winding takes more or fewer on the same form, wire and pitch.
#pragma once

#include "model/measured/MeasuredFigure.h"
#include "model/texts/Message.h"

#include <optional>
#include <string>

namespace dorvane {

class DesignSheet;

class CoilRetune {
public:
    // From the measured resonance and a sheet the design pass has run on.
    CoilRetune(const MeasuredFigure& resonanceMHz, const DesignSheet& sheet);

    // L' = L·(f_r / f)², in µH.
    const MeasuredFigure& coilUH() const { return coilUH_; }
    // N(L') − N(L): below 0, turns to take off.
    const MeasuredFigure& turns() const { return turns_; }
    // How far the tap moves along the coil for that change, in mm.
    double tapMm() const { return tapMm_; }
    // The change in a builder's words, or the reason there is none.
    Message advice() const;

private:
    MeasuredFigure coilUH_{"retune_uH", 3};
    MeasuredFigure turns_{"retune_turns", 2};
    double fromMHz_ = 0, toMHz_ = 0, tapMm_ = 0;
};

} // namespace dorvane
