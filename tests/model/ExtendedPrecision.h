// Valgrind computes x87 arithmetic in double precision: exact doubles differ
// and faults that hinge on the extended range (1/0 as a finite-range check,
// a product too large for a double) do not happen. Tests that depend on it
// ask the arithmetic itself and skip where it is not extended.
#pragma once

#include <gtest/gtest.h>

#include <cfloat>

inline bool extendedPrecision() {
    volatile long double one = 1, epsilon = LDBL_EPSILON;
    return LDBL_MANT_DIG > DBL_MANT_DIG && one + epsilon != one;
}

#define REQUIRE_EXTENDED_PRECISION()                                                               \
    do {                                                                                           \
        if (!extendedPrecision())                                                                  \
            GTEST_SKIP() << "long double computes in double precision here (Valgrind)";            \
    } while (0)
