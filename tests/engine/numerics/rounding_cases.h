// Arguments the correctly rounded functions are checked on, shared by the
// unit tests (a small random sample) and correct_rounding_check (millions).
#pragma once

#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "engine/numerics/correct_rounding.h"
#include "engine/shell/real.h"

namespace vexilor::testing {

inline constexpr Real kInf = std::numeric_limits<Real>::infinity();
inline constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();
inline constexpr Real kMax = std::numeric_limits<Real>::max();
inline constexpr Real kMinNormal = std::numeric_limits<Real>::min();
inline constexpr Real kMinDenormal = std::numeric_limits<Real>::denorm_min();

//! e^x at the edges: zero and tiny arguments, powers of two, where the
//! result overflows (above ln of the largest finite value) and where it
//! leaves the normal and the denormal range.
inline std::vector<Real> ExpEdges() {
  const Real lnMax = ExactLn(kMax);
  const Real lnMinNormal = ExactLn(kMinNormal);
  const Real lnMinDenormal = ExactLn(kMinDenormal);
  return {0.0L,
          -0.0L,
          kMinDenormal,
          -kMinNormal,
          0x1p-70L,
          -0x1p-70L,
          0x1p-66L,
          -0x1p-66L,
          0x1p-65L,
          -0x1p-65L,
          0x1p-64L,
          -0x1p-64L,
          0x1p-63L,
          1.0L,
          -1.0L,
          2.0L,
          0.5L,
          1024.0L,
          -1024.0L,
          8192.0L,
          lnMax,
          std::nextafter(lnMax, kInf),
          std::nextafter(lnMax, 0.0L),
          11356.6L,
          11357.0L,
          11400.0L,
          1e6L,
          kMax,
          lnMinNormal,
          std::nextafter(lnMinNormal, 0.0L),
          -11355.5L,
          -11380.0L,
          lnMinDenormal,
          std::nextafter(lnMinDenormal, 0.0L),
          -11399.0L,
          -11399.4L,
          -11399.6L,
          -11400.0L,
          -1e6L,
          -kMax,
          kInf,
          -kInf,
          kNaN};
}

//! ln x at the edges: 1 and its neighbours, powers of two, the ends of the
//! normal and the denormal range, the largest values, zero, negative
//! numbers, infinities and NaN.
inline std::vector<Real> LnEdges() {
  return {1.0L,
          std::nextafter(1.0L, 2.0L),
          std::nextafter(1.0L, 0.0L),
          1 + 0x1p-32L,
          1 - 0x1p-40L,
          2.0L,
          0.5L,
          0x1p-100L,
          0x1p100L,
          1.5L,
          0.75L,
          1.41421356L,
          0.70710678L,
          1.99999L,
          kMinNormal,
          kMinDenormal,
          kMinNormal / 3,
          kMax,
          std::nextafter(kMax, 0.0L),
          0.0L,
          -0.0L,
          -1.0L,
          -kMinDenormal,
          kInf,
          -kInf,
          kNaN};
}

//! x^y at the edges: the exponents 1 and 2 (x^2 also denormal or
//! overflowing), exact results, both ends of the finite range, bases near 1
//! with large exponents, and the special values of C99 Annex F.
inline std::vector<std::pair<Real, Real>> PowerEdges() {
  return {{0.3L, 1.0L},
          {-7.5L, 1.0L},
          {0.3L, 2.0L},
          {-1e-2470L, 2.0L},
          {3e-2467L, 2.0L},
          {1e-4933L, 2.0L},
          {1e2466L, 2.0L},
          {1.1e2466L, 2.0L},
          {-1e3000L, 2.0L},
          {2.0L, 3.0L},
          {4.0L, 0.5L},
          {0.25L, -1.5L},
          {-2.0L, 3.0L},
          {-2.0L, -3.0L},
          {-3.0L, 2.0L},
          {10.0L, 19.0L},
          {1.5L, -2.0L},
          {2.0L, 16383.0L},
          {2.0L, 16384.0L},
          {2.0L, -16382.0L},
          {2.0L, -16445.0L},
          {2.0L, -16446.0L},
          {0.5L, 16444.5L},
          {10.0L, 4932.0L},
          {10.0L, 4933.0L},
          {10.0L, -4950.0L},
          {-2.0L, 16385.0L},
          {-2.0L, -16445.0L},
          {kMax, 0.5L},
          {kMinDenormal, 0.5L},
          {kMinDenormal, -0.25L},
          {1 + 0x1p-63L, 0x1p70L},
          {1 - 0x1p-64L, -0x1p72L},
          {std::nextafter(1.0L, 2.0L), 0.5L},
          {1 + 0x1p-20L, 1e9L},
          {0.0L, 0.0L},
          {kNaN, 0.0L},
          {1.0L, kNaN},
          {-1.0L, kInf},
          {-1.0L, -kInf},
          {-1.0L, 3.0L},
          {-1.0L, 4.0L},
          {0.5L, kInf},
          {0.5L, -kInf},
          {2.0L, kInf},
          {2.0L, -kInf},
          {0.0L, 3.0L},
          {-0.0L, 3.0L},
          {-0.0L, 2.0L},
          {-0.0L, 0.5L},
          {0.0L, -3.0L},
          {-0.0L, -3.0L},
          {-0.0L, -2.0L},
          {kInf, 0.5L},
          {kInf, -0.5L},
          {-kInf, 3.0L},
          {-kInf, 2.0L},
          {-kInf, -3.0L},
          {-kInf, -2.0L},
          {-2.0L, 0.5L},
          {-2.0L, 1e30L},
          {-2.0L, 0x1p63L + 2},
          {kNaN, 2.0L},
          {2.0L, kNaN}};
}

enum class Function { Exp, Ln, Power };

//! Random arguments over a range the engine uses: x in [XLow, XHigh]
//! (spread over its powers of ten when Logarithmic), y in [YLow, YHigh].
struct RandomRange {
  const char* Name;
  Function Of;
  Real XLow, XHigh;
  Real YLow = 0, YHigh = 0;
  bool Logarithmic = false;
};

inline std::vector<RandomRange> RandomRanges() {
  return {
      // Exponents of the models (-a/tau, 1 - sum, ln gamma) and of Antoine's
      // equation, and the whole finite range.
      {"exp_model_exponents", Function::Exp, -30, 30},
      {"exp_antoine", Function::Exp, 5, 25},
      {"exp_whole_range", Function::Exp, -11400, 11400},
      // Logarithms of the residual sums, near 1 and far from it.
      {"ln_near_one", Function::Ln, 0.99L, 1.01L},
      {"ln_model_sums", Function::Ln, 0.01L, 100, 0, 0, true},
      {"ln_whole_range", Function::Ln, 1e-4900L, 1e4900L, 0, 0, true},
      // Combinatorial ratios to 5q, group ratios to their counts, area
      // fractions to q, and wide ones.
      {"power_models", Function::Power, 0.01L, 10, 0.1L, 30},
      {"power_group_ratios", Function::Power, 0.5L, 2, 1, 6},
      {"power_wide", Function::Power, 1e-30L, 1e30L, -100, 100, true},
  };
}

//! A uniform draw with all 64 bits of the significand random.
class ArgumentSource {
 public:
  explicit ArgumentSource(unsigned long long seed) : engine_(seed) {}

  Real Uniform(Real low, Real high) {
    const Real t = static_cast<Real>(unit_(engine_)) + static_cast<Real>(unit_(engine_)) * 0x1p-53L;
    return low + (high - low) * t;
  }

  Real X(const RandomRange& range) {
    if (!range.Logarithmic) return Uniform(range.XLow, range.XHigh);
    return ExactPower(10, Uniform(std::log10(range.XLow), std::log10(range.XHigh)));
  }

  Real Y(const RandomRange& range) { return Uniform(range.YLow, range.YHigh); }

 private:
  std::mt19937_64 engine_;
  std::uniform_real_distribution<double> unit_{0, 1};
};

}  // namespace vexilor::testing
