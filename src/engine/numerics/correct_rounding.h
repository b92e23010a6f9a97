// The exponential, the natural logarithm and the power of the engine,
// correctly rounded: each result is the exact value rounded to the nearest
// 80-bit value (ties to even), the one answer every x86-64 processor gives.
// The C library's expl, logl and powl use the x87 transcendental
// instructions, whose last bit differs between processor makers; the
// column's global method turns such a bit into a different column.
//
// Special values follow the C library (C99 Annex F): an overflow gives an
// infinity, a result below the smallest normal value the correctly rounded
// denormal or zero, the logarithm of zero -inf and of a negative number a
// NaN. The callers test their values where the arithmetic would fault and
// throw NumericFailure there, as with the C library.
#pragma once

#include <cstdint>

#include "engine/shell/real.h"

namespace vexilor {

//! e^x, correctly rounded.
Real Exp(Real x);

//! ln x, correctly rounded.
Real Ln(Real x);

//! x^y, correctly rounded.
Real Power(Real x, Real y);

//! The same functions computed by MPFR alone: the fallback of the three
//! above where their fast evaluation cannot decide the rounding, and the
//! reference the tests compare them with.
Real ExactExp(Real x);
Real ExactLn(Real x);
Real ExactPower(Real x, Real y);

//! How many calls of Exp, Ln and Power so far needed MPFR.
std::uint64_t ExactFallbackCount();

}  // namespace vexilor
