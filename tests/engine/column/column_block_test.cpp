/*
 * Tests the binary block that stores a column problem. It checks the block's size and byte
 * offsets, exact round trips through encoding and decoding, and its place in a data file directly
 * behind a VLE section of 16 bytes per slot. The in-memory tests build a problem with
 * DistinctProblem, encode it, and read single fields back with RealAt. The file tests start from a
 * 160-byte section of 0xEE bytes and go through whole writes, reads and partial rewrites. Further
 * tests cover failure messages, refusal of stored values no entry could give, writes that run out
 * of disk space, and the dephlegmator trailer that may follow the block.
 */
#include "engine/column/column_block.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <span>

#include "engine/shell/lang.h"
#include "engine/shell/x87.h"
#include "engine/thermo/vle_fixtures.h"
#include "support/file_faults.h"

namespace vexilor {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
using Bytes = std::vector<std::uint8_t>;

// A problem whose every stored value differs from the others, so that a
// value read from a wrong offset shows. Its values are usable ones: the
// steam pressure within the steam tables, fractions within 0..1.
ColumnProblem DistinctProblem(int components, std::uint16_t trays) {
  // Allocate fixes the tray and component counts first; the loops below fill tables of the sizes
  // it gives.
  ColumnProblem p;
  p.Allocate(trays, components);
  p.UnitsKind = Units::Molar;
  p.HeatingKind = Heating::Live;
  // Each filled value is next / 7, after which next grows by one. SteamFlow is 1/7, SteamPressure
  // 1 + 2/7, ColumnPressure 3/7, and the first composition 4/10000.
  Real next = 1;
  auto fill = [&next](Real& value) { value = next++ / 7; };
  fill(p.SteamFlow);
  // Adding 1 keeps the steam pressure above the 0.5 that the refusal test finds below the tables.
  p.SteamPressure = 1 + next++ / 7;
  fill(p.ColumnPressure);
  // Compositions are divided by 10000 instead of 7 so that every fraction stays far below 1.
  for (auto* table : {&p.FeedComp, &p.LiveSteamComp})
    for (auto& stages : *table)
      for (Real& value : stages) value = next++ / 10000;
  for (auto* stages : {&p.FeedFlow, &p.LiveSteamFlow, &p.CatchFlow})
    for (Real& value : *stages) fill(value);
  fill(p.ConvConst);
  fill(p.BreakMeasure);
  // Entries past UnknownCount are left as they are.
  for (int i = 0; i < p.UnknownCount(); ++i) fill(p.Approx[i]);
  return p;
}

// Decodes the extended real starting at offset; the offsets below advance 10 bytes per real.
Real RealAt(const Bytes& bytes, std::size_t offset) {
  return DecodeExtended(
      std::span<const std::uint8_t>(bytes).subspan(offset).first<kExtendedSize>());
}

// Compares exactly every field the block stores; the dephlegmator setting is not among them and is
// checked on its own.
void ExpectSameProblem(const ColumnProblem& a, const ColumnProblem& b) {
  EXPECT_EQ(a.TrayCount, b.TrayCount);
  EXPECT_EQ(a.UnitsKind, b.UnitsKind);
  EXPECT_EQ(a.HeatingKind, b.HeatingKind);
  EXPECT_EQ(a.SteamFlow, b.SteamFlow);
  EXPECT_EQ(a.SteamPressure, b.SteamPressure);
  EXPECT_EQ(a.ColumnPressure, b.ColumnPressure);
  EXPECT_EQ(a.FeedComp, b.FeedComp);
  EXPECT_EQ(a.LiveSteamComp, b.LiveSteamComp);
  EXPECT_EQ(a.FeedFlow, b.FeedFlow);
  EXPECT_EQ(a.LiveSteamFlow, b.LiveSteamFlow);
  EXPECT_EQ(a.CatchFlow, b.CatchFlow);
  EXPECT_EQ(a.ConvConst, b.ConvConst);
  EXPECT_EQ(a.BreakMeasure, b.BreakMeasure);
  EXPECT_EQ(a.Approx, b.Approx);
}

// The 56 bytes are the header, the three steam and pressure reals and the two control constants.
// Each stage then adds 20 bytes per component for the two composition tables, 30 for the three
// flows, and 10 per unknown.
TEST(ColumnBlockTest, TwoComponentsAndNineteenTraysFillTheSolverVector) {
  // N = 21: 56 + 21 (30 * 2 + 40) bytes; Approx takes 63 of the 66 elements.
  EXPECT_EQ(ColumnBlockSize(2, 19), 2156u);
  const ColumnProblem p = DistinctProblem(2, 19);
  EXPECT_EQ(p.UnknownCount(), 63);
  EXPECT_EQ(EncodeColumnBlock(p).size(), 2156u);
}

// Three components and four trays make N = 6 stages. After a 6-byte header come 10-byte reals:
// steam flow, steam pressure, column pressure, the two composition tables, three flow vectors, two
// control constants and the approximation.
TEST(ColumnBlockTest, FieldsLieAtTheirOffsets) {
  const int n = 3;
  ColumnProblem p = DistinctProblem(n, 4);
  const Bytes small = EncodeColumnBlock(p);
  const std::size_t N = 6;
  // Bytes 0 and 1 decode as DataSource and BlockInFile. The tray count lies little-endian in bytes
  // 3 and 4 (4, 0). Byte 5 is 'l' for live heating.
  EXPECT_EQ(small[0], '2');
  EXPECT_EQ(small[1], '1');
  EXPECT_EQ(small[2], 2);
  EXPECT_EQ(small[3], 4);
  EXPECT_EQ(small[4], 0);
  EXPECT_EQ(small[5], 'l');
  EXPECT_EQ(RealAt(small, 6), p.SteamFlow);
  EXPECT_EQ(RealAt(small, 16), p.SteamPressure);
  EXPECT_EQ(RealAt(small, 26), p.ColumnPressure);
  // FeedComp component-major: component 1, stage 2.
  EXPECT_EQ(RealAt(small, 36 + 10 * (1 * N + 2)), p.FeedComp[1][2]);
  // LiveSteamComp follows FeedComp's n * N reals, also component-major: component 2, stage 5 lies
  // at 36 + 180 + 10 * 17 = 386.
  EXPECT_EQ(RealAt(small, 36 + 10 * n * N + 10 * (2 * N + 5)), p.LiveSteamComp[2][5]);
  EXPECT_EQ(RealAt(small, 36 + 20 * n * N + 10 * 3), p.FeedFlow[3]);
  EXPECT_EQ(RealAt(small, 36 + 20 * n * N + 10 * N + 10 * 1), p.LiveSteamFlow[1]);
  EXPECT_EQ(RealAt(small, 36 + 20 * n * N + 20 * N + 10 * 5), p.CatchFlow[5]);
  // The control constants start at 36 + 20 * 3 * 6 + 30 * 6 = 576 here, the value
  // ControlConstantsOffset must give.
  EXPECT_EQ(RealAt(small, 36 + 20 * n * N + 30 * N), p.ConvConst);
  EXPECT_EQ(RealAt(small, 46 + 20 * n * N + 30 * N), p.BreakMeasure);
  // The approximation starts 20 bytes after the constants, at 596, so index 23 lies at 596 + 230 =
  // 826.
  EXPECT_EQ(RealAt(small, 56 + 20 * n * N + 30 * N + 10 * 23), p.Approx[23]);
  EXPECT_EQ(ControlConstantsOffset(n, 4), 36 + 20 * n * N + 30 * N);
}

// Uses each component count at its largest tray count, so the longest blocks are tried. Equality
// is exact, so encoding must lose no bit of a Real.
TEST(ColumnBlockTest, DecodingGivesBackEveryValueExactly) {
  for (int n = 2; n <= 4; ++n) {
    const ColumnProblem p = DistinctProblem(n, static_cast<std::uint16_t>(MaxTrayCount(n)));
    const auto block = DecodeColumnBlock(EncodeColumnBlock(p), n);
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(block->DataSource, '2');
    EXPECT_EQ(block->BlockInFile, '1');
    ExpectSameProblem(block->Problem, p);
  }
}

// A block one byte short, or only 20 bytes (less than the header and first reals), decodes to no
// value rather than a partial problem.
TEST(ColumnBlockTest, BytesEndingBeforeTheBlockDoesAreNotABlock) {
  const Bytes bytes = EncodeColumnBlock(DistinctProblem(2, 3));
  EXPECT_FALSE(DecodeColumnBlock(std::span(bytes).first(bytes.size() - 1), 2).has_value());
  EXPECT_FALSE(DecodeColumnBlock(std::span(bytes).first(20), 2).has_value());
}

class ColumnBlockFileTest : public ::testing::Test {
 protected:
  // English is set for the tests that compare texts. The file starts as a VLE section of 0xEE
  // bytes, so any byte the block code changes in it shows.
  void SetUp() override {
    Lang = 1;
    file_ = folder_.File("mix.dat");
    WriteBytes(file_, Bytes(16 * kSlots, 0xEE));  // a VLE section of kSlots slots
  }
  void TearDown() override { Lang = savedLang_; }

