#include "model/numbers/Extended.h"

#include "model/numbers/FloatingPointFault.h"

#include <cfloat>

namespace dorvane {
namespace {

#if LDBL_MANT_DIG == 113
// Where long double is IEEE quad (WebAssembly), the C library's log10l is only
// its double log10; a double's error would show in results that the desktop
// computes to 64 bits. ln m = 2·atanh((m-1)/(m+1)) with m in [√½, √2), whose
// series falls by at least 0.03 a term.
long double logarithm10(long double x) {
    if (!(x > 0) || !std::isfinite(x))
        return std::log10(static_cast<double>(x));
    constexpr long double ln2 = 0.693147180559945309417232121458176568075500134360255254120680009L;
    constexpr long double ln10 = 2.30258509299404568401799145468436420760110148862877297603332790L;
    constexpr long double rootHalf = 0.707106781186547524400844362104849039284835937688474036588L;
    int exponent = 0;
    long double m = std::frexp(x, &exponent); // x = m · 2^exponent, m in [½, 1)
    if (m < rootHalf) {
        m *= 2;
        --exponent;
    }
    const long double z = (m - 1) / (m + 1);
    const long double z2 = z * z;
    long double power = z, sum = 0;
    for (int k = 1; k < 200; k += 2) {
        const long double term = power / k;
        sum += term;
        if (std::fabs(term) <= std::fabs(sum) * 1e-36L)
            break;
        power *= z2;
    }
    return (2 * sum + exponent * ln2) / ln10;
}
#else
long double logarithm10(long double x) {
    return std::log10(x);
}
#endif

} // namespace

Extended log10(Extended a) {
    Extended r(logarithm10(a.value_), a.faults_);
    if (a.value_ < 0)
        r.faults_ |= Extended::invalid;
    else if (a.value_ == 0)
        r.faults_ |= Extended::divisionByZero;
    return r;
}

void throwFault(unsigned faults) {
    if (faults & Extended::invalid)
        throw FloatingPointFault(FloatingPointFault::Kind::InvalidOperation);
    if (faults & Extended::divisionByZero)
        throw FloatingPointFault(FloatingPointFault::Kind::DivisionByZero);
    throw FloatingPointFault(FloatingPointFault::Kind::Overflow);
}

} // namespace dorvane
