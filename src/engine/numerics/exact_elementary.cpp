// The MPFR side of correct_rounding.h: the exact functions, rounded once to
// the x87 extended format, denormals included.
#include <cstdint>

// After <cstdint>: MPFR declares its intmax_t functions only then.
#include <mpfr.h>

#include "engine/numerics/correct_rounding.h"

namespace vexilor {

namespace {

// The x87 extended format in MPFR's terms (value = m * 2^e, 1/2 <= m < 1):
// 64 significant bits, largest finite value just below 2^16384, smallest
// denormal 2^-16445 = 1/2 * 2^-16444.
constexpr mpfr_prec_t kExtendedBits = 64;
constexpr mpfr_exp_t kExtendedEmin = -16444;
constexpr mpfr_exp_t kExtendedEmax = 16384;

// One MPFR evaluation in the extended format's exponent range; the caller's
// range is put back afterwards.
class ExtendedRange {
 public:
  ExtendedRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(kExtendedEmin);
    mpfr_set_emax(kExtendedEmax);
  }
  ~ExtendedRange() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  ExtendedRange(const ExtendedRange&) = delete;
  ExtendedRange& operator=(const ExtendedRange&) = delete;

 private:
  mpfr_exp_t emin_;
  mpfr_exp_t emax_;
};

// compute(result, a, b) on the exact values of x and y; the result rounded
// to nearest, then to a denormal where it lies below the normal range.
template <typename Compute>
Real Evaluate(Real x, Real y, Compute compute) {
  const ExtendedRange range;
  mpfr_t a, b, result;
  mpfr_inits2(kExtendedBits, a, b, result, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_ld(a, x, MPFR_RNDN);
  mpfr_set_ld(b, y, MPFR_RNDN);
  int inexact = compute(result, a, b);
  inexact = mpfr_subnormalize(result, inexact, MPFR_RNDN);
  const Real value = mpfr_get_ld(result, MPFR_RNDN);
  mpfr_clears(a, b, result, static_cast<mpfr_ptr>(nullptr));
  return value;
}

}  // namespace

Real ExactExp(Real x) {
  return Evaluate(x, 0,
                  [](mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr) { return mpfr_exp(r, a, MPFR_RNDN); });
}

Real ExactLn(Real x) {
  return Evaluate(x, 0,
                  [](mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr) { return mpfr_log(r, a, MPFR_RNDN); });
}

Real ExactPower(Real x, Real y) {
  return Evaluate(
      x, y, [](mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b) { return mpfr_pow(r, a, b, MPFR_RNDN); });
}

}  // namespace vexilor
