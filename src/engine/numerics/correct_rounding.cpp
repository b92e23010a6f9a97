// Correctly rounded e^x, ln x and x^y for the 80-bit Real.
//
// Each function first computes its value in fixed point on 128-bit
// integers with a proven error bound (2^-88.5 of the value for e^x, 2^-94.5
// for ln x), then rounds it to the 64-bit significand. Where the value lies
// so near the middle between two neighbouring Reals that the error could
// take it across (a few calls in a million, and every exact middle such as
// 1.5^2 with its 65-bit result), MPFR gives the exact answer instead. Only
// integer arithmetic is used: no x87 transcendental instruction and no C
// library function, so every x86-64 processor gives the same bits.
//
// Fixed-point values are written "v at 2^-s": the integer V stands for
// v = V * 2^-s. Errors are absolute unless called relative.
#include "engine/numerics/correct_rounding.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/numerics/correct_rounding_internals.h"
#include "engine/numerics/correct_rounding_tables.h"

namespace vexilor {

namespace {

using correct_rounding::Evaluation;
using namespace rounding_tables;

std::atomic<std::uint64_t> exactFallbacks{0};

constexpr int kExponentBias = 16383;
constexpr int kMaxExponent = 16383;   // of a finite value
constexpr int kMinExponent = -16382;  // of a normal value
constexpr std::uint64_t kTopBit = 0x8000000000000000ULL;
constexpr Real kInfinity = std::numeric_limits<Real>::infinity();

// The fields of an 80-bit value: the significand with its explicit integer
// bit, the biased exponent and the sign.
struct Fields {
  std::uint64_t Significand;
  int Biased;
  bool Negative;
};

// The bytes of an 80-bit value in memory; the padding after them as in Real.
struct Bytes {
  std::uint64_t Significand;
  std::uint16_t SignAndExponent;
};
static_assert(sizeof(Bytes) == sizeof(Real));
constexpr std::size_t kExtendedBytes = 10;

// Read from x's memory: a Real argument arrives there, and copying it
// through the x87 unit first would stall the loads that follow.
Fields Split(const Real& x) {
  Bytes bytes;
  std::memcpy(&bytes, &x, kExtendedBytes);
  return {bytes.Significand, bytes.SignAndExponent & 0x7FFF, (bytes.SignAndExponent & 0x8000) != 0};
}

// The normal value significand * 2^(exponent - 63).
Real Join(std::uint64_t significand, int exponent, bool negative) {
  const auto signAndExponent =
      static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent + kExponentBias));
  return std::bit_cast<Real>(Bytes{significand, signAndExponent});
}

// A finite non-zero |x| as Significand * 2^(Exponent - 63), the top bit of
// the significand set (denormals normalised).
struct Normalised {
  std::uint64_t Significand;
  int Exponent;
};

Normalised Normalise(const Fields& f) {
  if (f.Biased != 0) return {f.Significand, f.Biased - kExponentBias};
  const int shift = __builtin_clzll(f.Significand);
  return {f.Significand << shift, kMinExponent - shift};
}

Evaluation Final(Real result) {
  Evaluation e;
  e.Final = true;
  e.Result = result;
  return e;
}

// The approximation of the non-zero value v at 2^-scale.
Evaluation FromFixed(i128 v, int scale, std::uint64_t bound) {
  const u128 magnitude = Magnitude(v);
  const int shift = LeadingZeros(magnitude);
  Evaluation e;
  e.Significand = magnitude << shift;
  e.Exponent = 127 - shift - scale;
  e.Negative = v < 0;
  e.Bound = bound;
  return e;
}

// The approximation rounded to nearest, unless the exact value, within the
// bound of it, could lie on the other side of a middle between two
// neighbouring Reals. A value above the finite range rounds to infinity;
// one below the normal range is left to MPFR, which rounds it to its
// denormal.
[[gnu::always_inline]] inline bool RoundToReal(const Evaluation& e, Real& result) {
  std::uint64_t significand = static_cast<std::uint64_t>(e.Significand >> 64);
  const auto rest = static_cast<std::uint64_t>(e.Significand);
  const std::uint64_t distance = rest >= kTopBit ? rest - kTopBit : kTopBit - rest;
  if (distance <= e.Bound) return false;
  int exponent = e.Exponent;
  if (rest > kTopBit && ++significand == 0) {
    significand = kTopBit;
    ++exponent;
  }
  if (exponent > kMaxExponent) {
    result = e.Negative ? -kInfinity : kInfinity;
    return true;
  }
  if (exponent < kMinExponent) return false;
  result = Join(significand, exponent, e.Negative);
  return true;
}

