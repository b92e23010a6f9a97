// Speed of the numerical methods at the sizes the program uses: matrix
// inversion at order 5 (bubble-point Newton) and 66 (the largest column),
// one Newton solution of a 66-unknown smooth system, and the correctly
// rounded e^x, ln x and x^y beside the C library's functions on the same
// arguments.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/numerics/correct_rounding.h"
#include "engine/numerics/matrix_inversion.h"
#include "engine/numerics/newton_solver.h"

namespace vexilor {
namespace {

//! Pseudo-random entries in [-1, 1]: the pivots lie off the diagonal at
//! most steps, so the timing includes the row and column swaps.
Matrix_ TestMatrix(std::size_t order) {
  Matrix_ a(order, std::vector<Real>(order));
  std::uint32_t state = 2024;
  for (std::size_t r = 0; r < order; ++r) {
    for (std::size_t c = 0; c < order; ++c) {
      state = state * 1664525u + 1013904223u;
      a[r][c] = static_cast<Real>(state % 2001) / 1000 - 1;
    }
  }
  return a;
}

void BM_InvertMatrix(benchmark::State& state) {
  const auto order = static_cast<std::size_t>(state.range(0));
  const Matrix_ original = TestMatrix(order);
  Matrix_ a = original;
  for (auto _ : state) {
    for (std::size_t r = 0; r < order; ++r)
      std::copy(original[r].begin(), original[r].end(), a[r].begin());
    InvertMatrix(static_cast<std::uint16_t>(order - 1), a, kSingularPivot, OnSingular::Throw());
    benchmark::DoNotOptimize(a[0][0]);
  }
}
BENCHMARK(BM_InvertMatrix)->Arg(5)->Arg(66);

//! A chain of 66 unknowns, each coupled to its neighbours, with a cubic
//! term: 3 x_k - x_(k-1) - x_(k+1) + x_k^3 / 10 - 1 = 0.
void ChainResiduals(const SolverVector& x, SolverVector& F) {
  for (std::size_t k = 0; k < kSolverSize; ++k) {
    const Real left = k > 0 ? x[k - 1] : 0;
    const Real right = k + 1 < kSolverSize ? x[k + 1] : 0;
    F[k] = 3 * x[k] - left - right + x[k] * x[k] * x[k] / 10 - 1;
  }
}

void BM_NewtonSolve66(benchmark::State& state) {
  std::uint16_t counter = 0;
  for (auto _ : state) {
    SolverVector x{};
    SolverVector F{};
    NewtonSolve(kSolverSize - 1, x, F, counter, ChainResiduals, 1e-9L, OnSingular::Throw());
    benchmark::DoNotOptimize(x[0]);
  }
  state.counters["iterations"] = counter;
}
BENCHMARK(BM_NewtonSolve66)->Unit(benchmark::kMillisecond);

// 1024 arguments (16 KB, a working set like the engine's) drawn uniformly
// from [low, high] with all 64 bits of the significand random; a call per
// iteration, the arguments in turn.
constexpr std::size_t kArgumentCount = 1024;

std::vector<Real> Arguments(Real low, Real high, unsigned seed) {
  std::mt19937_64 engine(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<Real> arguments(kArgumentCount);
  for (Real& a : arguments) {
    a = low + (high - low) *
                  (static_cast<Real>(unit(engine)) + static_cast<Real>(unit(engine)) * 0x1p-53L);
  }
  return arguments;
}

// The exponents of the models (-a/tau, 1 - sum, ln gamma), the residual
// sums of UNIFAC and UNIQUAC, and the bases and exponents of their powers;
// the group counts as integer exponents.
const std::vector<Real> kExpArguments = Arguments(-30, 30, 1);
const std::vector<Real> kLnArguments = Arguments(0.01L, 100, 2);
const std::vector<Real> kBases = Arguments(0.01L, 10, 3);
const std::vector<Real> kExponents = Arguments(0.1L, 30, 4);
const std::vector<Real> kCounts = [] {
  std::vector<Real> counts(kArgumentCount);
  for (std::size_t i = 0; i < kArgumentCount; ++i) counts[i] = static_cast<Real>(3 + i % 4);
  return counts;
}();

template <typename Function>
void Unary(benchmark::State& state, const std::vector<Real>& arguments, Function f) {
  const std::uint64_t fallbacks = ExactFallbackCount();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f(arguments[i]));
    i = (i + 1) % kArgumentCount;
  }
  state.counters["mpfr"] = static_cast<double>(ExactFallbackCount() - fallbacks);
}

template <typename Function>
void Binary(benchmark::State& state, const std::vector<Real>& exponents, Function f) {
  const std::uint64_t fallbacks = ExactFallbackCount();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f(kBases[i], exponents[i]));
    i = (i + 1) % kArgumentCount;
  }
  state.counters["mpfr"] = static_cast<double>(ExactFallbackCount() - fallbacks);
}

void BM_Exp(benchmark::State& state) {
  Unary(state, kExpArguments, [](Real x) { return Exp(x); });
}
void BM_LibraryExpl(benchmark::State& state) {
  Unary(state, kExpArguments, [](Real x) { return expl(x); });
}
void BM_Ln(benchmark::State& state) {
  Unary(state, kLnArguments, [](Real x) { return Ln(x); });
}
void BM_LibraryLogl(benchmark::State& state) {
  Unary(state, kLnArguments, [](Real x) { return logl(x); });
}
void BM_Power(benchmark::State& state) {
  Binary(state, kExponents, [](Real x, Real y) { return Power(x, y); });
}
void BM_LibraryPowl(benchmark::State& state) {
  Binary(state, kExponents, [](Real x, Real y) { return powl(x, y); });
}
void BM_PowerOfCount(benchmark::State& state) {
  Binary(state, kCounts, [](Real x, Real y) { return Power(x, y); });
}
void BM_LibraryPowlOfCount(benchmark::State& state) {
  Binary(state, kCounts, [](Real x, Real y) { return powl(x, y); });
}
BENCHMARK(BM_Exp);
BENCHMARK(BM_LibraryExpl);
BENCHMARK(BM_Ln);
BENCHMARK(BM_LibraryLogl);
BENCHMARK(BM_Power);
BENCHMARK(BM_LibraryPowl);
BENCHMARK(BM_PowerOfCount);
BENCHMARK(BM_LibraryPowlOfCount);

}  // namespace
}  // namespace vexilor
