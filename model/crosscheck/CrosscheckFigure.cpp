#include "model/crosscheck/CrosscheckFigure.h"

#include "model/texts/Marks.h"

#include "model/numbers/TextRules.h"

#include <cmath>

namespace dorvane {

std::string CrosscheckFigure::text() const {
    return reason ? reason->english() : labelText(value, decimals);
}

void CrosscheckFigure::set(double v) {
    if (std::isfinite(v)) {
        value = v;
        reason.reset();
    } else {
        value = 0;
        reason = Message(N_("beyond the range of a double"));
    }
}

} // namespace dorvane
