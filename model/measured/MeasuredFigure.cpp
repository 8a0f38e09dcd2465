/*
 * Holds a measured value or the reason it is withheld; text shows that reason in English, or the
 * value rounded to its decimals.
 */
#include "model/measured/MeasuredFigure.h"

#include "model/measured/MeasuredTexts.h"
#include "model/numbers/TextRules.h"

#include <cmath>

namespace dorvane {

std::string MeasuredFigure::text() const {
    return reason ? reason->english() : labelText(value, decimals);
}

void MeasuredFigure::set(double v) {
    if (std::isfinite(v)) {
        value = v;
        reason.reset();
    } else {
        withhold(measured_texts::beyondDouble());
    }
}

} // namespace dorvane
