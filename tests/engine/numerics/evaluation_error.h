// The error of the correctly rounded functions' fast evaluation against
// MPFR at 320 bits, as a share of the bound its rounding test relies on.
#pragma once

#include <cstdint>

// After <cstdint>: MPFR declares its intmax_t functions only then.
#include <mpfr.h>

#include "engine/numerics/correct_rounding_internals.h"
#include "engine/numerics/rounding_cases.h"

namespace vexilor::testing {

class EvaluationError {
 public:
  EvaluationError() {
    mpfr_inits2(kBits, exact_, approximation_, low_, x_, y_, static_cast<mpfr_ptr>(nullptr));
  }
  ~EvaluationError() {
    mpfr_clears(exact_, approximation_, low_, x_, y_, static_cast<mpfr_ptr>(nullptr));
  }
  EvaluationError(const EvaluationError&) = delete;
  EvaluationError& operator=(const EvaluationError&) = delete;

  //! |fast evaluation - exact value| / bound of f at x (and y); 0 where the
  //! function answers a special case without evaluating.
  double ShareOfBound(Function f, Real x, Real y = 0) {
    const correct_rounding::Evaluation e = Evaluate(f, x, y);
    if (e.Final) return 0;
    mpfr_set_uj_2exp(approximation_, static_cast<std::uint64_t>(e.Significand >> 64), 64,
                     MPFR_RNDN);
    mpfr_set_uj(low_, static_cast<std::uint64_t>(e.Significand), MPFR_RNDN);
    mpfr_add(approximation_, approximation_, low_, MPFR_RNDN);
    mpfr_mul_2si(approximation_, approximation_, e.Exponent - 127, MPFR_RNDN);
    if (e.Negative) mpfr_neg(approximation_, approximation_, MPFR_RNDN);
    mpfr_sub(approximation_, approximation_, exact_, MPFR_RNDN);
    mpfr_abs(approximation_, approximation_, MPFR_RNDN);
    // In units of the last of the 128 bits.
    mpfr_mul_2si(approximation_, approximation_, 127 - e.Exponent, MPFR_RNDN);
    return mpfr_get_d(approximation_, MPFR_RNDU) / static_cast<double>(e.Bound);
  }

 private:
  static constexpr mpfr_prec_t kBits = 320;

  correct_rounding::Evaluation Evaluate(Function f, Real x, Real y) {
    mpfr_set_ld(x_, x, MPFR_RNDN);
    mpfr_set_ld(y_, y, MPFR_RNDN);
    switch (f) {
      case Function::Exp:
        mpfr_exp(exact_, x_, MPFR_RNDN);
        return correct_rounding::ExpEvaluation(x);
      case Function::Ln:
        mpfr_log(exact_, x_, MPFR_RNDN);
        return correct_rounding::LnEvaluation(x);
      case Function::Power:
        mpfr_pow(exact_, x_, y_, MPFR_RNDN);
        return correct_rounding::PowerEvaluation(x, y);
    }
    return {};
  }

  mpfr_t exact_, approximation_, low_, x_, y_;
};

}  // namespace vexilor::testing
