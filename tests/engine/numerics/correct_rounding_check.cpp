// correct_rounding_check: Exp, Ln and Power against MPFR on millions of
// random arguments over the ranges the engine uses, and on the edge cases.
// Every result must be MPFR's, bit for bit, and the fast evaluation must
// stay within the bound its rounding test relies on.
//
//   correct_rounding_check [SAMPLES [SEED]]     SAMPLES per function, 10^6 by default
//
// Prints per range the samples, the results that differ (must be 0), the
// calls that needed MPFR, and the largest error of the fast evaluation as a
// share of its bound (must stay at most 1). Exit status 0 when all hold.
// CTest runs it only when VEXILOR_ROUNDING_CHECK is set (it takes minutes):
//   VEXILOR_ROUNDING_CHECK=1 ctest --test-dir build -R CorrectRoundingCheck
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/numerics/correct_rounding.h"
#include "engine/numerics/evaluation_error.h"
#include "engine/numerics/rounding_cases.h"
#include "engine/shell/x87.h"

namespace vexilor::testing {
namespace {

bool Same(Real a, Real b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  std::uint8_t first[kExtendedSize], second[kExtendedSize];
  EncodeExtended(a, first);
  EncodeExtended(b, second);
  return std::memcmp(first, second, kExtendedSize) == 0;
}

Real Fast(Function f, Real x, Real y) {
  switch (f) {
    case Function::Exp:
      return Exp(x);
    case Function::Ln:
      return Ln(x);
    case Function::Power:
      return Power(x, y);
  }
  return 0;
}

Real Exact(Function f, Real x, Real y) {
  switch (f) {
    case Function::Exp:
      return ExactExp(x);
    case Function::Ln:
      return ExactLn(x);
    case Function::Power:
      return ExactPower(x, y);
  }
  return 0;
}

struct Tally {
  long Samples = 0;
  long Different = 0;
  std::uint64_t Fallbacks = 0;
  double WorstShare = 0;
};

// One argument: the result against MPFR's, the error against the bound.
void Check(Function f, Real x, Real y, EvaluationError& error, Tally& tally) {
  ++tally.Samples;
  const std::uint64_t before = ExactFallbackCount();
  const Real fast = Fast(f, x, y);
  tally.Fallbacks += ExactFallbackCount() - before;
  const Real exact = Exact(f, x, y);
  if (!Same(fast, exact)) {
    if (++tally.Different <= 10) {
      std::printf("  DIFFERENT at x = %La, y = %La: %La, MPFR %La\n", x, y, fast, exact);
    }
  }
  const double share = error.ShareOfBound(f, x, y);
  if (share > tally.WorstShare) tally.WorstShare = share;
}

void Print(const char* name, const Tally& t) {
  std::printf(
      "%-22s %9ld samples  %ld different  %llu needed MPFR  worst error %.3g of the bound\n", name,
      t.Samples, t.Different, static_cast<unsigned long long>(t.Fallbacks), t.WorstShare);
  std::fflush(stdout);
}

int Run(long samples, unsigned long long seed) {
  EvaluationError error;
  bool good = true;
  const auto account = [&good](const char* name, const Tally& t) {
    Print(name, t);
    good = good && t.Different == 0 && t.WorstShare <= 1;
  };

  Tally edges;
  for (const Real x : ExpEdges()) Check(Function::Exp, x, 0, error, edges);
  for (const Real x : LnEdges()) Check(Function::Ln, x, 0, error, edges);
  for (const auto& [x, y] : PowerEdges()) Check(Function::Power, x, y, error, edges);
  account("edge cases", edges);

  // Each function's samples shared among its ranges.
  const auto ranges = RandomRanges();
  for (const Function f : {Function::Exp, Function::Ln, Function::Power}) {
    long count = 0;
    for (const RandomRange& range : ranges) count += range.Of == f ? 1 : 0;
    for (const RandomRange& range : ranges) {
      if (range.Of != f) continue;
      ArgumentSource source(seed++);
      Tally tally;
      for (long n = 0; n < (samples + count - 1) / count; ++n) {
        const Real x = source.X(range);
        Check(f, x, f == Function::Power ? source.Y(range) : 0, error, tally);
      }
      account(range.Name, tally);
    }
  }
  std::printf("%s\n",
              good ? "every result correctly rounded, every error within its bound" : "FAILED");
  return good ? 0 : 1;
}

}  // namespace
}  // namespace vexilor::testing

int main(int argc, char** argv) {
  // Under CTest: skipped (status 77) unless the variable named is set.
  if (argc == 3 && std::strcmp(argv[1], "--when") == 0) {
    if (std::getenv(argv[2]) == nullptr) {
      std::printf("skipped: set %s to run it\n", argv[2]);
      return 77;
    }
    argc = 1;
  }
  const long samples = argc > 1 ? std::atol(argv[1]) : 1000000;
  const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  if (samples <= 0) {
    std::fprintf(stderr, "usage: correct_rounding_check [SAMPLES [SEED]]\n");
    return 2;
  }
  return vexilor::testing::Run(samples, seed);
}
