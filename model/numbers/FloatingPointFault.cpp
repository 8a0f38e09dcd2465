#include "model/numbers/FloatingPointFault.h"

#include "model/texts/Marks.h"

namespace dorvane {

FloatingPointFault::FloatingPointFault(Kind kind)
    : std::runtime_error(message(kind)), kind_(kind) {}

const char* FloatingPointFault::message(Kind kind) {
    switch (kind) {
    case Kind::InvalidOperation:
        // TRANSLATORS: the sheet's calculation fault, in the status line (the window says it in a
        // message box): a calculation had no defined result, e.g. the square root of a negative
        // number. Short.
        return N_("Invalid floating point operation");
    case Kind::DivisionByZero:
        // TRANSLATORS: the sheet's calculation fault, in the status line (the window says it in a
        // message box): a division by zero. Short.
        return N_("Floating point division by zero");
    case Kind::Overflow:
        // TRANSLATORS: the sheet's calculation fault, in the status line (the window says it in a
        // message box): a result too large for a number. Short.
        return N_("Floating point overflow");
    }
    return "Floating point fault";
}

std::string FloatingPointFault::boxText() const {
    return withFullStop(what());
}

std::string withFullStop(const std::string& text) {
    if (text.empty() || static_cast<unsigned char>(text.back()) <= '.')
        return text;
    return text + ".";
}

} // namespace dorvane
