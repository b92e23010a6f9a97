// The fast evaluation behind correct_rounding.h, open to the tests: they
// hold its error against the bound its rounding test relies on, since a
// bound that is too small would round wrongly only once in millions.
#pragma once

#include <cstdint>

#include "engine/numerics/wide_integer.h"
#include "engine/shell/real.h"

namespace vexilor::correct_rounding {

//! Either the final result of a special case, or an approximation
//! Significand * 2^(Exponent - 127) of the exact value (top bit of the
//! significand set) that differs from it by at most Bound units of its last
//! bit.
struct Evaluation {
  bool Final = false;
  Real Result = 0;
  u128 Significand = 0;
  int Exponent = 0;
  bool Negative = false;
  std::uint64_t Bound = 0;
};

Evaluation ExpEvaluation(Real x);
Evaluation LnEvaluation(Real x);
Evaluation PowerEvaluation(Real x, Real y);

}  // namespace vexilor::correct_rounding