  static constexpr std::uint16_t kSlots = 10;
  TempFolder folder_;
  std::string file_;

 private:
  // Read when the fixture is built and restored in TearDown, since tests here change Lang.
  std::uint8_t savedLang_ = Lang;
};

// The block is appended right after the 16 * kSlots = 160 bytes of the section. Presence reads
// false before the write and true after it.
TEST_F(ColumnBlockFileTest, BlockIsWrittenBehindTheSectionAndReadBack) {
  EXPECT_EQ(ColumnBlockPresent(file_, kSlots), false);
  const ColumnProblem p = DistinctProblem(2, 5);
  WriteColumnBlock(file_, kSlots, p);
  EXPECT_EQ(ColumnBlockPresent(file_, kSlots), true);
  const Bytes bytes = ReadBytes(file_);
  ASSERT_EQ(bytes.size(), 160 + ColumnBlockSize(2, 5));
  EXPECT_EQ(bytes[159], 0xEE);  // the VLE section is left alone
  EXPECT_EQ(bytes[160], '2');
  ExpectSameProblem(ReadColumnBlock(file_, kSlots, 2).Problem, p);
}

// A shorter block does not truncate the file. The longer block's tail stays, and reading follows
// the new header's tray count, so it returns the shorter problem.
TEST_F(ColumnBlockFileTest, ABlockForFewerTraysLeavesTheOldTailAndReadsAsItself) {
  WriteColumnBlock(file_, kSlots, DistinctProblem(2, 9));
  const std::size_t longSize = ReadBytes(file_).size();
  ColumnProblem shorter = DistinctProblem(2, 3);
  shorter.SteamFlow = 42;
  WriteColumnBlock(file_, kSlots, shorter);
  EXPECT_EQ(ReadBytes(file_).size(), longSize);
  ExpectSameProblem(ReadColumnBlock(file_, kSlots, 2).Problem, shorter);
}

// RewriteControlConstants stores ConvConst, BreakMeasure and the approximation, but not SteamFlow.
// RewriteBreakMeasure stores BreakMeasure only, so the ConvConst of 5 set before it is not kept.
// ReadApproximation copies only the first UnknownCount entries.
TEST_F(ColumnBlockFileTest, RewritesTouchOnlyTheirFields) {
  ColumnProblem p = DistinctProblem(2, 4);
  WriteColumnBlock(file_, kSlots, p);
  p.ConvConst = 0.25L;
  p.BreakMeasure = 3e-9L;
  p.Approx[7] = -1.5L;
  ColumnProblem stored = p;
  p.SteamFlow = 99;  // not a control constant: stays as stored
  RewriteControlConstants(file_, kSlots, p);
  // The expected SteamFlow is the one first written; DistinctProblem gives the same values again
  // for the same arguments.
  stored.SteamFlow = DistinctProblem(2, 4).SteamFlow;
  ExpectSameProblem(ReadColumnBlock(file_, kSlots, 2).Problem, stored);

  p.BreakMeasure = 1e-12L;
  p.ConvConst = 5;
  RewriteBreakMeasure(file_, kSlots, p);
  stored.BreakMeasure = 1e-12L;
  ExpectSameProblem(ReadColumnBlock(file_, kSlots, 2).Problem, stored);

  ColumnProblem reader = DistinctProblem(2, 4);
  reader.Approx.fill(0);
  // 65 is the solver vector's last index, past the 3 * 6 = 18 unknowns of a binary column with
  // four trays.
  reader.Approx[65] = 8;  // beyond the column's unknowns: untouched
  ReadApproximation(file_, kSlots, reader);
  for (int i = 0; i < reader.UnknownCount(); ++i) EXPECT_EQ(reader.Approx[i], stored.Approx[i]);
  EXPECT_EQ(reader.Approx[65], 8);
}

// Each message is the fixed text followed directly by the path, with no space; write failures add
// "\r\n" and the system's reason. A missing file gives ColumnBlockPresent no value at all, rather
// than false.
TEST_F(ColumnBlockFileTest, FailuresNameTheFile) {
  const std::string missing = folder_.File("none.dat");
  EXPECT_FALSE(ColumnBlockPresent(missing, kSlots).has_value());
  auto message = [](auto&& operation) {
    try {
      operation();
    } catch (const ColumnFileError& error) {
      return std::string(error.what());
    }
    return std::string("no failure");
  };
  const ColumnProblem p = DistinctProblem(2, 4);
  // file_ holds only the VLE section here, so there is no block to load.
  EXPECT_EQ(message([&] { ReadColumnBlock(file_, kSlots, 2); }),
            "It was not possible to load the data from the file" + file_);
  // A write says why it failed, on a line of its own.
  EXPECT_EQ(
      message([&] { WriteColumnBlock(missing, kSlots, p); }),
      "It was not possible to keep the data in a file" + missing + "\r\nNo such file or directory");
  EXPECT_EQ(
      message([&] { RewriteBreakMeasure(missing, kSlots, p); }),
      "It was not possible to keep the data in a file" + missing + "\r\nNo such file or directory");
  // /dev/null exists but is refused as not a regular file.
  EXPECT_EQ(message([&] { WriteColumnBlock("/dev/null", kSlots, p); }),
            "It was not possible to keep the data in a file/dev/null\r\nnot a regular file");
  ColumnProblem reader = p;
  EXPECT_EQ(message([&] { ReadApproximation(file_, kSlots, reader); }),
            "It was not possible to load the data from the file" + file_);
  // Lang 2 switches the messages to Russian.
  Lang = 2;
  EXPECT_EQ(message([&] { ReadColumnBlock(missing, kSlots, 2); }),
            "Не удалось загрузить данные из файла" + missing);
}

// The tray count is overwritten little-endian at file bytes 163 and 164: 20 as 20, 0 and 65535 as
// 255, 255. Each value must be refused with the load message followed by the allowed range.
TEST_F(ColumnBlockFileTest, StoredTrayCountBeyondTheSolverIsRefused) {
  ColumnProblem p = DistinctProblem(2, 4);
  WriteColumnBlock(file_, kSlots, p);
  // None, one above the 65 div 3 - 2 = 19 trays of a binary column, and
  // far above.
  for (const std::uint16_t trays : {0, 20, 65535}) {
    Bytes bytes = ReadBytes(file_);
    bytes[160 + 3] = static_cast<std::uint8_t>(trays & 0xFF);
    bytes[160 + 4] = static_cast<std::uint8_t>(trays >> 8);
    WriteBytes(file_, bytes);
    try {
      ReadColumnBlock(file_, kSlots, 2);
      FAIL() << "a block of " << trays << " trays was read";
    } catch (const ColumnFileError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.rfind(LoadFailureMessage(file_), 0), 0u) << message;
      EXPECT_NE(message.find("between 1 and 19"), std::string::npos) << message;
    }
  }
}

