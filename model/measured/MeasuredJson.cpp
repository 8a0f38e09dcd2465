/*
 * Gives a figure's value as a JSON number, or its withheld reason in the form asked for.
 */
#include "model/measured/MeasuredJson.h"

#include "model/measured/MeasuredFigure.h"

namespace dorvane {

Json toJson(const MeasuredFigure& figure, MessageForm form) {
    return figure.reason ? toJson(*figure.reason, form) : Json(figure.value);
}

} // namespace dorvane
