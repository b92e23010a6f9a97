#include "engine/numerics/correct_rounding.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/numerics/evaluation_error.h"
#include "engine/numerics/rounding_cases.h"
#include "engine/shell/format.h"
#include "engine/shell/x87.h"

namespace vexilor {
namespace {

using testing::Function;
using testing::kInf;
using testing::kNaN;

// The 10 bytes of a value, so that results compare bit for bit (the sign of
// a zero included); every NaN alike, whatever its sign.
std::array<std::uint8_t, kExtendedSize> Bits(Real value) {
  std::array<std::uint8_t, kExtendedSize> bytes{};
  EncodeExtended(std::isnan(value) ? kNaN : value, bytes);
  return bytes;
}

std::string Hex(Real value) {
  return Format("%La", value);
}

#define EXPECT_SAME_REAL(actual, expected) \
  EXPECT_EQ(Bits(actual), Bits(expected)) << "got " << Hex(actual) << ", expected " << Hex(expected)

// Results computed once through MPFR and kept here, so that the suite fails
// on any machine whose functions give other bits. Most arguments are ones
// where the C library's expl, logl and powl are not correctly rounded on an
// Intel Xeon (its result in the comment); the others need the exact
// fallback.
struct UnaryReference {
  Real x;
  Real expected;
};

struct BinaryReference {
  Real x;
  Real y;
  Real expected;
};

class ExpReferenceTest : public ::testing::TestWithParam<UnaryReference> {};
class LnReferenceTest : public ::testing::TestWithParam<UnaryReference> {};
class PowerReferenceTest : public ::testing::TestWithParam<BinaryReference> {};

TEST_P(ExpReferenceTest, GivesTheKeptBits) {
  EXPECT_SAME_REAL(Exp(GetParam().x), GetParam().expected);
  EXPECT_SAME_REAL(ExactExp(GetParam().x), GetParam().expected);
}

TEST_P(LnReferenceTest, GivesTheKeptBits) {
  EXPECT_SAME_REAL(Ln(GetParam().x), GetParam().expected);
  EXPECT_SAME_REAL(ExactLn(GetParam().x), GetParam().expected);
}

TEST_P(PowerReferenceTest, GivesTheKeptBits) {
  EXPECT_SAME_REAL(Power(GetParam().x, GetParam().y), GetParam().expected);
  EXPECT_SAME_REAL(ExactPower(GetParam().x, GetParam().y), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kept, ExpReferenceTest,
    ::testing::Values(
        UnaryReference{-0xe.7feb3fd189b257p-4L, 0xc.edeec59d15815b3p-5L},    // ...5b2p-5
        UnaryReference{-0x9.2d67d4a008a35c2p-3L, 0xa.293cda087af220bp-5L},   // ...20cp-5
        UnaryReference{-0xd.594a472a4cd6a7p-5L, 0xa.8af218b6c41c16bp-4L},    // ...16cp-4
        UnaryReference{0x9.a449917d55c54fbp-4L, 0xe.9d72e7f0c60f163p-3L},    // ...164p-3
        UnaryReference{0xd.58f79e018be471fp-4L, 0x9.364a66ceaa6858fp-2L},    // ...58ep-2
        UnaryReference{0xb.fbd9d987ceedf06p-2L, 0xa.008d896c2618ae9p+1L},    // ...ae8p+1
        UnaryReference{0x8.ccc7892bbfaea21p+1L, 0xa.7debad8c8b7a9edp+22L},   // ...9ecp+22
        UnaryReference{0xb.e93034afed222fep+0L, 0x9.163d92239cd3ce5p+14L},   // ...ce4p+14
        UnaryReference{-0xa.612258c034239dp+0L, 0x8.24bbcd23a818eb6p-18L},   // ...eb5p-18
        UnaryReference{-0x8.1849d4cbc40a23ap+1L, 0xc.7e6004938543f0fp-27L},  // ...f0ep-27
        // Exact fallback.
        UnaryReference{-0xc.be07f7de9af7188p+1L, 0x9.67bf15ae6ddc10cp-40L},
        UnaryReference{-0x9.b66735f6b4d76ep-3L, 0x9.80ecaa765b6a9eap-5L},
        UnaryReference{0xb.dd37b2070f501b8p+0L, 0x8.abf7c7b6a54fb24p+14L}));

INSTANTIATE_TEST_SUITE_P(
    Kept, LnReferenceTest,
    ::testing::Values(
        UnaryReference{0x8.be9ca5f5311f457p-5L, -0xa.60dfe98a0dfb60ep-3L},   // ...60fp-3
        UnaryReference{0xf.0b0a92e7b01484ep-5L, -0xc.13b85b462f0c985p-4L},   // ...986p-4
        UnaryReference{0xb.8919d5367fd2b2p-2L, 0x8.791dff6e065fbcp-3L},      // ...bc1p-3
        UnaryReference{0xc.a2a32965495c1eep-3L, 0xe.a02dd9659857276p-5L},    // ...277p-5
        UnaryReference{0x8.0071fa9db5cdd1ep-3L, 0xe.3eee3c146f8e7e7p-16L},   // ...7e8p-16
        UnaryReference{0x8.0109091698f4f53p-3L, 0x8.47bf8eb414c3818p-14L},   // ...819p-14
        UnaryReference{0xd.865a8814bc4b7dcp+9L, 0x8.d7c5164950822ep+0L},     // ...2e1p+0
        UnaryReference{0xa.66abbe1b400b95cp+8L, 0xf.c63000c8cb71bbfp-1L},    // ...bc0p-1
        UnaryReference{0xc.3899f2f1e4b5471p-15L, -0xf.c9c01c7efdd05c3p-1L},  // ...5c4p-1
        UnaryReference{0x9.6d974c4026693bcp-10L, -0x9.602479ccaac0444p-1L},  // ...445p-1
        // Exact fallback: 1 + 13 * 2^-64 and others.
        UnaryReference{0x8.000000000000068p-3L, 0xc.fffffffffffffacp-60L},
        UnaryReference{0xf.e9a3bcc87aa5d05p-1L, 0x8.4bbe232edac19c9p-2L},
        UnaryReference{0xe.a4b2daf2627940cp-2L, 0xa.61ac76668bbd8cep-3L}));

INSTANTIATE_TEST_SUITE_P(
    Kept, PowerReferenceTest,
    ::testing::Values(
        BinaryReference{0xa.a98908d623df5a1p-2L, 0xe.9d26ad5f63b351cp-3L,
                        0xb.fd8936851f7361fp-1L},  // ...61ep-1
        BinaryReference{0xe.e70e773239c1b04p-5L, 0xa.cff0f4dd973ce27p-3L,
                        0xb.644a5dcf59fe8e9p-5L},  // ...8eap-5
        BinaryReference{0x8.8434b1e6cb69386p-3L, 0xe.972ff8efc5c64a2p-2L,
                        0xa.0ced58e30504529p-3L},  // ...52ap-3
        BinaryReference{0x8.4f354f5b0a3ffd1p-3L, 0x8.ab3a2db04b6ebbp-1L,
                        0x9.6e2294a9bc749f3p-3L},  // ...9f2p-3
        BinaryReference{0xa.6fe5d42854b459ep-5L, 0xa.66bac6db5fd3a3p-2L,
                        0xd.e6499cb97ff0bdbp-8L},  // ...bdap-8
        BinaryReference{0x9.50e03687b179811p-5L, 0x9.bbe1556b1f335f8p-2L,
                        0xc.b546a8e3a708b65p-8L},  // ...b64p-8
        // Integer exponents, as the UNIFAC group counts.
        BinaryReference{0x9.c7d9ce5bdfca363p-3L, 3, 0xe.9e88012b24ab426p-3L},   // ...425p-3
        BinaryReference{0x8.671235280ef2e91p-5L, 4, 0x9.bc7744c2b960fcdp-11L},  // ...fccp-11
        BinaryReference{0xf.47d1240cc02834ep-3L, 6, 0xc.23ee6941aa856cdp+2L},   // ...6ccp+2
        // Exact fallback: (1 + 2^-32)^3 lies 2^-96 above a middle.
        BinaryReference{1 + 0x1p-32L, 3, 0x8.000000180000002p-3L},
        BinaryReference{0xb.40a0d583cb1d427p-1L, 0xb.1718f6caa060186p-2L, 0xf.076b33820a945adp+3L},
        BinaryReference{0xd.d5bb8536bed7298p-2L, 0xb.706a908e3bcd3c4p-1L,
                        0x9.71a59e0c7095932p+7L}));

// Arguments at the edges of each function, checked against MPFR (special
// values as C99 Annex F gives them; every NaN alike).
class ExpEdgeTest : public ::testing::TestWithParam<Real> {};
class LnEdgeTest : public ::testing::TestWithParam<Real> {};
class PowerEdgeTest : public ::testing::TestWithParam<std::pair<Real, Real>> {};

TEST_P(ExpEdgeTest, AgreesWithMpfr) {
  EXPECT_SAME_REAL(Exp(GetParam()), ExactExp(GetParam())) << " at " << Hex(GetParam());
}

TEST_P(LnEdgeTest, AgreesWithMpfr) {
  EXPECT_SAME_REAL(Ln(GetParam()), ExactLn(GetParam())) << " at " << Hex(GetParam());
}

TEST_P(PowerEdgeTest, AgreesWithMpfr) {
  const auto [x, y] = GetParam();
  EXPECT_SAME_REAL(Power(x, y), ExactPower(x, y)) << " at " << Hex(x) << ", " << Hex(y);
}

INSTANTIATE_TEST_SUITE_P(Edges, ExpEdgeTest, ::testing::ValuesIn(testing::ExpEdges()));
INSTANTIATE_TEST_SUITE_P(Edges, LnEdgeTest, ::testing::ValuesIn(testing::LnEdges()));
INSTANTIATE_TEST_SUITE_P(Edges, PowerEdgeTest, ::testing::ValuesIn(testing::PowerEdges()));

// The C library's behaviour the engine's checks rely on: NaN for a negative
// base with a fractional exponent, a finite value never thrown away.
TEST(PowerTest, NegativeBaseWithFractionalExponentIsNaN) {
  EXPECT_TRUE(std::isnan(Power(-0.3L, 1.7L)));
  EXPECT_TRUE(std::isnan(Ln(-2.0L)));
  EXPECT_EQ(Ln(0.0L), -kInf);
  EXPECT_EQ(Exp(-1e5L), 0.0L);
  EXPECT_EQ(Exp(1e5L), kInf);
}

// Random arguments over the ranges the engine uses (correct_rounding_check
// takes millions of them): the result is MPFR's, and the fast evaluation
// stays within the bound its rounding test relies on. A bound too small
// would round wrongly once in millions of calls, unseen by the comparison.
class RandomArgumentTest : public ::testing::TestWithParam<testing::RandomRange> {};

TEST_P(RandomArgumentTest, AgreesWithMpfrAndStaysWithinTheBound) {
  constexpr int kSamples = 10000;
  const testing::RandomRange& range = GetParam();
  testing::ArgumentSource source(20261101);
  testing::EvaluationError error;
  for (int n = 0; n < kSamples; ++n) {
    const Real x = source.X(range);
    switch (range.Of) {
      case Function::Exp:
        ASSERT_EQ(Bits(Exp(x)), Bits(ExactExp(x))) << "exp " << Hex(x);
        ASSERT_LE(error.ShareOfBound(Function::Exp, x), 1) << "exp " << Hex(x);
        break;
      case Function::Ln:
        ASSERT_EQ(Bits(Ln(x)), Bits(ExactLn(x))) << "ln " << Hex(x);
        ASSERT_LE(error.ShareOfBound(Function::Ln, x), 1) << "ln " << Hex(x);
        break;
      case Function::Power: {
        const Real y = source.Y(range);
        ASSERT_EQ(Bits(Power(x, y)), Bits(ExactPower(x, y))) << "pow " << Hex(x) << ", " << Hex(y);
        ASSERT_LE(error.ShareOfBound(Function::Power, x, y), 1)
            << "pow " << Hex(x) << ", " << Hex(y);
        break;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomArgumentTest, ::testing::ValuesIn(testing::RandomRanges()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ExactFallbackTest, CountsTheCallsThatNeedMpfr) {
  const std::uint64_t before = ExactFallbackCount();
  EXPECT_SAME_REAL(Power(1 + 0x1p-32L, 3), 0x8.000000180000002p-3L);
  EXPECT_EQ(ExactFallbackCount(), before + 1);
  Exp(0.5L);
  EXPECT_EQ(ExactFallbackCount(), before + 1);
}

}  // namespace
}  // namespace vexilor
