/*
 * Tests the in-place matrix inverter: exact inverses compared bit for bit, general inverses
 * checked by multiplying back to the identity, and the two failure paths. A pivot below the
 * threshold goes through the end-program handler, which shows a message and throws
 * ProgramTermination. An arithmetic fault throws NumericFailure with no message. Each test then
 * reads the scripted dialog's recorded messages to see whether the inverter showed anything.
 */
#include "engine/numerics/matrix_inversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/shell/failures.h"
#include "solver_test_support.h"
#include "support/scripted_dialog.h"

namespace vexilor {
namespace {

// InvertMatrix takes the highest index, not the order, so a 3x3 matrix is passed as 2.
std::uint16_t HighestIndex(const Matrix_& a) {
  return static_cast<std::uint16_t>(a.size() - 1);
}

// The matrix is taken by value, so the caller's copy is untouched while this one is inverted in
// place and returned. The default threshold lets a pivot equal to it pass, as the
// PivotEqualToThresholdPasses case shows.
Matrix_ Inverted(UserDialog& dialog, Matrix_ a, Real eps = kSingularPivot) {
  InvertMatrix(HighestIndex(a), a, eps, OnSingular::EndProgram(dialog));
  return a;
}

// Plain triple-loop product of two square matrices of the same order, each element summed from
// zero; only used to compare against the identity.
Matrix_ Product(const Matrix_& left, const Matrix_& right) {
  const std::size_t order = left.size();
  Matrix_ product(order, std::vector<Real>(order, 0));
  for (std::size_t r = 0; r < order; ++r) {
    for (std::size_t c = 0; c < order; ++c) {
      for (std::size_t k = 0; k < order; ++k) product[r][c] += left[r][k] * right[k][c];
    }
  }
  return product;
}

using InversionTest = testing::ScriptedDialogTest;
using testing::kCaseName;

struct NamedMatrix {
  const char* name;
  Matrix_ matrix;
};

// Matrices whose inverse is exact in binary arithmetic: the result must
// match to the last bit, whatever swaps the pivoting made on the way.
struct ExactCase {
  const char* name;
  Matrix_ matrix;
  Matrix_ inverse;
};

class ExactInversionTest : public InversionTest, public ::testing::WithParamInterface<ExactCase> {};

// Exact equality holds because every entry of these inverses is a power of two times a small
// integer, so no rounding enters. A successful inversion must also leave no dialog message.
TEST_P(ExactInversionTest, GivesTheExactInverse) {
  EXPECT_EQ(Inverted(dialog, GetParam().matrix), GetParam().inverse);
  EXPECT_TRUE(dialog.Messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactInversionTest,
    ::testing::Values(ExactCase{"OneByOne", {{4.0L}}, {{0.25L}}},
                      ExactCase{"PivotEqualToThresholdPasses", {{1e-8L}}, {{1 / 1e-8L}}},
                      ExactCase{"Diagonal",
                                {{2, 0, 0}, {0, -4, 0}, {0, 0, 0.5L}},
                                {{0.5L, 0, 0}, {0, -0.25L, 0}, {0, 0, 2}}},
                      // A permutation needs both swaps and their undoing; its inverse is
                      // its transpose.
                      ExactCase{"PermutationGivesTranspose",
                                {{0, 0, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 1, 0, 0}},
                                {{0, 1, 0, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}, {0, 0, 1, 0}}},
                      ExactCase{"ScaledPermutation",
                                {{0, 8, 0}, {0, 0, -2}, {4, 0, 0}},
                                {{0, 0, 0.25L}, {0.125L, 0, 0}, {0, -0.5L, 0}}}),
    kCaseName);

// General matrices: the inverse times the matrix must give the identity to
// rounding. The cases put the largest elements off the diagonal so that
// several steps swap rows and columns, and the unscrambling must undo them
// in the right order.
class GeneralInversionTest : public InversionTest,
                             public ::testing::WithParamInterface<NamedMatrix> {};

// Both inverse times matrix and matrix times inverse are checked, since a wrong unscrambling of
// the swaps can spoil one product and not the other.
TEST_P(GeneralInversionTest, InverseTimesMatrixIsIdentity) {
  const Matrix_& matrix = GetParam().matrix;
  const Matrix_ inverse = Inverted(dialog, matrix);
  for (const Matrix_& product : {Product(inverse, matrix), Product(matrix, inverse)}) {
    for (std::size_t r = 0; r < matrix.size(); ++r) {
      for (std::size_t c = 0; c < matrix.size(); ++c) {
        // Elements are compared as doubles with a 1e-16 tolerance, so the Real result only has to
        // agree with the identity to about double rounding.
        EXPECT_NEAR(static_cast<double>(product[r][c]), r == c ? 1.0 : 0.0, 1e-16)
            << "element " << r << "," << c;
      }
    }
  }
}

// A fixed seed makes the same matrix on every run, so the test is repeatable without storing 144
// numbers.
Matrix_ PseudoRandomMatrix(std::size_t order) {
  Matrix_ a(order, std::vector<Real>(order));
  std::uint32_t state = 12345;
  for (auto& row : a) {
    for (Real& element : row) {
      // Linear congruential step; the unsigned multiply and add wrap modulo 2^32.
      state = state * 1664525u + 1013904223u;
      // state % 2001 lies in 0..2000, so elements run from -1 to 1 in steps of 0.001: 0 gives -1,
      // 1000 gives 0, 2000 gives 1.
      element = static_cast<Real>(state % 2001) / 1000 - 1;
    }
  }
  return a;
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneralInversionTest,
                         ::testing::Values(NamedMatrix{"OffDiagonalMaximum", {{1, 5}, {2, 3}}},
                                           NamedMatrix{"MaximaOffDiagonalAtEveryStep",
                                                       {{0.1L, 0.2L, 9, 0.3L},
                                                        {0.4L, 0.5L, 0.6L, -7},
                                                        {8, 0.7L, 0.8L, 0.9L},
                                                        {1.1L, -6, 1.2L, 1.3L}}},
                                           NamedMatrix{"PseudoRandomOrder12",
                                                       PseudoRandomMatrix(12)}),
                         kCaseName);

// A pivot below the threshold ends the program after the one message.
class SingularMatrixTest : public InversionTest,
                           public ::testing::WithParamInterface<NamedMatrix> {};

// The singular case must reach the caller as ProgramTermination, after exactly one error message
// with only an Ok button.
TEST_P(SingularMatrixTest, EndsTheProgramWithTheMessage) {
  Matrix_ a = GetParam().matrix;
  try {
    InvertMatrix(HighestIndex(a), a, kSingularPivot, OnSingular::EndProgram(dialog));
    FAIL() << "returned from a singular matrix";
  } catch (const ProgramTermination& end) {
    EXPECT_EQ(end.Message(), "matrix is singular");
    // Valid input on which the calculation breaks down, not bad input.
    EXPECT_EQ(end.Cause(), TerminationCause::CalculationFailed);
  }
  ASSERT_EQ(dialog.Messages.size(), 1u);
  EXPECT_EQ(dialog.Messages[0].Kind, MessageKind::Error);
  EXPECT_EQ(dialog.Messages[0].Buttons, ButtonSet::Ok);
  EXPECT_EQ(dialog.Messages[0].Text, "matrix is singular");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SingularMatrixTest,
    ::testing::Values(NamedMatrix{"ZeroRow", {{1, 2, 3}, {0, 0, 0}, {4, 5, 7}}},
                      NamedMatrix{"PivotJustBelowThreshold", {{0.99e-8L}}},
                      NamedMatrix{"DependentRows", {{1, 2, 3}, {2, 4, 6}, {0, 1, 5}}}),
    kCaseName);

// Where the arithmetic itself faults the caller gets NumericFailure and no
// message is shown.
class ArithmeticFaultTest : public InversionTest,
                            public ::testing::WithParamInterface<NamedMatrix> {};

// A threshold of 0 turns off the singular check, so these matrices reach the division itself. A
// zero pivot, a reciprocal of 1e-4940 beyond the largest finite Real, or a NaN must all surface as
// NumericFailure.
TEST_P(ArithmeticFaultTest, ThrowsNumericFailureWithoutAMessage) {
  Matrix_ a = GetParam().matrix;
  EXPECT_THROW(InvertMatrix(HighestIndex(a), a, 0, OnSingular::EndProgram(dialog)), NumericFailure);
  EXPECT_TRUE(dialog.Messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ArithmeticFaultTest,
                         ::testing::Values(NamedMatrix{"ExactlyZeroPivot", {{0}}},
                                           NamedMatrix{"ZeroRowWithNoThreshold", {{1, 2}, {0, 0}}},
                                           NamedMatrix{"ReciprocalOverflows", {{1e-4940L}}},
                                           NamedMatrix{"NotANumber",
                                                       {{2, std::numeric_limits<Real>::quiet_NaN()},
                                                        {1, 3}}}),
                         kCaseName);

// The second row holds one element where order 2 needs two. The inverter must throw before
// writing, so the matrix is left exactly as given.
TEST_F(InversionTest, RejectsAMatrixSmallerThanItsOrder) {
  Matrix_ a{{1, 2}, {3}};
  EXPECT_THROW(InvertMatrix(1, a, kSingularPivot, OnSingular::EndProgram(dialog)),
               std::invalid_argument);
  EXPECT_EQ(a, (Matrix_{{1, 2}, {3}}));
}

}  // namespace
}  // namespace vexilor
