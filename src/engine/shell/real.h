// The number types every calculation of the engine uses.
#pragma once

#include <array>
#include <cstddef>
#include <limits>

namespace vexilor {

//! Calculation value: the x87 80-bit extended type on x86-64. Never let a
//! value pass through double inside the engine.
using Real = long double;

// The files store Reals as 10-byte x87 extended values, and the correctly
// rounded functions round to that format: elsewhere, where long double is
// another format, both would silently change.
static_assert(std::numeric_limits<Real>::digits == 64 && std::numeric_limits<Real>::radix == 2 &&
                  std::numeric_limits<Real>::max_exponent == 16384 &&
                  std::numeric_limits<Real>::min_exponent == -16381,
              "Real must be the x87 80-bit extended type (64-bit significand)");

//! Capacity of the solvers' fixed vectors (indexes 0..65).
inline constexpr std::size_t kSolverSize = 66;

//! Unknowns and residuals of the solvers: 66 extended values.
using SolverVector = std::array<Real, kSolverSize>;

}  // namespace vexilor