template <typename Exact>
[[gnu::always_inline]] inline Real Finish(const Evaluation& e, Exact exact) {
  if (e.Final) return e.Result;
  Real result;
  if (RoundToReal(e, result)) return result;
  exactFallbacks.fetch_add(1, std::memory_order_relaxed);
  return exact();
}

constexpr std::uint64_t RoundedQuotient(u128 numerator, std::uint64_t divisor) {
  return static_cast<std::uint64_t>((numerator + divisor / 2) / divisor);
}

// A relative error of 2^-bits as a bound in units of the last of 128 bits.
constexpr std::uint64_t RelativeBound(int bits) {
  return std::uint64_t{1} << (128 - bits);
}

// ---------------------------------------------------------------- e^x ----

// 1/n! at 2^-66, n = 3..8.
constexpr std::uint64_t kInverseFactorial[] = {
    RoundedQuotient(u128{1} << 66, 6),    RoundedQuotient(u128{1} << 66, 24),
    RoundedQuotient(u128{1} << 66, 120),  RoundedQuotient(u128{1} << 66, 720),
    RoundedQuotient(u128{1} << 66, 5040), RoundedQuotient(u128{1} << 66, 40320)};

// |x| from which e^x certainly overflows or rounds to zero, at 2^-113.
constexpr i128 kExpLimit = static_cast<i128>(11400) << 113;

// The rounding bound of ExpCore: 2^-86, above its proven 2^-88.5.
constexpr int kExpPrecision = 86;

// x - k ln2/256 at 2^-113 for x at 2^-113, with ln2/256 to 177 bits: good
// to 1.01 units.
i128 ReduceExp(i128 x, std::int64_t k) {
  return x - k * kExpStep - ((static_cast<i128>(k) * kExpStepLow) >> 64);
}

// e^x for x at 2^-113, |x| < 11400, with a relative error below 2^-88.5,
// as Significand * 2^(Exponent - 127).
//
// x = (256 m + j) ln2/256 + r with 0 <= r < ln2/256 < 2^-8.528, so that
// e^x = 2^m 2^(j/256) e^r; the table gives 2^(j/256) to 2^-127, and
// e^r - 1 = r + r^2/2 + r^3 c(r), c(r) = sum of r^(n-3)/n! for n = 3..8,
// leaves out less than 2^-95.2. The errors of e^r - 1: r to 2^-112 (the
// reduction and x itself), r^2/2 to 2^-128, r^3 from 64-bit factors to
// 2^-87.3 (times c <= 1/6: 2^-89.9), c(r) to 3.7 units of 2^-66 (times r^3:
// 2^-89.7); together with the final product below 2^-88.5 of the result.
[[gnu::always_inline]] inline Evaluation ExpCore(i128 x) {
  // k = floor(x 256/ln2), guessed from the top bits to within one and put
  // right after.
  const auto xTop = static_cast<std::int64_t>(x >> 64);  // x at 2^-49
  auto k = static_cast<std::int64_t>((static_cast<i128>(xTop) * kExpInverseStep) >> 103);
  i128 reduced = ReduceExp(x, k);
  if (reduced < 0) {
    reduced = ReduceExp(x, --k);
  } else if (reduced >= kExpStep) {
    reduced = ReduceExp(x, ++k);
  }
  // A unit below zero can remain from the rounding of the step.
  const u128 r = reduced < 0 ? 0 : static_cast<u128>(reduced);  // r at 2^-113, < 2^104.5

  const auto rHigh = static_cast<std::uint64_t>(r >> 41);  // r at 2^-72
  const std::uint64_t rLow = static_cast<std::uint64_t>(r) & ((std::uint64_t{1} << 41) - 1);
  const u128 r2 = Product(rHigh, rHigh) + (Product(rHigh, rLow) >> 40);      // r^2 at 2^-144
  const auto r2High = static_cast<std::uint64_t>(r2 >> 64);                  // r^2 at 2^-80
  const auto r3 = static_cast<std::uint64_t>(Product(r2High, rHigh) >> 63);  // r^3 at 2^-89
  // c(r) at 2^-66 by Estrin's scheme: the three pairs side by side.
  const auto& a = kInverseFactorial;
  const auto r4 = static_cast<std::uint64_t>(Product(r2High, r2High) >> 64);  // r^4 at 2^-96
  const std::uint64_t c01 = a[0] + static_cast<std::uint64_t>(Product(a[1], rHigh) >> 72);
  const std::uint64_t c23 = a[2] + static_cast<std::uint64_t>(Product(a[3], rHigh) >> 72);
  const std::uint64_t c45 = a[4] + static_cast<std::uint64_t>(Product(a[5], rHigh) >> 72);
  const std::uint64_t c = c01 + static_cast<std::uint64_t>(Product(c23, r2High) >> 80) +
                          static_cast<std::uint64_t>(Product(c45, r4) >> 96);
  const u128 expm1 = (r << 15) + (r2 >> 17) + (Product(r3, c) >> 27);  // e^r - 1 at 2^-128

  const u128 power = kExp2[k & 255];                 // 2^(j/256) at 2^-126
  const u128 y = power + ProductHigh(power, expm1);  // 2^(j/256) e^r at 2^-126, in [1, 2.006)
  Evaluation e;
  e.Exponent = static_cast<int>(k >> 8);
  if (y >> 127) {
    e.Significand = y;
    ++e.Exponent;
  } else {
    e.Significand = y << 1;
  }
  e.Bound = RelativeBound(kExpPrecision);
  return e;
}