// Values that no entry gives would only fault in the calculation, far from
// the file: the block is refused with the file's message.
TEST_F(ColumnBlockFileTest, ValuesNoEntryGivesAreRefused) {
  // NaN and infinities go through the normal encoder, so only the read can catch them.
  constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();
  constexpr Real kInfinity = std::numeric_limits<Real>::infinity();
  struct Case {
    const char* name;
    std::function<void(ColumnProblem&)> damage;
  };
  // One damage per case, each applied to a copy of the same usable problem. The cases cover
  // non-finite values, negative flows, a fraction above 1, pressures at or below their limits, and
  // kinds outside their enums.
  const Case cases[] = {
      {"steam flow NaN", [](ColumnProblem& p) { p.SteamFlow = kNaN; }},
      {"negative steam flow", [](ColumnProblem& p) { p.SteamFlow = -1; }},
      {"steam pressure infinite", [](ColumnProblem& p) { p.SteamPressure = kInfinity; }},
      {"steam pressure below the tables", [](ColumnProblem& p) { p.SteamPressure = 0.5L; }},
      {"column pressure zero", [](ColumnProblem& p) { p.ColumnPressure = 0; }},
      {"column pressure -infinite", [](ColumnProblem& p) { p.ColumnPressure = -kInfinity; }},
      {"units 3", [](ColumnProblem& p) { p.UnitsKind = static_cast<Units>(3); }},
      {"heating x", [](ColumnProblem& p) { p.HeatingKind = static_cast<Heating>('x'); }},
      {"feed fraction above 1", [](ColumnProblem& p) { p.FeedComp[1][2] = 1.5L; }},
      {"live steam fraction NaN", [](ColumnProblem& p) { p.LiveSteamComp[0][0] = kNaN; }},
      {"negative feed flow", [](ColumnProblem& p) { p.FeedFlow[3] = -0.1L; }},
      {"live steam flow infinite", [](ColumnProblem& p) { p.LiveSteamFlow[0] = kInfinity; }},
      {"catch flow NaN", [](ColumnProblem& p) { p.CatchFlow[5] = kNaN; }},
      {"convergence constant infinite", [](ColumnProblem& p) { p.ConvConst = kInfinity; }},
      {"break measure NaN", [](ColumnProblem& p) { p.BreakMeasure = kNaN; }},
      {"last unknown infinite",
       [](ColumnProblem& p) { p.Approx[p.UnknownCount() - 1] = -kInfinity; }},
  };
  const ColumnProblem usable = DistinctProblem(2, 4);
  ASSERT_TRUE(StoredProblemUsable(usable));
  for (const Case& c : cases) {
    ColumnProblem damaged = usable;
    c.damage(damaged);
    EXPECT_FALSE(StoredProblemUsable(damaged)) << c.name;
    // The damaged problem is still written; the refusal must come on reading, with exactly the
    // load message and nothing added.
    WriteColumnBlock(file_, kSlots, damaged);
    try {
      ReadColumnBlock(file_, kSlots, 2);
      ADD_FAILURE() << c.name << ": read";
    } catch (const ColumnFileError& error) {
      EXPECT_EQ(error.what(), LoadFailureMessage(file_)) << c.name;
    }
  }
}

