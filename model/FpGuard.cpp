#include "FpGuard.h"

#include <cfenv>

namespace dorvane {

void FpGuard::clear() {
    std::feclearexcept(FE_ALL_EXCEPT);
}

DORVANE_OPAQUE_STEP double FpGuard::finish(long double value) {
    // The narrowing itself raises overflow for a result too large for a double.
    volatile double stored = static_cast<double>(value);
    const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    if (raised & FE_INVALID)
        throw FloatingPointFault(FloatingPointFault::Kind::InvalidOperation);
    if (raised & FE_DIVBYZERO)
        throw FloatingPointFault(FloatingPointFault::Kind::DivisionByZero);
    if (raised & FE_OVERFLOW)
        throw FloatingPointFault(FloatingPointFault::Kind::Overflow);
    return stored;
}

} // namespace dorvane
