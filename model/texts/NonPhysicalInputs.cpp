#include "model/texts/NonPhysicalInputs.h"

#include "model/sheet/DesignSheet.h"
#include "model/sheet/WindowLayout.h"
#include "model/texts/Marks.h"

#include <array>

namespace dorvane {
namespace {

constexpr std::uint32_t fieldBit(Field f) {
    return std::uint32_t{1} << static_cast<int>(f);
}

// What each result is formed from, read off the design pass and the
// efficiency evaluation: the fields and the results it takes directly.
struct Inputs {
    Label label;
    std::uint32_t fields, labels;
};

template <class... E> constexpr std::uint32_t fieldsOf(E... f) {
    return (0u | ... | fieldBit(f));
}
template <class... E> constexpr std::uint32_t labelsOf(E... l) {
    return (0u | ... | NonPhysicalInputs::bit(l));
}

using F = Field;
using L = Label;
constexpr std::array<Inputs, labelCount> formedFrom{{
    {L::nlblCylLen, fieldsOf(F::nioFaktor, F::nioCylDia), 0},
    {L::nlblCylLenIn, 0, labelsOf(L::nlblCylLen)},
    {L::nlblSelfCap, fieldsOf(F::nioFaktor, F::nioCylDia), 0},
    {L::nlblXc, fieldsOf(F::nioFreq), labelsOf(L::nlblSelfCap)},
    {L::nTurnsPerCm, fieldsOf(F::nSpacing), 0},
    {L::nTurnsPerIn, fieldsOf(F::nioSpacingIn), 0},
    {L::nEstBW, fieldsOf(F::nioFreq), labelsOf(L::nlblSelfCap)},
    {L::nEstQ, fieldsOf(F::nioFreq), labelsOf(L::nEstBW)},
    // Ct = Cs + Cw + Cc, and Cw takes the wire's diameter
    {L::nTotC, fieldsOf(F::nioFaktor, F::nioCylDia, F::nWireDia), 0},
    {L::nCylC, fieldsOf(F::nioFaktor, F::nioCylDia, F::nWireDia), 0},
    {L::nEstC, fieldsOf(F::nioFaktor, F::nioCylDia), 0},
    {L::nlblCoilL, fieldsOf(F::nioFreq), labelsOf(L::nTotC)},
    {L::nTurns, fieldsOf(F::nSpacing, F::nioTuneCoilDia), labelsOf(L::nlblCoilL)},
    {L::nCoilLength, fieldsOf(F::nSpacing), labelsOf(L::nTurns)},
    {L::nCoilLengthIn, 0, labelsOf(L::nCoilLength)},
    {L::nWireLength, fieldsOf(F::nioTuneCoilDia), labelsOf(L::nTurns)},
    {L::nWireLengthIn, 0, labelsOf(L::nWireLength)},
    {L::nWireLenPhasingCoil, fieldsOf(F::nioFreq), 0},
    {L::nWireLenPhasingCoilIn, 0, labelsOf(L::nWireLenPhasingCoil)},
    {L::nPhasingCoilTurns, fieldsOf(F::nioPhasingCoilDia), labelsOf(L::nWireLenPhasingCoil)},
    {L::nSourceCoilTurns, fieldsOf(F::nWireDia, F::nioSourceCoilDia), labelsOf(L::nSourceCoilL)},
    {L::nSourceCoilLen, fieldsOf(F::nioSourceCoilDia), labelsOf(L::nSourceCoilTurns)},
    {L::nSourceCoilLenIn, 0, labelsOf(L::nSourceCoilLen)},
    {L::nSourceCoilL, fieldsOf(F::nioSourceCoilC, F::nioFreq), 0},
    {L::nRFRes, fieldsOf(F::nioFreq, F::nioWireDiaIn), labelsOf(L::nWireLengthIn)},
    {L::nRR, fieldsOf(F::nioMeasBW, F::nioFreq), labelsOf(L::nlblXc)},
    {L::nCalcEffPerCent, 0, labelsOf(L::nRR, L::nRFRes)},
    {L::nCalcEffdB, 0, labelsOf(L::nCalcEffPerCent)},
}};

// How the line names an input; a millimetre field and its inch partner are
// one size and share a name.
const char* nameOf(Field field) {
    switch (field) {
    case F::nioFaktor:
        return N_("the length/diameter ratio");
    case F::nioCylDia:
    case F::nioCylDiaIn:
        return N_("the cylinder diameter");
    case F::nioFreq:
        return N_("the frequency");
    case F::nioTuneCoilDia:
    case F::nioTuneCoilDiaIn:
        return N_("the tuning coil's diameter");
    case F::nWireDia:
    case F::nioWireDiaIn:
        return N_("the wire diameter");
    case F::nSpacing:
    case F::nioSpacingIn:
        return N_("the spacing");
    case F::nioPhasingCoilDia:
    case F::nioPhasingCoilDiaIn:
        return N_("the phasing coil's diameter");
    case F::nioSourceCoilDia:
    case F::nioSourceCoilDiaIn:
        return N_("the source coil's diameter");
    case F::nioMeasBW:
        return N_("the measured band width");
    case F::nioSourceCoilC:
        return N_("the source coil's reactance");
    }
    return "";
}

const char* unitOf(Field field) {
    for (const auto& f : fieldLayouts)
        if (f.field == field)
            return f.rightText;
    return "";
}

} // namespace

bool NonPhysicalInputs::mustNotBeNegative(Field field) {
    // The source coil's reactance is a measured figure whose sign the
    // calculation takes as given; every other input is a size.
    return field != Field::nioSourceCoilC;
}

std::uint32_t NonPhysicalInputs::resultsFormedFrom(Field field) {
    std::uint32_t reached = 0;
    // A result may be formed from one listed after it: repeat until no
    // result is added.
    for (bool grew = true; grew;) {
        grew = false;
        for (const Inputs& in : formedFrom) {
            const bool formed = (in.fields & fieldBit(field)) != 0 || (in.labels & reached) != 0;
            if (formed && !(reached & bit(in.label))) {
                reached |= bit(in.label);
                grew = true;
            }
        }
    }
    return reached;
}

NonPhysicalInputs::NonPhysicalInputs(const DesignSheet& sheet) : sheet_(sheet) {
    for (const auto& e : fieldEntries)
        if (mustNotBeNegative(e.field) && sheet.value(e.field) < 0) {
            fields_.push_back(e.field);
            reached_ |= resultsFormedFrom(e.field);
        }
}

std::optional<Message> NonPhysicalInputs::note() const {
    std::vector<Field> named;
    for (Field f : fields_) {
        bool shared = false;
        for (Field n : named)
            shared = shared || std::string_view(nameOf(n)) == nameOf(f);
        if (!shared)
            named.push_back(f);
    }
    if (named.empty())
        return std::nullopt;
    std::optional<Message> list;
    for (std::size_t k = 0; k < named.size(); ++k) {
        // TRANSLATORS: an input, its figure and its unit.
        Message item = Message(N_("%1$s is negative (%2$s %3$s)"))
                           .message(Message(nameOf(named[k])))
                           .number(sheet_.text(named[k]))
                           .message(Message(unitOf(named[k])));
        if (!list)
            list = std::move(item);
        else if (k + 1 == named.size())
            // TRANSLATORS: the last of several inputs named.
            list = Message(NC_("list", "%1$s and %2$s"))
                       .message(std::move(*list))
                       .message(std::move(item));
        else
            // TRANSLATORS: inputs named one after the other.
            list = Message(NC_("list", "%1$s, %2$s"))
                       .message(std::move(*list))
                       .message(std::move(item));
    }
    return Message(named.size() == 1
                       ? N_("Not physical: %s; the results marked are formed from it.")
                       : N_("Not physical: %s; the results marked are formed from them."))
        .message(std::move(*list));
}

} // namespace dorvane
