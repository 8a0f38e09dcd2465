/*
 * Formats band centres and edges as the frequency field shows them and finds the band that holds a
 * frequency.
 */
#include "model/builder/AmateurBand.h"

#include "model/numbers/TextRules.h"
#include "model/sheet/SheetEntries.h"

namespace dorvane {

std::string AmateurBand::frequencyText() const {
    return fieldText(centreMHz(), entry(Field::nioFreq).decimals);
}

namespace {

// Falls back to one more decimal when three do not read back exactly: 5.3515 does not survive
// three decimals, so it is shown with four.
std::string edgeText(double MHz) {
    const int decimals = entry(Field::nioFreq).decimals;
    std::string text = fieldText(MHz, decimals);
    return readValue(text) == MHz ? text : fieldText(MHz, decimals + 1);
}

} // namespace

std::string AmateurBand::edgesText() const {
    return edgeText(lowMHz) + "\u2013" + edgeText(highMHz);
}

// Edges count as inside; the bands do not overlap, so at most one matches, and a frequency between
// bands gives nullopt.
std::optional<std::size_t> bandContaining(double MHz) {
    for (std::size_t i = 0; i < amateurBands.size(); ++i)
        if (MHz >= amateurBands[i].lowMHz && MHz <= amateurBands[i].highMHz)
            return i;
    return std::nullopt;
}

} // namespace dorvane
