// Which results a band row or a sweep point may show: the radiation
// resistance and the efficiencies hold the one measured band width, which
// belongs to the sheet's own frequency, so at another frequency they say
// nothing and are left out.
#pragma once

#include "model/editing/ResultCurrency.h"
#include "model/sheet/SheetEntries.h"

namespace dorvane {

inline bool heldAcrossFrequencies(Label label) {
    return !(ResultCurrency::efficiencyResults & ResultCurrency::bit(label));
}

} // namespace dorvane
