/*
 * Tests the table and database routines behind property lookups. One group covers `Interpolate`
 * and `InterpolateBoth`, which do piecewise-linear lookup that runs straight on outside the table
 * and can start from a remembered `TableSegment`. Another covers lookups by component name through
 * `GetProperty`, `MolarVolume`, `VapourPressure` and `MakeEnthalpyTables`, run on the built-in
 * database fixture. A third covers `GroupSums`, with its 8-bit occurrence counter and its bounds
 * on bad input. The last covers the fixed-layout byte codec for group blocks. Wherever several
 * routines must agree, the checks are exact or bit-for-bit.
 */
#include "engine/thermo/component_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <vector>

#include "engine/shell/failures.h"
#include "engine/shell/lang.h"
#include "engine/shell/x87.h"
#include "engine/thermo/builtin_fixture.h"
#include "engine/thermo/table_lookup.h"
#include "support/scripted_dialog.h"

namespace vexilor {
namespace {

// ---------------------------------------------------------------- Interpolate

struct InterpolationCase {
  const char* name;
  std::vector<Real> xs;
  std::vector<Real> ys;
  Real x;
  Real expected;
};

// Lets gtest print a case by its name instead of dumping the vectors.
void PrintTo(const InterpolationCase& c, std::ostream* os) {
  *os << c.name;
}

class InterpolateTest : public ::testing::TestWithParam<InterpolationCase> {};

// Exact equality is used: with these small tables the linear formula gives exact long-double
// results.
TEST_P(InterpolateTest, FollowsTheTableRule) {
  const auto& c = GetParam();
  EXPECT_EQ(Interpolate(c.xs, c.ys, c.x), c.expected);
}

// With segment slopes 0.2 and 0.4, x = 5 gives 2 and x = 15 gives 5. Running on from the end
// segments gives −1 at −10 and 11 at 30.
const std::vector<Real> kXs = {0.0L, 10.0L, 20.0L};
const std::vector<Real> kYs = {1.0L, 3.0L, 7.0L};

INSTANTIATE_TEST_SUITE_P(
    Cases, InterpolateTest,
    ::testing::Values(
        InterpolationCase{"first_point", kXs, kYs, 0.0L, 1.0L},
        InterpolationCase{"inner_point", kXs, kYs, 10.0L, 3.0L},
        InterpolationCase{"last_point", kXs, kYs, 20.0L, 7.0L},
        InterpolationCase{"halfway_first_segment", kXs, kYs, 5.0L, 2.0L},
        InterpolationCase{"halfway_last_segment", kXs, kYs, 15.0L, 5.0L},
        // Outside: straight on along the end segments.
        InterpolationCase{"below_the_table", kXs, kYs, -10.0L, -1.0L},
        InterpolationCase{"above_the_table", kXs, kYs, 30.0L, 11.0L},
        // A point given twice: x equal to it takes the segment
        // that ends there, not the one that starts there.
        InterpolationCase{"segment_ending_at_the_point",
                          {0.0L, 10.0L, 10.0L, 20.0L},
                          {0.0L, 1.0L, 5.0L, 6.0L},
                          10.0L,
                          1.0L},
        InterpolationCase{"single_point_is_constant", {5.0L}, {42.0L}, -100.0L, 42.0L},
        InterpolationCase{
            "shorter_y_table_is_not_overrun", {0.0L, 10.0L, 20.0L}, {1.0L, 3.0L}, 20.0L, 5.0L}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty table has no segment to use, so the lookup must throw rather than read outside the
// vectors.
TEST(InterpolateFailureTest, TableWithoutPointsIsANumericFailure) {
  EXPECT_THROW(Interpolate({}, {}, 1.0L), NumericFailure);
}

// The table rule written out: the first segment ending at or above x,
// scanning from the start; the end segments outside the table.
Real ScannedInterpolation(const std::vector<Real>& xs, const std::vector<Real>& ys, Real x) {
  // A shorter y table limits the usable points. With xs {0, 10, 20}, ys {1, 3} and x = 20, count
  // is 2, so the scan stops at 2 and is clamped to 1. Then s = 2, giving −1·1 + 2·3 = 5.
  const std::size_t count = std::min(xs.size(), ys.size());
  std::size_t i = 0;
  while (i < count && !(xs[i] >= x)) ++i;
  // The clamp turns "below the first point" into segment 1 and "past the end" into the last
  // segment, so outside values run straight on along the end segments. A NaN x fails every `>=`
  // test and therefore also lands on the last segment.
  i = std::clamp<std::size_t>(i, 1, count - 1);
  // When a point is given twice, the scan stops at its first copy, so x equal to it uses the
  // segment ending there. That keeps the division by zero-width segments out of every probe placed
  // exactly on the point.
  const Real s = (x - xs[i - 1]) / (xs[i] - xs[i - 1]);
  return (1 - s) * ys[i - 1] + s * ys[i];
}

// Bit for bit, NaN included: the 80-bit value's ten significant bytes.
bool SameBits(Real a, Real b) {
  // Compares only the value bytes, so padding past the 80-bit value cannot make equal numbers look
  // different.
  return std::memcmp(&a, &b, kExtendedSize) == 0;
}

// A lookup that starts from the segment of an earlier one (any segment, or
// one left from a longer table) must land where the scan lands, also for
// points given twice, table points, x outside the table and a NaN.
TEST(InterpolateFromSegmentTest, EveryStartingSegmentGivesTheScannedValue) {
  // Table shapes covered: three points, a longer grid with 10 given twice, and the shortest table
  // that still has a segment.
  const std::vector<std::vector<Real>> tables = {
      {0.0L, 10.0L, 20.0L},
      {-20.0L, -10.0L, 0.0L, 10.0L, 10.0L, 20.0L, 40.0L, 60.0L, 80.0L, 100.0L},
      {0.0L, 1.0L}};
  for (const auto& xs : tables) {
    std::vector<Real> ys;
    std::vector<Real> vs;
    for (std::size_t k = 0; k < xs.size(); ++k) {
      // Uneven values, so a wrong segment gives a visibly wrong result. The second column is
      // linear, so `InterpolateBoth` is checked on two different curves that share one segment
      // search.
      ys.push_back(3.0L * k * k + 1.0L / (k + 1));
      vs.push_back(100.0L - 7.0L * k);
    }
    // NaN and both infinities run beside the finite probes, because they drive the scan to its
    // clamped ends.
    std::vector<Real> probes = {std::numeric_limits<Real>::quiet_NaN(),
                                std::numeric_limits<Real>::infinity(),
                                -std::numeric_limits<Real>::infinity()};
    for (std::size_t k = 0; k < xs.size(); ++k) {
      // Probes just below, on and just above every point, inside the next segment, and 25 beyond
      // it, plus 25 before it on the next line. Together they cover every segment and both sides
      // of the table.
      for (const Real offset : {-1e-3L, 0.0L, 1e-3L, 3.3L, 25.0L}) probes.push_back(xs[k] + offset);
      probes.push_back(xs[k] - 25.0L);
    }
    for (const Real x : probes) {
      const Real expected = ScannedInterpolation(xs, ys, x);
      // Starting segments run up to two past the table size, to cover a segment left over from a
      // longer table. Every start must give the scan's answer bit for bit.
      for (std::size_t start = 0; start <= xs.size() + 2; ++start) {
        // A fresh segment for each call, because the lookup may update the one it is given.
        TableSegment segment{start};
        EXPECT_TRUE(SameBits(Interpolate(xs, ys, x, segment), expected))
            << "x " << static_cast<double>(x) << " from segment " << start;
        TableSegment shared{start};
        Real y = 0;
        Real v = 0;
        InterpolateBoth(xs, ys, vs, x, shared, y, v);
        EXPECT_TRUE(SameBits(y, expected) && SameBits(v, ScannedInterpolation(xs, vs, x)))
            << "both at x " << static_cast<double>(x) << " from segment " << start;
      }
      EXPECT_TRUE(SameBits(Interpolate(xs, ys, x), expected)) << static_cast<double>(x);
    }
  }
}

// ------------------------------------------------------------ database fixture

using ComponentBaseTest = testing::BuiltInDatabaseTest;

// Both the English and the Russian name of a record resolve to the same index and to the very
// record object, not a copy.
TEST_F(ComponentBaseTest, NamesOfEitherLanguageSelectTheirRecord) {
  const char* names[4][2] = {
      {"comp.1", "комп.1"}, {"comp.2", "комп.2"}, {"comp.3", "комп.3"}, {"comp.4", "комп.4"}};
  for (int i = 0; i < 4; ++i) {
    for (const char* name : names[i]) {
      EXPECT_EQ(FindComponentIndex(name), i) << name;
      EXPECT_EQ(&FindComponent(name), &ComponentBase[i]) << name;
    }
  }
}

TEST_F(ComponentBaseTest, NamesCompareExactlyAndUnknownNamesSelectTheFirstRecord) {
  // Matching is exact and case-sensitive, with no trimming. An unmatched name gives index −1,
  // while `FindComponent` falls back to record 0 instead of failing.
  for (const char* name : {"Comp.1", "comp.1 ", "steam", ""}) {
    EXPECT_EQ(FindComponentIndex(name), -1) << name;
    EXPECT_EQ(&FindComponent(name), &ComponentBase[0]) << name;
  }
}

TEST_F(ComponentBaseTest, TheLastMatchingRecordWins) {
  // After these edits, "comp.4" matches only record 1's Russian name. Giving record 2 the same
  // English name then moves the answer to 2, which shows that later records override earlier ones.
  ComponentBase[1].NameRu = "comp.4";  // English name of record 3, Russian of record 1
  ComponentBase[3].NameEn = "other";
  EXPECT_EQ(FindComponentIndex("comp.4"), 1);
  ComponentBase[2].NameEn = "comp.4";
  EXPECT_EQ(FindComponentIndex("comp.4"), 2);
}

TEST_F(ComponentBaseTest, SteamReachesTheSteamTables) {
  EXPECT_EQ(GetProperty(testing::UnaskedDialog(), "steam", "enthalp_s", 1.0L), 2677.0L);
  EXPECT_EQ(GetProperty(testing::UnaskedDialog(), "steam", "enthalp_c", 10.0L), 759.6L);
  // 1.1 lies halfway between the first two pressures, 1.0 and 1.2, so the result is the mean of
  // their steam enthalpies.
  EXPECT_EQ(GetProperty(testing::UnaskedDialog(), "steam", "enthalp_s", 1.1L),
            (2677.0L + 2686.0L) / 2);
}

// Either name of a record works for a lookup. Temperatures on grid points return the table value
// exactly.
TEST_F(ComponentBaseTest, TableLookupsByName) {
  EXPECT_EQ(GetProperty(testing::UnaskedDialog(), "comp.1", "enthalp_l", 10.0L), 24.28L);
  EXPECT_EQ(GetProperty(testing::UnaskedDialog(), "комп.1", "enthalp_v", 0.0L), 920.3L);
  EXPECT_EQ(GetProperty(testing::UnaskedDialog(), "comp.2", "density", 20.0L), 998.0L);
  EXPECT_EQ(GetProperty(testing::UnaskedDialog(), "comp.2", "vap_press", 100.0L), 760.0L);
  // Halfway between 0 and 20 deg C: the mean of the two table values.
  EXPECT_EQ(GetProperty(testing::UnaskedDialog(), "comp.2", "enthalp_l", 10.0L),
            (0.0L + 83.8L) / 2);
}

TEST_F(ComponentBaseTest, UnknownPropertyEndsTheProgramWithTheRussianMessage) {
  // Both language settings are tried, and the message text expected is the same for each. It is a
  // single warning with an Ok button, after which the call throws `ProgramTermination`.
  for (const std::uint8_t lang : {1, 2}) {
    Lang = lang;
    testing::ScriptedDialog dialog;
    EXPECT_THROW(GetProperty(dialog, "comp.1", "viscosity", 20.0L), ProgramTermination);
    ASSERT_EQ(dialog.Messages.size(), 1u);
    EXPECT_EQ(dialog.Messages[0].Kind, MessageKind::Warning);
    EXPECT_EQ(dialog.Messages[0].Buttons, ButtonSet::Ok);
    EXPECT_EQ(dialog.Messages[0].Text, "свойство viscosity отсутствует в базе данных");
  }
}

// Compares group blocks through their encoded bytes, which covers every field of the block in a
// single comparison.
std::array<std::uint8_t, kGroupBlockSize> Bytes(const GroupBlock& block) {
  std::array<std::uint8_t, kGroupBlockSize> bytes{};
  EncodeGroupBlock(block, bytes);
  return bytes;
}

TEST_F(ComponentBaseTest, AllCopiesGroupsAndConstantsAndOtherNamesLeaveThemAlone) {
  GroupBlock groups;
  Real a = -1, b = -1, c = -1, m = -1;
  // The "all" request returns 0 and fills the group block, the three Antoine constants and the
  // molar mass from the record.
  EXPECT_EQ(GetProperty(testing::UnaskedDialog(), "comp.4", "all", 0.0L, groups, a, b, c, m), 0.0L);
  EXPECT_EQ(Bytes(groups), Bytes(ComponentBase[3].Groups));
  EXPECT_EQ(a, 16.1516L);
  EXPECT_EQ(b, 2790.5L);
  EXPECT_EQ(c, -57.15L);
  EXPECT_EQ(m, 88.107L);

  // Sentinel values that any write would change. A normal property request must return its table
  // value and leave every output argument as it was.
  GroupBlock untouched;
  untouched.G = 9;
  Real a2 = -1, b2 = -2, c2 = -3, m2 = -4;
  EXPECT_EQ(
      GetProperty(testing::UnaskedDialog(), "comp.4", "density", -20.0L, untouched, a2, b2, c2, m2),
      947.0L);
  EXPECT_EQ(untouched.G, 9);
  EXPECT_EQ(a2, -1);
  EXPECT_EQ(b2, -2);
  EXPECT_EQ(c2, -3);
  EXPECT_EQ(m2, -4);
}

// 18.015 kg/kmol / 1000 kg/m3 = 0.018015 m3/kmol. The name-based and record-based overloads give
// the same value.
TEST_F(ComponentBaseTest, MolarVolumeIsMolarMassOverDensity) {
  // Water at 0 deg C: 1000 kg/m3 and 18.015 kg/kmol.
  EXPECT_EQ(MolarVolume("comp.2", 0.0L), 18.015L / 1000);
  EXPECT_NEAR(MolarVolume(ComponentBase[1], 0.0L), 0.018015L, 1e-18L);
  // With zero density the division has no finite result, and the tests expect `NumericFailure`
  // instead of an infinity.
  ComponentBase[1].Dens.assign(ComponentBase[1].Dens.size(), 0.0L);
  EXPECT_THROW(MolarVolume(ComponentBase[1], 20.0L), NumericFailure);
}

TEST_F(ComponentBaseTest, VapourPressureFromTableOrAntoine) {
  // The temperature argument is reduced: tau = T/273.15 + 1, so this tau stands for 100 deg C,
  // which is 373.15 K.
  const Real tau100 = 100.0L / 273.15L + 1;
  // Table form: 133.3 Pa per mm Hg times the table value at 100 deg C.
  EXPECT_NEAR(VapourPressure("comp.2", tau100), 133.3L * 760.0L, 1e-9L);
  // Antoine form: ln P[mm Hg] = A - B / (T + C).
  const Real antoine = 133.3L * std::exp(18.5875L - 3626.55L / (373.15L - 34.29L));
  EXPECT_NEAR(VapourPressure("comp.3", tau100) / antoine, 1.0L, 1e-15L);
  // The table is not used for an Antoine-form record even if it has one.
  Pro& water = ComponentBase[1];
  water.VapForm = 'A';
  const Real waterAntoine = 133.3L * std::exp(18.3036L - 3816.44L / (373.15L - 46.13L));
  EXPECT_NEAR(VapourPressure(water, tau100) / waterAntoine, 1.0L, 1e-15L);
}

TEST_F(ComponentBaseTest, VapourPressureFaultsAreNumericFailures) {
  Pro& methanol = ComponentBase[2];
  // At tau = 1, T is 273.15 K, so T + C = 0 and B / (T + C) would divide by zero.
  methanol.AntC = -273.15L;  // T + C = 0 at tau = 1
  EXPECT_THROW(VapourPressure(methanol, 1.0L), NumericFailure);
  methanol.AntC = 0;
  methanol.AntA = 1e6L;  // exp overflows
  EXPECT_THROW(VapourPressure(methanol, 1.0L), NumericFailure);
}

TEST_F(ComponentBaseTest, PerKmolEnthalpiesAreARunsOwnCopyOfTheLoadedTables) {
  // Molar tables are the per-kg values times each record's molar mass. For example, 24.28 × 46.069
  // for record 0 at 10 deg C, which is its third point.
  const EnthalpyTables molar = MakeEnthalpyTables(Units::Molar);
  EXPECT_EQ(molar.Liquid[0][2], 24.28L * 46.069L);
  EXPECT_EQ(molar.Vapour[3][0], 396.04L * 88.107L);
  EXPECT_EQ(molar.LiquidAt("comp.1", 10.0L), 24.28L * 46.069L);
  // The Russian name resolves here too. `TempPts[0]` is used so that the lookup lands exactly on
  // record 3's first point.
  EXPECT_EQ(molar.VapourAt("комп.4", ComponentBase[3].TempPts[0]), 396.04L * 88.107L);
  // Steam is water: molar mass of the second record.
  EXPECT_EQ(molar.Steam[0], 2677.0L * 18.015L);
  EXPECT_EQ(molar.Condensate[13], 759.6L * 18.015L);
  EXPECT_EQ(molar.SteamAt(1.0L), 2677.0L * 18.015L);
  EXPECT_EQ(molar.CondensateAt(10.0L), 759.6L * 18.015L);
  // The database keeps its per-kg tables, so a second molar run sees the
  // same values and a mass run the tables as loaded.
  EXPECT_EQ(ComponentBase[0].EnthL[2], 24.28L);
  EXPECT_EQ(GetProperty(testing::UnaskedDialog(), "comp.1", "enthalp_l", 10.0L), 24.28L);
  EXPECT_EQ(SteamEnthalpy[0], 2677.0L);
  EXPECT_EQ(MakeEnthalpyTables(Units::Molar).Liquid, molar.Liquid);
  const EnthalpyTables mass = MakeEnthalpyTables(Units::Mass);
  EXPECT_EQ(mass.Liquid[0][2], 24.28L);
  EXPECT_EQ(mass.Vapour[3][0], 396.04L);
  EXPECT_EQ(mass.Steam[0], 2677.0L);
  EXPECT_EQ(mass.Condensate[13], 759.6L);
}

// ------------------------------------------------------------------ GroupSums

TEST(GroupSumsTest, SumsAndFractionsOfEthylAcetate) {
  // Worked sums: r = 2·0.9011 + 0.6744 + 1.002 = 3.4786 and q = 2·0.848 + 0.54 + 0.88 = 3.116.
  // Each X is the group's occurrences over the total of 4, giving 0.5, 0.25 and 0.25.
  GroupBlock block;
  block.G = 3;
  block.Nu = {2, 1, 1};
  block.R = {0.9011L, 0.6744L, 1.002L};
  block.Q = {0.848L, 0.54L, 0.88L};
  block.X[3] = 9;  // beyond G: left alone
  Real r = 0, q = 0;
  GroupSums(block, r, q);
  EXPECT_NEAR(r, 3.4786L, 1e-15L);
  EXPECT_NEAR(q, 3.116L, 1e-15L);
  EXPECT_EQ(block.X[0], 0.5L);
  EXPECT_EQ(block.X[1], 0.25L);
  EXPECT_EQ(block.X[2], 0.25L);
  EXPECT_EQ(block.X[3], 9.0L);
}

TEST(GroupSumsTest, OccurrencesAreCountedInAnEightBitCounter) {
  GroupBlock block;
  block.G = 2;
  block.Nu = {200, 100};  // 300 wraps to 44
  block.R = {1.0L, 1.0L};
  block.Q = {1.0L, 1.0L};
  Real r = 0, q = 0;
  // R is summed in real arithmetic and reaches 300, while the X fractions divide by the wrapped
  // total, 44.
  GroupSums(block, r, q);
  EXPECT_EQ(r, 300.0L);
  EXPECT_EQ(block.X[0], 200.0L / 44);
  EXPECT_EQ(block.X[1], 100.0L / 44);
}

TEST(GroupSumsTest, BadBlocksFromFilesNeitherOverrunNorDivideByZero) {
  GroupBlock tooMany;
  tooMany.G = 200;
  tooMany.Nu.fill(1);
  tooMany.R.fill(1.0L);
  tooMany.Q.fill(2.0L);
  Real r = 0, q = 0;
  // With G at 200, only 11 entries take part: r = 11 · 1 and q = 11 · 2. Each X is 1/11, and
  // nothing past the arrays is read.
  GroupSums(tooMany, r, q);
  EXPECT_EQ(r, 11.0L);
  EXPECT_EQ(q, 22.0L);
  EXPECT_EQ(tooMany.X[10], 1.0L / 11);

  // The occurrences are left at their defaults, and the tests expect `NumericFailure` rather than
  // a division by a zero total.
  GroupBlock noOccurrences;
  noOccurrences.G = 2;
  EXPECT_THROW(GroupSums(noOccurrences, r, q), NumericFailure);
}

// ------------------------------------------------------------ group block codec

GroupBlock SampleBlock() {
  // Every entry of every array, including those past G, gets a distinct value. A field that is
  // dropped, swapped or shifted in the codec therefore changes the bytes.
  GroupBlock block;
  block.G = 3;
  block.Numbers = {1, 1, 10};
  block.Nu = {2, 1, 1};
  block.Letters = {'A', 'B', ' '};
  for (int k = 0; k < kMaxGroups; ++k) {
    block.Q[k] = 0.5L + k;
    block.R[k] = -1.25L * k;
    block.X[k] = 0.1L * k;
    for (int n = 0; n < kMaxGroups; ++n) block.A[k][n] = k * 100 + n + 0.3L;
  }
  return block;
}

Real RealAt(const std::array<std::uint8_t, kGroupBlockSize>& bytes, std::size_t offset) {
  // Reads one 10-byte extended value at a byte offset of the encoded block.
  return DecodeExtended(std::span<const std::uint8_t, kExtendedSize>(bytes.data() + offset, 10));
}

TEST(GroupBlockCodecTest, FieldsSitAtTheirDocumentedOffsets) {
  const GroupBlock block = SampleBlock();
  const auto bytes = Bytes(block);
  // Byte 0 holds G, and bytes 1 onward hold one byte per group number: {1, 1, 10} puts 10 at byte
  // 3.
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[1], 1);
  EXPECT_EQ(bytes[3], 10);
  // The occurrence counts start at byte 12 and the letters at byte 23, each taking one byte per
  // group.
  EXPECT_EQ(bytes[12], 2);
  EXPECT_EQ(bytes[23], 'A');
  EXPECT_EQ(bytes[24], 'B');
  EXPECT_EQ(bytes[25], ' ');
  // Q, R and X are consecutive arrays of 11 ten-byte values, starting at 40, 150 and 260.
  EXPECT_EQ(RealAt(bytes, 40), block.Q[0]);
  EXPECT_EQ(RealAt(bytes, 40 + 10 * 10), block.Q[10]);
  EXPECT_EQ(RealAt(bytes, 150 + 10 * 4), block.R[4]);
  EXPECT_EQ(RealAt(bytes, 260 + 10 * 7), block.X[7]);
  // A starts at 376 as 11 rows of 110 bytes, so entry [k][n] sits at 376 + 110k + 10n.
  EXPECT_EQ(RealAt(bytes, 376 + 110 * 2 + 10 * 9), block.A[2][9]);
  EXPECT_EQ(RealAt(bytes, 376 + 110 * 10 + 10 * 10), block.A[10][10]);
  // Padding bytes between the fields and after A must stay zero.
  for (std::size_t reserved : {34u, 39u, 370u, 375u, 1586u, 1591u})
    EXPECT_EQ(bytes[reserved], 0) << reserved;
}

TEST(GroupBlockCodecTest, DecodeReadsBackWhatEncodeWrote) {
  const auto bytes = Bytes(SampleBlock());
  // The round trip is compared byte for byte, which covers every field and every array slot at
  // once.
  EXPECT_EQ(Bytes(DecodeGroupBlock(bytes)), bytes);
}

TEST(GroupBlockCodecTest, TheFilePartLeavesTheTailAndACutValueZero) {
  const GroupBlock sample = SampleBlock();
  const auto bytes = Bytes(sample);
  // Only the first `kGroupBlockFileSize` bytes are decoded. Everything those bytes hold comes back
  // unchanged: A[8][7] occupies bytes 1326 to 1335.
  const GroupBlock decoded =
      DecodeGroupBlock(std::span<const std::uint8_t>(bytes.data(), kGroupBlockFileSize));
  EXPECT_EQ(decoded.G, 3);
  EXPECT_EQ(decoded.X[10], sample.X[10]);
  EXPECT_EQ(decoded.A[8][7], sample.A[8][7]);
  // A value cut by the end of the input is left zero rather than decoded in part, and so is
  // everything after it.
  EXPECT_EQ(decoded.A[8][8], 0.0L);  // bytes 1336..1345, cut at 1344
  EXPECT_EQ(decoded.A[10][10], 0.0L);
}

}  // namespace
}  // namespace vexilor
