/*
 * Tests the activity-coefficient models that CreateVLEObj builds from parameter sets made by
 * MakeParams over built-in components. Each model must give gamma = 1 for a pure component and
 * must obey the Gibbs-Duhem identity. Wilson, NRTL and UNIQUAC must match independently written
 * binary formulas. Particular settings (zero energies, unit r and q, UNIFAC group bookkeeping,
 * scaled energies) must hit known limits, and bad inputs must throw NumericFailure. Every
 * evaluation goes through Coefficients, which prepares the composition before asking for the
 * coefficients of that same composition.
 */
#include "engine/thermo/vle_models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/shell/failures.h"
#include "engine/thermo/builtin_fixture.h"
#include "engine/thermo/vle_fixtures.h"
#include "support/scripted_dialog.h"

namespace vexilor {
namespace {

using testing::ConstantsOf;
using testing::MakeParams;
using testing::NamesOf;

// All tests convert the reduced temperature to Celsius as (tau - 1) * 273.15, so 1.25 gives 0.25 *
// 273.15 = 68.2875 C.
constexpr Real kTau = 1.25L;  // 68.3 C

// Names and constants are derived from params itself, so a test that edits Indexes or a matrix
// gets a model that agrees with the edit without building anything else.
std::unique_ptr<TVLEObj> MakeModel(const TVLEParams& params) {
  return CreateVLEObj(testing::UnaskedDialog(), params, NamesOf(params), ConstantsOf(params));
}

// PrepareComposition must run on the same x before ActivityCoefficients. The UNIFAC tests read the
// model's GroupFractions and CombFactors after this call, so the model keeps state from these
// steps. Entries of gamma past the model's component count stay 0.
ComponentVector Coefficients(TVLEObj& model, const ComponentVector& x, Real tau) {
  ComponentVector gamma{};
  model.PrepareComposition(x);
  model.ActivityCoefficients(x, gamma, tau);
  return gamma;
}

// Each case names one instance, picks the model letter and lists built-in component indexes; the
// length of the list is the component count N.
struct ModelCase {
  const char* name;
  ActivityModel letter;
  std::vector<std::uint16_t> indexes;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const ModelCase& c, std::ostream* os) {
  *os << c.name;
}

class ModelIdentityTest : public testing::BuiltInDatabaseTest,
                          public ::testing::WithParamInterface<ModelCase> {
 protected:
  // Each call builds a fresh model from the case's parameters, so tests share no model state.
  std::unique_ptr<TVLEObj> Model() const {
    return MakeModel(MakeParams(GetParam().letter, GetParam().indexes));
  }
  int N() const { return static_cast<int>(GetParam().indexes.size()); }
};

// Every other fraction is 0, so this also runs each model through zero fractions. The result is
// checked to 1e-15.
TEST_P(ModelIdentityTest, PureComponentHasActivityCoefficientOne) {
  const auto model = Model();
  for (int i = 0; i < N(); ++i) {
    ComponentVector x{};
    x[i] = 1;
    EXPECT_NEAR(Coefficients(*model, x, kTau)[i], 1, 1e-15L) << "component " << i;
  }
}

// Gibbs-Duhem: at constant temperature sum_i x_i d(ln gamma_i) = 0 for any
// change of composition. It fails for a transposed parameter or a slip in
// any term of the model.
TEST_P(ModelIdentityTest, ObeysGibbsDuhem) {
  const auto model = Model();
  // Only the first N entries are used and are renormalised below. For N = 2 the total is 0.4,
  // giving base = {0.375, 0.625}.
  const ComponentVector x = {0.15L, 0.25L, 0.35L, 0.25L};
  const std::vector<ComponentVector> directions = {
      {1, -1, 0, 0}, {0.5L, 0.5L, -1, 0}, {-1, 0, 0.25L, 0.75L}};
  constexpr Real h = 1e-7L;
  ComponentVector base = x;
  Real total = 0;
  for (int i = 0; i < N(); ++i) total += x[i];
  for (int i = 0; i < N(); ++i) base[i] = x[i] / total;
  for (const auto& direction : directions) {
    ComponentVector plus = base;
    ComponentVector minus = base;
    Real sumOfDirection = 0;
    // The step subtracts the direction's mean so the steps sum to zero and the fractions keep
    // their sum. For N = 3 and {-1, 0, 0.25}: the sum is -0.75 and the mean is -0.25, so the steps
    // are {-0.75, 0.25, 0.5}.
    for (int i = 0; i < N(); ++i) sumOfDirection += direction[i];
    for (int i = 0; i < N(); ++i) {
      // Keep the sum of the fractions: spread what the direction adds.
      const Real step = direction[i] - sumOfDirection / N();
      plus[i] += h * step;
      minus[i] -= h * step;
    }
    const ComponentVector gammaPlus = Coefficients(*model, plus, kTau);
    const ComponentVector gammaMinus = Coefficients(*model, minus, kTau);
    Real sum = 0;
    Real scale = 0;
    for (int i = 0; i < N(); ++i) {
      // Central difference of ln gamma over a step of 2h, with an error of order h squared.
      const Real derivative = (std::log(gammaPlus[i]) - std::log(gammaMinus[i])) / (2 * h);
      sum += base[i] * derivative;
      scale += std::fabs(base[i] * derivative);
    }
    // The tolerance grows with the sum of the terms' magnitudes, so large derivatives are not
    // failed by rounding. The 1 keeps a floor when every term is tiny.
    EXPECT_LT(std::fabs(sum), 1e-8L * (1 + scale));
  }
}

// The reversed index list {3, 2, 1, 0} checks that parameters follow the mixture's order, not the
// built-in order. The lambda turns each case name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Models, ModelIdentityTest,
    ::testing::Values(ModelCase{"wilson_binary", ActivityModel::Wilson, {0, 1}},
                      ModelCase{"wilson_four", ActivityModel::Wilson, {0, 1, 2, 3}},
                      ModelCase{"nrtl_ternary", ActivityModel::Nrtl, {0, 1, 2}},
                      ModelCase{"uniquac_ternary", ActivityModel::Uniquac, {0, 1, 3}},
                      ModelCase{"uniquac_four", ActivityModel::Uniquac, {3, 2, 1, 0}},
                      // comp.1 (1 A, 5 A) beside comp.3 (5 B): a group
                      // of the same number but another letter.
                      ModelCase{"unifac_comp1_comp3", ActivityModel::Unifac, {0, 2}},
                      // comp.1 (1 A, 5 A) beside comp.4 (1 A, 1 B, 10).
                      ModelCase{"unifac_comp1_comp4", ActivityModel::Unifac, {0, 3}},
                      ModelCase{"unifac_four", ActivityModel::Unifac, {0, 1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// --------------------------------------------- the binary forms of the fits

// gamma_1 of a binary by the two-component formulas the fits of the
// estimation use, written out independently of the N-component code.
Real BinaryWilson(Real a12, Real a21, Real V1, Real V2, Real x1, Real tau) {
  // ln gamma_1 = -ln(x1 + L12 x2) + x2 (L12 / (x1 + L12 x2) - L21 / (L21 x1 + x2)), written as one
  // exp divided by the first sum. At x1 = 1, x2 is 0 and gamma is 1 / 1 = 1.
  const Real x2 = 1 - x1;
  const Real L12 = (V2 / V1) * std::exp(-a12 / tau);
  const Real L21 = (V1 / V2) * std::exp(-a21 / tau);
  return std::exp(x2 * (L12 / (x1 + L12 * x2) - L21 / (L21 * x1 + x2))) / (x1 + L12 * x2);
}

// The molar volume ratios enter G12 and G21 as factors. ln gamma_1 = x2^2 (t21 (G21 / (x1 + G21
// x2))^2 + G12 t12 / (G12 x1 + x2)^2), so x1 = 1 gives gamma = 1.
Real BinaryNrtl(Real b12, Real b21, Real alpha, Real V1, Real V2, Real x1, Real tau) {
  const Real x2 = 1 - x1;
  const Real t12 = b12 / tau;
  const Real t21 = b21 / tau;
  const Real G12 = (V2 / V1) * std::exp(-alpha * t12);
  const Real G21 = (V1 / V2) * std::exp(-alpha * t21);
  const Real first = G21 / (x1 + G21 * x2);
  return std::exp(x2 * x2 *
                  (t21 * first * first + G12 * t12 / ((G12 * x1 + x2) * (G12 * x1 + x2))));
}

// The factor 5 is half of a coordination number of 10, and l_i = 5 (r_i - q_i) - (r_i - 1). The
// first factors are the combinatorial part, with phi1/x1 = r1/sumR and theta1/phi1 raised to 5 q1.
// The exp term and the final power form the residual part. At x1 = 0, theta1 is 0 but sumR and
// sumQ stay positive.
Real BinaryUniquac(Real a12, Real a21, Real r1, Real q1, Real r2, Real q2, Real x1, Real tau) {
  const Real x2 = 1 - x1;
  const Real l1 = 5 * (r1 - q1) - r1 + 1;
  const Real l2 = 5 * (r2 - q2) - r2 + 1;
  const Real t12 = std::exp(-a12 / tau);
  const Real t21 = std::exp(-a21 / tau);
  const Real sumR = r1 * x1 + r2 * x2;
  const Real sumQ = q1 * x1 + q2 * x2;
  const Real phi2 = r2 * x2 / sumR;
  const Real theta1 = q1 * x1 / sumQ;
  const Real theta2 = q2 * x2 / sumQ;
  return (r1 / sumR) * std::pow((q1 / r1) * sumR / sumQ, 5 * q1) *
         std::exp(phi2 * (l1 - r1 * l2 / r2) +
                  q1 * theta2 * (t21 / (theta1 + theta2 * t21) - t12 / (theta1 * t12 + theta2))) /
         std::pow(theta1 + theta2 * t21, q1);
}

class BinaryFormTest : public testing::BuiltInDatabaseTest {};

TEST_F(BinaryFormTest, MulticomponentModelsReduceToTheBinaryFormulas) {
  // The ends 0 and 1 make one fraction exactly zero on each side.
  for (const Real x1 : {0.0L, 0.1L, 0.5L, 0.9L, 1.0L}) {
    const ComponentVector x = {x1, 1 - x1};
    // MolarVolume is taken at the Celsius temperature derived from kTau, with ComponentBase[0] and
    // [3] matching the indexes {0, 3}.
    const Real t = (kTau - 1) * 273.15L;
    const Real V1 = MolarVolume(ComponentBase[0], t);
    const Real V2 = MolarVolume(ComponentBase[3], t);

    const TVLEParams wilson = MakeParams(ActivityModel::Wilson, {0, 3});
    EXPECT_NEAR(Coefficients(*MakeModel(wilson), x, kTau)[0],
                BinaryWilson(wilson.WilsonA[0][1], wilson.WilsonA[1][0], V1, V2, x1, kTau), 1e-15L)
        << "Wilson at x1 = " << static_cast<double>(x1);

    TVLEParams nrtl = MakeParams(ActivityModel::Nrtl, {0, 3});
    EXPECT_NEAR(Coefficients(*MakeModel(nrtl), x, kTau)[0],
                BinaryNrtl(nrtl.NrtlB[0][1], nrtl.NrtlB[1][0], 0.3L, V1, V2, x1, kTau), 1e-15L)
        << "NRTL at x1 = " << static_cast<double>(x1);

    const TVLEParams uniquac = MakeParams(ActivityModel::Uniquac, {0, 3});
    // r and q are indexed by position in the mixture (0 and 1), not by the built-in indexes 0 and
    // 3.
    const ComponentConstants c = ConstantsOf(uniquac);
    // UNIQUAC is held to 1e-14, where Wilson and NRTL are held to 1e-15.
    EXPECT_NEAR(Coefficients(*MakeModel(uniquac), x, kTau)[0],
                BinaryUniquac(uniquac.UniquacA[0][1], uniquac.UniquacA[1][0], c.r[0], c.q[0],
                              c.r[1], c.q[1], x1, kTau),
                1e-14L)
        << "UNIQUAC at x1 = " << static_cast<double>(x1);
  }
}

// ------------------------------------------------------ particular settings

class ModelSettingTest : public testing::BuiltInDatabaseTest {};

// With every WilsonA at 0, Lambda_ij is still V_j / V_i, so gamma stays away from 1 unless the two
// volumes are equal.
TEST_F(ModelSettingTest, WilsonWithZeroParametersStillFeelsTheMolarVolumes) {
  TVLEParams params = MakeParams(ActivityModel::Wilson, {0, 1});
  params.WilsonA = {};
  const ComponentVector x = {0.4L, 0.6L};
  const ComponentVector gamma = Coefficients(*MakeModel(params), x, kTau);
  const Real t = (kTau - 1) * 273.15L;
  const Real V1 = MolarVolume(ComponentBase[0], t);
  const Real V2 = MolarVolume(ComponentBase[1], t);
  EXPECT_NEAR(gamma[0], BinaryWilson(0, 0, V1, V2, 0.4L, kTau), 1e-15L);
  EXPECT_GT(std::fabs(gamma[0] - 1), 0.01L);  // Lambda = V_j / V_i, not 1

  // The same component twice has equal molar volumes: an ideal solution.
  params.Indexes = {0, 0};
  // MakeModel recomputes names and constants from the edited Indexes. Equal volumes make both
  // Lambdas 1, so ln gamma_1 = -ln(1) + x2 (1 - 1) = 0 exactly.
  const ComponentVector same = Coefficients(*MakeModel(params), x, kTau);
  EXPECT_EQ(same[0], 1);
  EXPECT_EQ(same[1], 1);
}

// Zero energies make every tau 0 and every G 1, so each term of ln gamma is 0 and gamma is exactly
// 1, not just near it.
TEST_F(ModelSettingTest, NrtlWithZeroEnergiesIsIdeal) {
  TVLEParams params = MakeParams(ActivityModel::Nrtl, {0, 1, 2, 3});
  params.NrtlB = {};
  const ComponentVector gamma = Coefficients(*MakeModel(params), {0.1L, 0.2L, 0.3L, 0.4L}, kTau);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(gamma[i], 1);
}

// With r = q = 1, phi and theta both equal x and l = 5*0 - 1 + 1 = 0, so every combinatorial term
// vanishes. The count of 4 also covers the unset trailing fractions, and one composition includes
// a zero fraction.
TEST_F(ModelSettingTest, UniquacCombinatorialTermVanishesForUnitRAndQ) {
  const std::array<Real, 4> ones = {1, 1, 1, 1};
  for (const ComponentVector& x : {ComponentVector{0.5L, 0.5L}, ComponentVector{0.1L, 0.0L, 0.9L},
                                   ComponentVector{0.7L, 0.1L, 0.1L, 0.1L}}) {
    ComponentVector gammaC{};
    CombinatorialFactors(4, ones, ones, x, gammaC);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(gammaC[i], 1, 1e-18L);
  }
}

TEST_F(ModelSettingTest, UnifacComponentOfOneGroupTakesItsMixtureFactor) {
  // comp.2 consists of group 6 alone; its residual factor is the mixture's
  // Gamma of group 6 to the power nu = 1, with no pure-component reference.
  const TVLEParams params = MakeParams(ActivityModel::Unifac, {0, 1});
  // The model must stay alive after Coefficients, because its GroupFractions and CombFactors are
  // read afterwards.
  auto model = MakeModel(params);
  const ComponentVector x = {0.3L, 0.7L};
  const ComponentVector gamma = Coefficients(*model, x, kTau);
  GroupVector mixture{};
  ResidualFactors(params.G, params.Q, model->GroupFractions, params.GroupA, kTau, mixture);
  // Mixture group 2 must be group 6, the third merged group after comp.1's two.
  ASSERT_EQ(params.Numbers[2], 6);
  // Exact equality requires the model to form gamma from these same two factors.
  EXPECT_EQ(gamma[1], mixture[2] * model->CombFactors[1]);
}

TEST_F(ModelSettingTest, UnifacPureReferenceUsesTheComponentsOwnParameters) {
  // comp.1 with an own group matrix that differs from the mixture's: its
  // reference Gamma^(i) must come from its own parameters.
  TVLEParams params = MakeParams(ActivityModel::Unifac, {0, 1});
  // The change is to the component's own block only; the mixture's GroupA is left as made.
  GroupBlock& own = params.CompGroups[0];
  own.A[0][1] += 0.3L;
  auto model = MakeModel(params);
  const ComponentVector x = {0.6L, 0.4L};
  const ComponentVector gamma = Coefficients(*model, x, kTau);
  GroupVector mixture{};
  ResidualFactors(params.G, params.Q, model->GroupFractions, params.GroupA, kTau, mixture);
  GroupVector pure{};
  ResidualFactors(own.G, own.Q, own.X, own.A, kTau, pure);
  // Groups (1 A) and (5 A) of comp.1 are mixture groups 0 and 1.
  EXPECT_NEAR(gamma[0], (mixture[0] / pure[0]) * (mixture[1] / pure[1]) * model->CombFactors[0],
              1e-16L);
}

TEST_F(ModelSettingTest, UnifacGroupFractionsCountNumberAndLetter) {
  // comp.1 (1 A, 5 A) and comp.3 (5 B): group 5 B belongs to comp.3 alone.
  const TVLEParams params = MakeParams(ActivityModel::Unifac, {0, 2});
  GroupVector X{};
  const ComponentVector x = {0.25L, 0.75L};
  // X_k = sum_i x_i nu_ki / sum_i x_i sum_k nu_ki. The three fractions here add up to 0.2 + 0.2 +
  // 0.6 = 1.
  MixtureGroupFractions(2, params.G, params.Numbers, params.Letters, params.CompGroups, x, X);
  // Groups per molecule: comp.1 two, comp.3 one; 0.25*2 + 0.75*1 = 1.25.
  EXPECT_NEAR(X[0], 0.25L / 1.25L, 1e-18L);  // 1 A
  EXPECT_NEAR(X[1], 0.25L / 1.25L, 1e-18L);  // 5 A
  EXPECT_NEAR(X[2], 0.75L / 1.25L, 1e-18L);  // 5 B
}

// Both models use energies only as a / tau. Doubling a and tau is exact in binary floating point,
// so a / tau and gamma come out bit-identical. Wilson and NRTL are left out because their molar
// volumes depend on the temperature.
TEST_F(ModelSettingTest, DoublingEnergiesAndTemperatureLeavesUniquacAndUnifacUnchanged) {
  const ComponentVector x = {0.2L, 0.5L, 0.3L};
  for (const ActivityModel letter : {ActivityModel::Uniquac, ActivityModel::Unifac}) {
    const TVLEParams params = MakeParams(letter, {0, 2, 3});
    TVLEParams doubled = params;
    // All three matrices are doubled for both letters, so whichever one the model reads is
    // covered.
    for (auto& row : doubled.UniquacA) {
      for (auto& a : row) a *= 2;
    }
    for (auto& row : doubled.GroupA) {
      for (auto& a : row) a *= 2;
    }
    for (auto& block : doubled.CompGroups) {
      for (auto& row : block.A) {
        for (auto& a : row) a *= 2;
      }
    }
    const ComponentVector gamma = Coefficients(*MakeModel(params), x, kTau);
    const ComponentVector gammaDoubled = Coefficients(*MakeModel(doubled), x, 2 * kTau);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(gamma[i], gammaDoubled[i]) << static_cast<char>(letter) << " " << i;
  }
}

// ----------------------------------------------------------------- faults

struct FaultCase {
  // evaluate must build and run a model; its only expected outcome is a NumericFailure.
  const char* name;
  std::function<void()> evaluate;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.name;
}

class ModelFaultTest : public testing::BuiltInDatabaseTest,
                       public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ModelFaultTest, ThrowsNumericFailure) {
  EXPECT_THROW(GetParam().evaluate(), NumericFailure);
}

// params and x are taken by value so the lambdas can pass temporaries. The coefficients are
// discarded, because only the throw is checked.
void Evaluate(TVLEParams params, ComponentVector x, Real tau) {
  auto model = MakeModel(params);
  Coefficients(*model, x, tau);
}

TVLEParams WithHugeUnifacParameter() {
  TVLEParams params = MakeParams(ActivityModel::Unifac, {0, 1});
  // The overflowing factor is exp(8e5), since 1e6 / 1.25 = 8e5, which is beyond the range of
  // double and long double.
  params.GroupA[0][1] = -1e6L;  // exp(1e6 / tau) overflows
  return params;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ModelFaultTest,
    ::testing::Values(
        FaultCase{"wilson_without_liquid",
                  [] {
                    // {} is an all-zero composition, a liquid with no amount of any component.
                    Evaluate(MakeParams(ActivityModel::Wilson, {0, 1}), {}, kTau);
                  }},
        FaultCase{"nrtl_without_liquid",
                  [] {
                    Evaluate(MakeParams(ActivityModel::Nrtl, {0, 1}), {}, kTau);
                  }},
        FaultCase{"uniquac_without_liquid",
                  [] {
                    Evaluate(MakeParams(ActivityModel::Uniquac, {0, 1}), {}, kTau);
                  }},
        FaultCase{"unifac_without_liquid",
                  [] {
                    Evaluate(MakeParams(ActivityModel::Unifac, {0, 1}), {}, kTau);
                  }},
        FaultCase{"wilson_at_zero_temperature",
                  [] {
                    // A tau of 0 puts zero under every a / tau.
                    Evaluate(MakeParams(ActivityModel::Wilson, {0, 1}), {0.5L, 0.5L}, 0);
                  }},
        FaultCase{"uniquac_at_zero_temperature",
                  [] {
                    Evaluate(MakeParams(ActivityModel::Uniquac, {0, 1}), {0.5L, 0.5L}, 0);
                  }},
        FaultCase{"unifac_overflow",
                  [] {
                    Evaluate(WithHugeUnifacParameter(), {0.5L, 0.5L}, kTau);
                  }},
        FaultCase{"wilson_overflow",
                  [] {
                    TVLEParams params = MakeParams(ActivityModel::Wilson, {0, 1});
                    params.WilsonA[0][1] = -1e6L;
                    Evaluate(params, {0.5L, 0.5L}, kTau);
                  }},
        // The overflowing factor meets a zero fraction: the
        // product is no number, not zero.
        FaultCase{"wilson_overflow_beside_a_zero_fraction",
                  [] {
                    TVLEParams params = MakeParams(ActivityModel::Wilson, {0, 1});
                    // Overflows the Lambda built from WilsonA[0][1] at the same 8e5 exponent.
                    params.WilsonA[0][1] = -1e6L;
                    Evaluate(params, {1, 0}, kTau);
                  }},
        FaultCase{"nrtl_overflow_beside_a_zero_fraction",
                  [] {
                    TVLEParams params = MakeParams(ActivityModel::Nrtl, {0, 1});
                    // alpha 0.3 times t21 = -8e5 still gives exp(2.4e5), which overflows G21.
                    params.NrtlB[1][0] = -1e6L;
                    Evaluate(params, {1, 0}, kTau);
                  }},
        FaultCase{"uniquac_overflow_beside_a_zero_fraction",
                  [] {
                    TVLEParams params = MakeParams(ActivityModel::Uniquac, {0, 1});
                    // This overflows the t21 factor, exp(8e5), of the second component.
                    params.UniquacA[1][0] = -1e6L;
                    Evaluate(params, {1, 0}, kTau);
                  }},
        FaultCase{"unifac_overflow_beside_a_zero_fraction",
                  [] {
                    TVLEParams params = WithHugeUnifacParameter();
                    Evaluate(params, {1, 0}, kTau);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelSettingTest, UnknownModelLetterMakesNoModel) {
  TVLEParams params = MakeParams(ActivityModel::Wilson, {0, 1});
  // 'X' is not one of the model letters, so building the model throws before any evaluation.
  params.ModelLetter = static_cast<ActivityModel>('X');
  EXPECT_THROW(MakeModel(params), std::invalid_argument);
}

}  // namespace
}  // namespace vexilor
