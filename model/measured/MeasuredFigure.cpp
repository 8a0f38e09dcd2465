#include "model/measured/MeasuredFigure.h"

#include "model/numbers/TextRules.h"

namespace dorvane {

std::string MeasuredFigure::text() const {
    return reason ? *reason : labelText(value, decimals);
}

} // namespace dorvane
