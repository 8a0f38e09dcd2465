// A long double that remembers the faults of the operations that made it:
// invalid (0/0, 0·∞, a square root or logarithm of a negative number),
// division of a nonzero number by zero (also log10 of 0) and overflow. The
// same detection on every target, whether the processor keeps exception flags
// (x87) or not (WebAssembly); underflow and rounding loss stay silent.
#pragma once

#include <cfloat>
#include <cmath>

namespace dorvane {

class Extended {
public:
    enum Fault : unsigned { none = 0, invalid = 1, divisionByZero = 2, overflow = 4 };

    // Implicit, so that literals and doubles join a chain started by an Extended.
    constexpr Extended(long double value) : value_(value) {}

    long double value() const { return value_; }
    unsigned faults() const { return faults_; }

    friend Extended operator+(Extended a, Extended b) { return arith(a.value_ + b.value_, a, b); }
    friend Extended operator-(Extended a, Extended b) { return arith(a.value_ - b.value_, a, b); }
    friend Extended operator*(Extended a, Extended b) { return arith(a.value_ * b.value_, a, b); }
    friend Extended operator/(Extended a, Extended b) {
        Extended r(a.value_ / b.value_, a.faults_ | b.faults_);
        if (finite(r.value_))
            return r;
        if (std::isnan(r.value_)) {
            if (!std::isnan(a.value_) && !std::isnan(b.value_))
                r.faults_ |= invalid;         // 0/0, ∞/∞
        } else if (std::isfinite(a.value_)) { // ∞ from a finite dividend
            r.faults_ |= b.value_ == 0 ? divisionByZero : overflow;
        }
        return r;
    }

    friend Extended sqrt(Extended a) {
        Extended r(std::sqrt(a.value_), a.faults_);
        if (a.value_ < 0)
            r.faults_ |= invalid;
        return r;
    }
    friend Extended log10(Extended a);

    // One comparison, false for ∞ and NaN: the test every operation makes.
    static bool finite(long double x) { return std::fabs(x) <= LDBL_MAX; }

private:
    constexpr Extended(long double value, unsigned faults) : value_(value), faults_(faults) {}

    // +, - and ×: a non-finite result from finite operands is an overflow,
    // a NaN from non-NaN operands (∞ - ∞, 0·∞) an invalid operation.
    static Extended arith(long double r, Extended a, Extended b) {
        Extended out(r, a.faults_ | b.faults_);
        if (!finite(r)) {
            if (std::isnan(r) && !std::isnan(a.value_) && !std::isnan(b.value_))
                out.faults_ |= invalid;
            else if (std::isinf(r) && std::isfinite(a.value_) && std::isfinite(b.value_))
                out.faults_ |= overflow;
        }
        return out;
    }

    long double value_;
    unsigned faults_ = none;
};

// Throws the FloatingPointFault for a step's faults (or for an overflow of
// the rounding itself); invalid outranks division by zero, which outranks
// overflow.
[[noreturn]] void throwFault(unsigned faults);

// The step's result as the double a label or intermediate stores. Throws
// FloatingPointFault for a fault of the step, or for a result too large for
// a double (the rounding itself overflows).
inline double roundToDouble(Extended result) {
    const double stored = static_cast<double>(result.value());
    if (result.faults() == Extended::none &&
        (std::fabs(stored) <= DBL_MAX || !Extended::finite(result.value())))
        return stored;
    throwFault(result.faults() | Extended::overflow);
}

} // namespace dorvane