[[gnu::always_inline]] inline Evaluation EvaluateExp(const Real& x) {
  const Fields f = Split(x);
  const int exponent = f.Biased - kExponentBias;
  // |x| < 2^-66 (zero and denormals too): e^x lies within a quarter unit of 1.
  if (exponent < -66) return Final(1);
  if (exponent > 13) {
    if (std::isnan(x)) return Final(x + x);
    return Final(f.Negative ? 0 : kInfinity);
  }
  // |x| at 2^-113: exact down to 2^-50, good to 2^-113 below.
  const int shift = exponent + 50;
  const u128 magnitude =
      shift >= 0 ? static_cast<u128>(f.Significand) << shift : u128{f.Significand} >> -shift;
  if (static_cast<i128>(magnitude) >= kExpLimit) return Final(f.Negative ? 0 : kInfinity);
  return ExpCore(f.Negative ? -static_cast<i128>(magnitude) : static_cast<i128>(magnitude));
}

// ---------------------------------------------------------------- ln x ---

// 1/3 at 2^-65; 1/5 and 1/6 at 2^-64.
constexpr std::uint64_t kThird = RoundedQuotient(u128{1} << 65, 3);
constexpr auto kFifth = static_cast<std::int64_t>(RoundedQuotient(u128{1} << 64, 5));
constexpr auto kSixth = static_cast<std::int64_t>(RoundedQuotient(u128{1} << 64, 6));

// The relative error of LogCore, proven below 2^-94.5, taken as 2^-93 by
// the power.
constexpr int kLogPrecision = 93;

// The rounding bound of Ln: 2^-90.
constexpr int kLnPrecision = 90;