// One infinite stored entry makes the read fail as a whole: none of the entries before it reach
// the reader's vector.
TEST_F(ColumnBlockFileTest, AnApproximationReadBackWithAnInfinityLeavesTheOneInMemory) {
  ColumnProblem stored = DistinctProblem(2, 4);
  stored.Approx[2] = std::numeric_limits<Real>::infinity();
  WriteColumnBlock(file_, kSlots, stored);
  ColumnProblem reader = DistinctProblem(2, 4);
  const SolverVector before = reader.Approx;
  EXPECT_THROW(ReadApproximation(file_, kSlots, reader), ColumnFileError);
  EXPECT_EQ(reader.Approx, before);
}

// A write that the disk cannot hold is a failed write, and the file keeps
// exactly what it held, bytes and length: the block written whole over a
// file of equilibrium data alone, over a longer earlier block, then its
// constants rewritten, each with a file-size limit just short of what it
// needs (the write gets part of the way, as on a full disk).
TEST_F(ColumnBlockFileTest, AWriteTheDiskCannotHoldLeavesTheFileAsItWas) {
  const ColumnProblem p = DistinctProblem(2, 4);
  const std::string keepFailure = "It was not possible to keep the data in a file" + file_;
  // Each write runs under a file-size limit that ends before what it needs. The limit is lifted at
  // the end of the inner scope, before the file's bytes and length are compared with those it held
  // before.
  const auto expectUnchanged = [this, &keepFailure](const char* what, std::size_t limit,
                                                    const std::function<void()>& write) {
    const Bytes before = ReadBytes(file_);
    {
      testing::FileSizeLimit full(limit);
      try {
        write();
        ADD_FAILURE() << what << ": written";
      } catch (const ColumnFileError& error) {
        // The system's reason for exceeding the limit follows on its own line.
        EXPECT_EQ(error.what(), keepFailure + "\r\nFile too large") << what;
      }
    }
    EXPECT_EQ(ReadBytes(file_), before) << what;
  };
  // One byte short of the file the write would produce. After the failure the file still holds
  // only the 160-byte section.
  expectUnchanged("a block behind the equilibrium data", 160 + ColumnBlockSize(2, 4) - 1,
                  [&] { WriteColumnBlock(file_, kSlots, p); });
  EXPECT_EQ(ReadBytes(file_).size(), 160u);

  // A 1-tray block written over a 3-tray one leaves the file at the 3-tray length. The 4-tray
  // block p needs more, and the limit is set at that length.
  WriteColumnBlock(file_, kSlots, DistinctProblem(2, 3));
  WriteColumnBlock(file_, kSlots, DistinctProblem(2, 1));  // a short block over a longer one
  const std::size_t size = ReadBytes(file_).size();
  expectUnchanged("a longer block", size, [&] { WriteColumnBlock(file_, kSlots, p); });
  // With the limit at the current size, the test expects these rewrites to fail as well and leave
  // every byte in place.
  expectUnchanged("the control constants", size,
                  [&] { RewriteControlConstants(file_, kSlots, p); });
  expectUnchanged("the break measure", size,
                  [&] { RewriteBreakMeasure(file_, kSlots, DistinctProblem(2, 19)); });
}

