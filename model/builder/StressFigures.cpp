#include "model/builder/StressFigures.h"

#include "model/numbers/Extended.h"
#include "model/numbers/FloatingPointFault.h"
#include "model/numbers/TextRules.h"
#include "model/sheet/DesignSheet.h"
#include "model/texts/Marks.h"

namespace dorvane {
namespace {

constexpr long double twoPi = 6.283185307179586476925286766559005768L;
constexpr long double mega = 1e6L, micro = 1e-6L;

void settle(StressFigures::Figure& figure, Extended result) {
    try {
        figure.value = roundToDouble(result);
    } catch (const FloatingPointFault& fault) {
        figure.value = static_cast<double>(result.value());
        figure.fault = fault.boxText();
    }
}

} // namespace

std::string StressFigures::Figure::text() const {
    return fault ? *fault : labelText(value, decimals);
}

std::optional<Message> StressFigures::checkPower(double watts) {
    if (watts >= minPowerW && watts <= maxPowerW)
        return std::nullopt;
    // TRANSLATORS: under the transmitter power field when what was typed is out of range: %1$s and
    // %2$s are powers in watts (1 and 10000). Lower case, no full stop.
    return Message(N_("the power must be %1$s to %2$s W"))
        .number(labelText(minPowerW, 0))
        .number(labelText(maxPowerW, 0));
}

FormedFrom StressFigures::formedFrom() {
    FormedFrom all;
    const StressFigures described;
    for (const Figure* f : described.figures()) {
        all.fields |= f->from.fields;
        all.labels |= f->from.labels;
    }
    return all;
}

std::vector<Label> StressFigures::results() {
    std::vector<Label> labels;
    const std::uint32_t from = formedFrom().labels;
    for (const auto& e : labelEntries)
        if (from & bitOf(e.label))
            labels.push_back(e.label);
    return labels;
}

// A current that could not be formed shows its fault in all four figures,
// not whatever its infinity or NaN would make of the others.
StressFigures stressAt(const DesignSheet& sheet, double powerW) {
    using X = Extended;
    using Figure = StressFigures::Figure;
    const double Rr = sheet.value(Label::nRR);
    const double Rl = sheet.value(Label::nRFRes);
    const double f = sheet.value(Field::nioFreq);   // MHz
    const double L = sheet.value(Label::nlblCoilL); // µH
    const double Xc = sheet.value(Label::nlblXc);

    StressFigures s;
    s.powerW = powerW;
    const X I = sqrt(X(powerW) / (X(Rr) + Rl));
    settle(s.current, I);
    if (s.current.fault) {
        for (Figure* later : {&s.coilVoltage, &s.cylinderVoltage, &s.coilLoss}) {
            later->value = s.current.value;
            later->fault = s.current.fault;
        }
        return s;
    }
    settle(s.coilVoltage, I * twoPi * f * mega * L * micro);
    settle(s.cylinderVoltage, I * Xc);
    settle(s.coilLoss, I * I * Rl);
    return s;
}

} // namespace dorvane