// ln of significand * 2^(exponent - 63) (top bit set, the value not 1),
// with a relative error below 2^-94.5.
//
// m = significand/2^63 in [1, 2) lies nearest to 1 + i/128; c_i near its
// reciprocal makes m c_i = 1 + z1 exactly, |z1| <= 2^-8, and c_j near
// 1/(1 + j 2^-15) makes (1 + z1) c_j = 1 + z to 2^-125, |z| <= 2^-15.99, so
// that ln x = e ln2 - ln c_i - ln c_j + ln(1 + z) with
// ln(1 + z) = z - z^2/2 + z^3 p(z), p(z) = 1/3 - z/4 + z^2/5 - z^3/6 (the
// rest below 2^-114.7). From i = 64 on, m/2 is taken with the exponent one
// higher, so that values just below 1 and just above it both reduce to
// c_i = c_j = 1 and ln(1 + z) alone, with z exact and without cancellation:
// there the result is z (1 + w), w = -z/2 + z^2 p(z) good to 2^-94.6, in
// floating point. Everywhere else |ln x| >= 2^-16.0001, and fixed point at
// 2^-126 (at 2^-113 beside a multiple of ln 2) is good to 2^-110.9, the
// error of z^3 p(z) from 64-bit factors (p to 2.5 units of 2^-65).
[[gnu::always_inline]] inline Evaluation LogCore(std::uint64_t significand, int exponent,
                                                 std::uint64_t bound) {
  const int i = static_cast<int>(((significand >> 55) + 1) >> 1) - 128;
  const LogStep& first = kLogFirst[i];
  if (i >= 64) ++exponent;
  const i128 z1 =
      static_cast<i128>(Product(significand, first.Reciprocal)) - (static_cast<i128>(1) << 126);

  const int j = static_cast<int>((z1 + (static_cast<i128>(1) << 110)) >> 111);
  i128 z = z1;  // at 2^-126
  i128 tableLogs = first.MinusLog;
  if (j != 0) {
    const LogStep& second = kLogSecond[j + 128];
    // (1 + z1) c - 1 = (c - 1) + z1 c, the product good to two units.
    const u128 product = ProductHigh(Magnitude(z1), second.Reciprocal) << 1;
    const auto cMinusOne = static_cast<std::int64_t>(second.Reciprocal - kTopBit);
    z = (static_cast<i128>(cMinusOne) << 63) +
        (z1 < 0 ? -static_cast<i128>(product) : static_cast<i128>(product));
    tableLogs += second.MinusLog;
  }

  const u128 size = Magnitude(z);
  const auto high = static_cast<std::uint64_t>(size >> 47);  // |z| at 2^-79
  const std::uint64_t low = static_cast<std::uint64_t>(size) & ((std::uint64_t{1} << 47) - 1);
  const u128 z2 = Product(high, high) + (Product(high, low) >> 46);  // z^2 at 2^-158
  const auto z2High = static_cast<std::uint64_t>(z2 >> 64);          // z^2 at 2^-94
  const auto zTop = static_cast<std::int64_t>(z >> 48);              // z at 2^-78
  // p(z) at 2^-65, in (0.3333, 0.3334).
  const i128 fifthTerm = kFifth - ((static_cast<i128>(zTop) * kSixth) >> 78);  // 1/5 - z/6 at 2^-64
  const auto p =
      static_cast<std::uint64_t>(static_cast<i128>(kThird) - (zTop >> 15) +
                                 ((fifthTerm * static_cast<std::int64_t>(z2High)) >> 93));

  if (exponent == 0 && tableLogs == 0) {
    // ln(1 + z) = z (1 + w); w at 2^-140.
    const i128 w = -(z << 13) + static_cast<i128>(Product(z2High, p) >> 19);
    const int shift = LeadingZeros(size);
    const u128 normal = size << shift;                             // |z| at 2^-(126 + shift)
    const u128 zw = ProductHigh(normal, Magnitude(w) << 4) >> 16;  // |z w| at the same scale
    Evaluation e;
    e.Significand = w < 0 ? normal - zw : normal + zw;
    e.Exponent = 1 - shift;
    if (!(e.Significand >> 127)) {
      e.Significand <<= 1;
      --e.Exponent;
    }
    e.Negative = z < 0;
    e.Bound = bound;
    return e;
  }
  // z^3 p(z) at 2^-126, of the sign of z.
  const u128 cubeTerm = ProductHigh(ProductHigh(z2, high), p) >> 48;
  const i128 series = z - static_cast<i128>(z2 >> 33) +
                      (z < 0 ? -static_cast<i128>(cubeTerm) : static_cast<i128>(cubeTerm));
  const i128 sum = tableLogs + series;
  if (exponent == 0) return FromFixed(sum, 126, bound);
  return FromFixed(exponent * kLn2 + (sum >> 13), 113, bound);
}

[[gnu::always_inline]] inline Evaluation EvaluateLn(const Real& x) {
  const Fields f = Split(x);
  if (f.Biased == 0x7FFF) {
    if (std::isnan(x)) return Final(x + x);
    return Final(f.Negative ? std::numeric_limits<Real>::quiet_NaN() : kInfinity);
  }
  if (f.Biased == 0 && f.Significand == 0) return Final(-kInfinity);
  if (f.Negative) return Final(std::numeric_limits<Real>::quiet_NaN());
  const Normalised n = Normalise(f);
  if (n.Significand == kTopBit && n.Exponent == 0) return Final(0);  // ln 1
  return LogCore(n.Significand, n.Exponent, RelativeBound(kLnPrecision));
}

// --------------------------------------------------------------- x^y -----

// Whether y (finite, not zero) is an integer, and whether an odd one.
struct IntegerKind {
  bool Integer;
  bool Odd;
};