// The setting of a fixed top rides behind the block; a column as
// documented leaves the file exactly in the documented layout.
TEST_F(ColumnBlockFileTest, TheDephlegmatorSettingIsKeptBehindTheBlockWhenItFixesTheTop) {
  // One setting per mode that fixes the top: total condensation with value 0, a reflux ratio, and
  // a negative heat load.
  const DephlegmatorSetting settings[] = {{DephlegmatorMode::TotalCondensation, 0},
                                          {DephlegmatorMode::RefluxRatio, 2.75L},
                                          {DephlegmatorMode::HeatLoad, -1234.5L}};
  for (const DephlegmatorSetting& setting : settings) {
    SCOPED_TRACE(DephlegmatorModeName(setting.Mode));
    WriteBytes(file_, Bytes(16 * kSlots, 0xEE));
    ColumnProblem p = DistinctProblem(2, 4);
    p.Dephlegmator = setting;
    WriteColumnBlock(file_, kSlots, p);
    const Bytes bytes = ReadBytes(file_);
    // The trailer follows the block directly. It holds the 8-byte tag "VXDEPHL1", one mode byte at
    // offset 8, and the value as an extended real from offset 9.
    ASSERT_EQ(bytes.size(), 160 + ColumnBlockSize(2, 4) + kDephlegmatorTrailerSize);
    const std::size_t at = 160 + ColumnBlockSize(2, 4);
    EXPECT_EQ(std::string(bytes.begin() + at, bytes.begin() + at + 8), "VXDEPHL1");
    EXPECT_EQ(bytes[at + 8], static_cast<std::uint8_t>(setting.Mode));
    EXPECT_EQ(RealAt(bytes, at + 9), setting.Value);
    const ColumnProblem read = ReadColumnBlock(file_, kSlots, 2).Problem;
    ExpectSameProblem(read, p);
    EXPECT_EQ(read.Dephlegmator, setting);
  }
}

