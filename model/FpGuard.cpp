#include "FpGuard.h"

#include <cfenv>

namespace dorvane {

namespace {
constexpr int faultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

// Clearing rewrites the whole x87 environment and costs far more than a test;
// the flags are almost always clear already.
void FpGuard::clear() {
    if (std::fetestexcept(faultFlags))
        std::feclearexcept(faultFlags);
}

DORVANE_OPAQUE_STEP double FpGuard::finish(long double value) {
    // The narrowing itself raises overflow for a result too large for a double.
    volatile double stored = static_cast<double>(value);
    const int raised = std::fetestexcept(faultFlags);
    if (raised & FE_INVALID)
        throw FloatingPointFault(FloatingPointFault::Kind::InvalidOperation);
    if (raised & FE_DIVBYZERO)
        throw FloatingPointFault(FloatingPointFault::Kind::DivisionByZero);
    if (raised & FE_OVERFLOW)
        throw FloatingPointFault(FloatingPointFault::Kind::Overflow);
    return stored;
}

} // namespace dorvane