IntegerKind Classify(Real y) {
  const Normalised n = Normalise(Split(y));
  if (n.Exponent < 0) return {false, false};
  if (n.Exponent >= 63) return {true, n.Exponent == 63 && (n.Significand & 1) != 0};
  const std::uint64_t fraction = n.Significand << (n.Exponent + 1);
  return {fraction == 0, fraction == 0 && ((n.Significand >> (63 - n.Exponent)) & 1) != 0};
}

// x^y where x or y is zero, infinite or NaN, or x is 1 or -1 (C99 Annex F);
// handled false otherwise.
Real SpecialPower(Real x, Real y, bool& handled) {
  handled = true;
  if (y == 0 || x == 1) return 1;
  if (std::isnan(x) || std::isnan(y)) return x + y;
  if (std::isinf(y)) {
    const Real size = std::fabs(x);
    if (size == 1) return 1;
    return (size > 1) == (y > 0) ? kInfinity : 0;
  }
  const IntegerKind kind = Classify(y);
  if (std::isinf(x)) {
    if (x > 0) return y > 0 ? kInfinity : 0;
    if (y > 0) return kind.Odd ? -kInfinity : kInfinity;
    return kind.Odd ? -Real{0} : Real{0};
  }
  if (x == 0) {
    if (y > 0) return kind.Odd ? x : 0;
    return kind.Odd && std::signbit(x) ? -kInfinity : kInfinity;
  }
  if (x == -1 && kind.Integer) return kind.Odd ? -1 : 1;
  handled = false;
  return 0;
}

[[gnu::always_inline]] inline Evaluation EvaluatePower(const Real& x, const Real& y) {
  bool handled;
  const Real special = SpecialPower(x, y, handled);
  if (handled) return Final(special);
  // The one rounding of the product is the correct rounding of x^2.
  if (y == 1) return Final(x);
  if (y == 2) return Final(x * x);
  const IntegerKind kind = Classify(y);
  const Fields fx = Split(x);
  // A negative base with a fractional exponent: the invalid operation's NaN.
  if (fx.Negative && !kind.Integer) return Final((x - x) / (x - x));
  const bool negative = fx.Negative && kind.Odd;

  // z = y ln|x| with a relative error below 2^-94.4, |z| in
  // [2^zExponent, 2^(zExponent + 1)).
  const Normalised base = Normalise(fx);
  const Evaluation log = LogCore(base.Significand, base.Exponent, 0);
  const Fields fy = Split(y);
  const Normalised exponent = Normalise(fy);
  u128 z = ProductHigh(log.Significand, exponent.Significand);
  int zExponent = log.Exponent + exponent.Exponent + 1;
  if (!(z >> 127)) {
    z <<= 1;
    --zExponent;
  }
  const bool zNegative = log.Negative != fy.Negative;
  if (zExponent < 14) {
    const int shift = 14 - zExponent;  // z to 2^-113
    const u128 magnitude = shift < 128 ? z >> shift : 0;
    if (static_cast<i128>(magnitude) < kExpLimit) {
      Evaluation e =
          ExpCore(zNegative ? -static_cast<i128>(magnitude) : static_cast<i128>(magnitude));
      e.Negative = negative;
      // The error of z, below |z| 2^-93, adds to that of ExpCore.
      const int zBits = 128 - kLogPrecision + zExponent + 1;
      if (zBits > 0) e.Bound += std::uint64_t{1} << zBits;
      return e;
    }
  }
  // |z| >= 11400: far beyond the finite range, or below half the smallest
  // denormal.
  const Real size = zNegative ? 0 : kInfinity;
  return Final(negative ? -size : size);
}

}  // namespace

namespace correct_rounding {

Evaluation ExpEvaluation(Real x) {
  return EvaluateExp(x);
}

Evaluation LnEvaluation(Real x) {
  return EvaluateLn(x);
}

Evaluation PowerEvaluation(Real x, Real y) {
  return EvaluatePower(x, y);
}

}  // namespace correct_rounding

std::uint64_t ExactFallbackCount() {
  return exactFallbacks.load(std::memory_order_relaxed);
}

Real Exp(Real x) {
  return Finish(EvaluateExp(x), [&x] { return ExactExp(x); });
}

Real Ln(Real x) {
  return Finish(EvaluateLn(x), [&x] { return ExactLn(x); });
}

Real Power(Real x, Real y) {
  return Finish(EvaluatePower(x, y), [&x, &y] { return ExactPower(x, y); });
}

}  // namespace vexilor
