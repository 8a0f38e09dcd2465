// Runs one calculation step in extended precision and turns the processor's
// invalid, division-by-zero and overflow flags into a FloatingPointFault.
// Underflow, denormal and inexact results pass silently.
#pragma once

#include "FloatingPointFault.h"

// Keeps the step out of the optimiser's sight (g++); clang honours the flag
// order itself under -ffp-model=strict.
#if defined(__clang__)
#define DORVANE_OPAQUE_STEP __attribute__((noinline))
#else
#define DORVANE_OPAQUE_STEP [[gnu::noipa]]
#endif

namespace dorvane {

class FpGuard {
public:
    // Evaluates `compute` (returning long double), rounds the result to a
    // double and throws if the step faulted, so a faulting step never stores.
    // Opaque to the optimiser: the step's inputs are loaded through the
    // closure after clear(), so no arithmetic is hoisted above it.
    template <class Compute> DORVANE_OPAQUE_STEP static double step(const Compute& compute) {
        clear();
        return finish(compute());
    }

private:
    static void clear();
    static double finish(long double value);
};

} // namespace dorvane