TEST_F(ColumnBlockFileTest, ADocumentedColumnWrittenOverAFixedTopClearsItsSetting) {
  ColumnProblem fixed = DistinctProblem(2, 4);
  fixed.Dephlegmator = {DephlegmatorMode::RefluxRatio, 3};
  // A column without a fixed top, written over one with a trailer, must read back with the default
  // setting.
  WriteColumnBlock(file_, kSlots, fixed);
  const ColumnProblem documented = DistinctProblem(2, 4);
  WriteColumnBlock(file_, kSlots, documented);
  EXPECT_EQ(ReadColumnBlock(file_, kSlots, 2).Problem.Dephlegmator, DephlegmatorSetting{});

  // A file that never held a setting gets no byte more.
  WriteBytes(file_, Bytes(16 * kSlots, 0xEE));
  // On a fresh section, a column without a fixed top grows the file by the block alone, with no
  // trailer.
  WriteColumnBlock(file_, kSlots, documented);
  EXPECT_EQ(ReadBytes(file_).size(), 160 + ColumnBlockSize(2, 4));
}

TEST_F(ColumnBlockFileTest, ASettingThatCannotBeUsedIsRefusedWithTheLoadMessage) {
  struct Case {
    const char* Name;
    std::uint8_t Mode;
    Real Value;
  };
  // Each case appends a hand-made trailer behind a valid block. The cases are an unknown mode,
  // mode 0 (the documented mode, which is refused behind the tag), a reflux ratio of NaN or 0, and
  // a positive heat load.
  const Case cases[] = {{"unknown mode", 7, 1},
                        {"documented mode behind the tag", 0, 0},
                        {"reflux ratio NaN", 2, std::numeric_limits<Real>::quiet_NaN()},
                        {"reflux ratio 0", 2, 0},
                        {"positive heat load", 3, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteBytes(file_, Bytes(16 * kSlots, 0xEE));
    WriteColumnBlock(file_, kSlots, DistinctProblem(2, 4));
    Bytes bytes = ReadBytes(file_);
    // The tag and mode byte are laid out as the writer does, followed by the value encoded as an
    // extended real.
    const Bytes tag = {'V', 'X', 'D', 'E', 'P', 'H', 'L', '1', c.Mode};
    bytes.insert(bytes.end(), tag.begin(), tag.end());
    std::array<std::uint8_t, kExtendedSize> value{};
    EncodeExtended(c.Value, value);
    bytes.insert(bytes.end(), value.begin(), value.end());
    WriteBytes(file_, bytes);
    try {
      ReadColumnBlock(file_, kSlots, 2);
      ADD_FAILURE() << "read";
    } catch (const ColumnFileError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with(LoadFailureMessage(file_)));
    }
  }
}

}  // namespace
}  // namespace vexilor
