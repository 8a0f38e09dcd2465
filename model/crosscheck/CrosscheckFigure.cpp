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
        // TRANSLATORS: why a figure of the second opinion is missing, after "not formed,": it is
        // too large for a number (a double is a floating point number). Lower case.
        reason = Message(N_("beyond the range of a double"));
    }
}

} // namespace dorvane
