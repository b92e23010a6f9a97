/*
 * Lays out, encodes and decodes the column block of a VLE data file, which starts after slotCount
 * slots of kSlotSize bytes. The block holds a header, the per-stage compositions and flows, two
 * control constants and the approximation. Numbers are written in kExtendedSize-byte extended form
 * and words low byte first, and an optional tagged dephlegmator trailer may follow. Reading goes
 * ReadFrom, then DecodeColumnBlock, StoredProblemUsable and DecodeDephlegmatorTrailer, and any
 * rejection throws ColumnFileError. Writing encodes through BlockWriter, then WriteAt overwrites
 * the file in place, reads the bytes back to check them, and restores the old bytes and length on
 * failure. Partial rewrites reach their fields through the same offset functions.
 */
#include "engine/column/column_block.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>

#include "engine/column/run_texts.h"
#include "engine/shell/x87.h"
#include "engine/thermo/vle_file.h"

namespace vexilor {

namespace {

// Two marker bytes, the units byte, the tray-count word and the heating byte make 6 bytes;
// SteamFlow, SteamPressure and ColumnPressure fill the rest.
constexpr std::size_t kHeaderSize = 36;  // up to and including ColumnPressure
// The tray count follows the two marker bytes and the units byte.
constexpr std::size_t kTrayCountOffset = 3;

std::size_t ApproxOffset(int n, int trayCount) {
  // The approximation follows ConvConst and BreakMeasure, the two numbers at
  // ControlConstantsOffset.
  return ControlConstantsOffset(n, trayCount) + 2 * kExtendedSize;
}

std::size_t ApproxCount(int n, int trayCount) {
  // (trayCount + 2) stages times (n + 1) unknowns per stage: 3 components and 10 trays give 12 × 4
  // = 48 numbers.
  return static_cast<std::size_t>(trayCount + 2) * static_cast<std::size_t>(n + 1);
}

std::streamoff BlockStart(std::uint16_t slotCount) {
  return static_cast<std::streamoff>(slotCount) * static_cast<std::streamoff>(kSlotSize);
}

class BlockWriter {
 public:
  // Words go out low byte first, so 0x1234 is written as 0x34, 0x12.
  void Byte(std::uint8_t value) { bytes_.push_back(value); }
  void Word(std::uint16_t value) {
    Byte(static_cast<std::uint8_t>(value & 0xFF));
    Byte(static_cast<std::uint8_t>(value >> 8));
  }
  void Number(Real value) {
    std::array<std::uint8_t, kExtendedSize> encoded{};
    EncodeExtended(value, encoded);
    bytes_.insert(bytes_.end(), encoded.begin(), encoded.end());
  }
  void Numbers(std::span<const Real> values) {
    for (const Real value : values) Number(value);
  }
  std::vector<std::uint8_t>& Bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Byte, Word and Number do no bounds check of their own. Every caller confirms the length first,
// with Has or a size test, before reading.
class BlockReader {
 public:
  explicit BlockReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool Has(std::size_t count) const { return bytes_.size() - position_ >= count; }
  std::uint8_t Byte() { return bytes_[position_++]; }
  std::uint16_t Word() {
    const std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low | (Byte() << 8));
  }
  Real Number() {
    const Real value = DecodeExtended(bytes_.subspan(position_).first<kExtendedSize>());
    position_ += kExtendedSize;
    return value;
  }
  void Numbers(std::span<Real> values) {
    for (Real& value : values) value = Number();
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

// A file opened for a block write, closed on every path.
class Descriptor {
 public:
  // Owns the descriptor; with copying deleted, it is closed exactly once, on every return path.
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return descriptor_; }

 private:
  int descriptor_;
};

// pread or pwrite of all the bytes, whatever the system does at a time; a
// short count at the end of the file or of the disk is a failure.
template <class Bytes, class Transfer>
bool AllAt(Transfer transfer, int descriptor, Bytes bytes, off_t offset) {
  // Loops until every byte has moved, advancing both the span and the offset. EINTR retries; an
  // error or a zero count (end of file or disk) returns false.
  while (!bytes.empty()) {
    const ssize_t done = transfer(descriptor, bytes.data(), bytes.size(), offset);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(done));
    offset += done;
  }
  return true;
}

bool WriteAllAt(int descriptor, std::span<const std::uint8_t> bytes, off_t offset) {
  return AllAt(::pwrite, descriptor, bytes, offset);
}

bool ReadAllAt(int descriptor, std::span<std::uint8_t> bytes, off_t offset) {
  return AllAt(::pread, descriptor, bytes, offset);
}

// Writes bytes into the existing file at offset, without truncating it,
// and reads them back: a short write (a full disk, a file-size limit) or a
// file changed under the writer shows as a difference. A write that fails
// puts back what the file held, bytes and length: the overwritten bytes
// already have their place on the disk, and cutting the file to its old
// length gives back what it grew by. Returns the system's reason of a
// failure.
std::optional<std::string> WriteAt(const std::string& fileName, std::streamoff offset,
                                   std::span<const std::uint8_t> bytes) {
  // Opened without O_CREAT or O_TRUNC: the file must exist, and bytes outside the written range
  // are kept.
  const Descriptor file(::open(fileName.c_str(), O_RDWR | O_CLOEXEC));
  if (file.Get() < 0) return std::strerror(errno);
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0) return std::strerror(errno);
  // A device or a pipe is no data file: nothing is written into it.
  if (!S_ISREG(status.st_mode)) return std::string("not a regular file");
  const off_t oldSize = status.st_size;
  const auto at = static_cast<off_t>(offset);
  // Saves only the part of the range that already exists. Old size 100, offset 90 and 20 bytes
  // save 10 bytes; an offset past the end saves none.
  std::vector<std::uint8_t> old(static_cast<std::size_t>(
      std::clamp<off_t>(oldSize - at, 0, static_cast<off_t>(bytes.size()))));
  if (!ReadAllAt(file.Get(), old, at)) return std::strerror(errno != 0 ? errno : EIO);

  // Cleared so that a failure that sets no errno, such as a read-back that differs, is reported as
  // EIO.
  errno = 0;
  std::vector<std::uint8_t> stored(bytes.size());
  // Short-circuits in order: write, fsync, read back, compare. The first step that fails stops the
  // chain.
  const bool written = WriteAllAt(file.Get(), bytes, at) && ::fsync(file.Get()) == 0 &&
                       ReadAllAt(file.Get(), stored, at) &&
                       std::equal(stored.begin(), stored.end(), bytes.begin(), bytes.end());
  if (written) return std::nullopt;
  const int cause = errno != 0 ? errno : EIO;
  // Puts back the saved bytes, cuts the file to its old size so any growth is removed, and syncs.
  const bool restored = WriteAllAt(file.Get(), old, at) && ::ftruncate(file.Get(), oldSize) == 0 &&
                        ::fsync(file.Get()) == 0;
  std::string reason = std::strerror(cause);
  if (!restored) reason += "; the earlier content could not be put back";
  return reason;
}

constexpr Real kLargest = std::numeric_limits<Real>::max();

// The eight bytes that mark a dephlegmator trailer after the block.
constexpr std::array<std::uint8_t, 8> kDephlegmatorTag = {'V', 'X', 'D', 'E', 'P', 'H', 'L', '1'};

bool StartsWithTag(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= kDephlegmatorTag.size() &&
         std::equal(kDephlegmatorTag.begin(), kDephlegmatorTag.end(), bytes.begin());
}

// NaN lies within no bounds.
bool AllWithin(std::span<const Real> values, Real low, Real high) {
  return std::all_of(values.begin(), values.end(),
                     [low, high](Real value) { return value >= low && value <= high; });
}

bool AllFinite(std::span<const Real> values) {
  // ±max excludes both infinities, and the comparisons in AllWithin exclude NaN.
  return AllWithin(values, -kLargest, kLargest);
}

// The bytes of the file from offset to its end; nullopt when it cannot be
// opened or is shorter than offset.
std::optional<std::vector<std::uint8_t>> ReadFrom(const std::string& fileName,
                                                  std::streamoff offset) {
  std::ifstream file(fileName, std::ios::binary);
  if (!file) return std::nullopt;
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (!file || size < offset) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size - offset));
  file.seekg(offset);
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) return std::nullopt;
  return bytes;
}

void WriteOrThrow(const std::string& fileName, std::streamoff offset,
                  std::span<const std::uint8_t> bytes) {
  if (const auto reason = WriteAt(fileName, offset, bytes))
    throw ColumnFileError(KeepFailureMessage(fileName) + "\r\n" + *reason, Topic::DataFileNotKept);
}

}  // namespace

// With 3 components and 10 trays this is 36 + 108·E for the data, plus 2·E for the constants, plus
// 48·E for the approximation: 36 + 158·E, where E is kExtendedSize.
std::size_t ColumnBlockSize(int components, int trayCount) {
  return ApproxOffset(components, trayCount) + kExtendedSize * ApproxCount(components, trayCount);
}

std::size_t ControlConstantsOffset(int components, int trayCount) {
  const auto n = static_cast<std::size_t>(components);
  const auto stages = static_cast<std::size_t>(trayCount + 2);
  // 2·n·stages for the feed and live-steam compositions, 3·stages for the feed, live-steam and
  // catch flow arrays.
  return kHeaderSize + kExtendedSize * (2 * n * stages + 3 * stages);
}

std::vector<std::uint8_t> EncodeColumnBlock(const ColumnProblem& problem) {
  BlockWriter out;
  // Two marker bytes, read back by DecodeColumnBlock as DataSource and BlockInFile. The field
  // order here must match DecodeColumnBlock exactly.
  out.Byte('2');
  out.Byte('1');
  out.Byte(static_cast<std::uint8_t>(problem.UnitsKind));
  out.Word(problem.TrayCount);
  out.Byte(static_cast<std::uint8_t>(problem.HeatingKind));
  out.Number(problem.SteamFlow);
  out.Number(problem.SteamPressure);
  out.Number(problem.ColumnPressure);
  for (const auto& stages : problem.FeedComp) out.Numbers(stages);
  for (const auto& stages : problem.LiveSteamComp) out.Numbers(stages);
  out.Numbers(problem.FeedFlow);
  out.Numbers(problem.LiveSteamFlow);
  out.Numbers(problem.CatchFlow);
  out.Number(problem.ConvConst);
  out.Number(problem.BreakMeasure);
  // Only the first ApproxCount entries are written, although Approx is larger.
  out.Numbers(
      std::span(problem.Approx).first(ApproxCount(problem.ComponentCount(), problem.TrayCount)));
  return std::move(out.Bytes());
}

// Returns nullopt, never throws, when the bytes are too short or the approximation would not fit
// the solver.
std::optional<ColumnBlock> DecodeColumnBlock(std::span<const std::uint8_t> bytes, int components) {
  BlockReader in(bytes);
  if (!in.Has(kHeaderSize)) return std::nullopt;
  ColumnBlock block;
  ColumnProblem& problem = block.Problem;
  block.DataSource = static_cast<char>(in.Byte());
  block.BlockInFile = static_cast<char>(in.Byte());
  problem.UnitsKind = static_cast<Units>(in.Byte());
  const std::uint16_t trayCount = in.Word();
  const std::size_t approxCount = ApproxCount(components, trayCount);
  // The approximation count is checked against kSolverSize before Allocate. The 5 subtracted is
  // the two markers, the units byte and the tray word already read.
  if (approxCount > kSolverSize || !in.Has(ColumnBlockSize(components, trayCount) - 5))
    return std::nullopt;
  // Sizes the arrays from the stored tray count, so each Numbers call below reads the right count.
  problem.Allocate(trayCount, components);
  problem.HeatingKind = static_cast<Heating>(in.Byte());
  problem.SteamFlow = in.Number();
  problem.SteamPressure = in.Number();
  problem.ColumnPressure = in.Number();
  for (auto& stages : problem.FeedComp) in.Numbers(stages);
  for (auto& stages : problem.LiveSteamComp) in.Numbers(stages);
  in.Numbers(problem.FeedFlow);
  in.Numbers(problem.LiveSteamFlow);
  in.Numbers(problem.CatchFlow);
  problem.ConvConst = in.Number();
  problem.BreakMeasure = in.Number();
  in.Numbers(std::span(problem.Approx).first(approxCount));
  return block;
}

std::vector<std::uint8_t> EncodeDephlegmatorTrailer(const DephlegmatorSetting& setting) {
  // An unspecified setting writes no trailer at all.
  if (!setting.Specified()) return {};
  BlockWriter out;
  for (const std::uint8_t byte : kDephlegmatorTag) out.Byte(byte);
  out.Byte(static_cast<std::uint8_t>(setting.Mode));
  out.Number(setting.Value);
  return std::move(out.Bytes());
}

std::optional<DephlegmatorSetting> DecodeDephlegmatorTrailer(std::span<const std::uint8_t> bytes) {
  DephlegmatorSetting setting;
  // No tag means no trailer: the default setting is returned, which is not an error.
  if (!StartsWithTag(bytes)) return setting;
  if (bytes.size() < kDephlegmatorTrailerSize) return std::nullopt;
  BlockReader in(bytes.subspan(kDephlegmatorTag.size()));
  const std::uint8_t mode = in.Byte();
  setting.Value = in.Number();
  // A mode outside TotalCondensation to HeatLoad, or a value that is not finite, rejects the whole
  // trailer.
  if (mode < static_cast<std::uint8_t>(DephlegmatorMode::TotalCondensation) ||
      mode > static_cast<std::uint8_t>(DephlegmatorMode::HeatLoad) ||
      !AllFinite(std::span(&setting.Value, 1)))
    return std::nullopt;
  setting.Mode = static_cast<DephlegmatorMode>(mode);
  return setting;
}

bool StoredProblemUsable(const ColumnProblem& p) {
  // The last component of a feed is 1 minus the others: it may miss 0 by
  // the rounding of that difference.
  constexpr Real kFractionTolerance = 1e-9L;
  const Real scalars[] = {p.SteamFlow, p.SteamPressure, p.ColumnPressure, p.ConvConst,
                          p.BreakMeasure};
  // Only the first UnknownCount approximation values must be finite.
  bool usable = AllFinite(scalars) && (p.UnitsKind == Units::Mass || p.UnitsKind == Units::Molar) &&
                (p.DeadSteam() || p.LiveSteam()) && p.SteamFlow >= 0 &&
                p.SteamPressure >= kMinSteamPressure && p.SteamPressure <= kMaxSteamPressure &&
                p.ColumnPressure > 0 &&
                AllFinite(std::span(p.Approx).first(static_cast<std::size_t>(p.UnknownCount())));
  // Each fraction must lie in [-1e-9, 1 + 1e-9]: -1e-10 passes, -1e-8 fails.
  for (const auto* table : {&p.FeedComp, &p.LiveSteamComp}) {
    for (const auto& stages : *table)
      usable = usable && AllWithin(stages, -kFractionTolerance, 1 + kFractionTolerance);
  }
  // Every flow must be finite and not negative.
  for (const auto* flows : {&p.FeedFlow, &p.LiveSteamFlow, &p.CatchFlow})
    usable = usable && AllWithin(*flows, 0, kLargest);
  return usable;
}

std::optional<bool> ColumnBlockPresent(const std::string& fileName, std::uint16_t slotCount) {
  std::ifstream file(fileName, std::ios::binary);
  // nullopt when the size cannot be learned, so the caller can tell "unreadable" apart from "no
  // block".
  if (!file) return std::nullopt;
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (!file) return std::nullopt;
  // A file of 16-byte slots is at its end once no whole slot is left.
  return size / static_cast<std::streamoff>(kSlotSize) > slotCount;
}

// The tray count is read from the raw bytes and checked before decoding. Then come the decode and
// usability checks, then the trailer right after the block, checked against the distillate per
// hour.
ColumnBlock ReadColumnBlock(const std::string& fileName, std::uint16_t slotCount, int components) {
  const auto bytes = ReadFrom(fileName, BlockStart(slotCount));
  if (!bytes || bytes->size() < kTrayCountOffset + 2)
    throw ColumnFileError(LoadFailureMessage(fileName), Topic::DataFileNotLoaded);
  // Little-endian, as BlockWriter::Word writes it.
  const int trayCount = (*bytes)[kTrayCountOffset] | ((*bytes)[kTrayCountOffset + 1] << 8);
  // A tray count the solver cannot hold would overrun the unknowns.
  if (auto problem = TrayCountProblem(trayCount, components))
    throw ColumnFileError(LoadFailureMessage(fileName) + "\r\n" + *problem,
                          Topic::DataFileNotLoaded);
  auto block = DecodeColumnBlock(*bytes, components);
  // NaN, infinities and values no entry gives would only fault far from
  // the file, in the calculation.
  if (!block || !StoredProblemUsable(block->Problem))
    throw ColumnFileError(LoadFailureMessage(fileName), Topic::DataFileNotLoaded);
  ColumnProblem& problem = block->Problem;
  const auto setting = DecodeDephlegmatorTrailer(
      std::span(*bytes).subspan(ColumnBlockSize(components, problem.TrayCount)));
  if (!setting) throw ColumnFileError(LoadFailureMessage(fileName), Topic::DataFileNotLoaded);
  if (auto fault = DephlegmatorProblem(*setting, PerHourOf(problem.Distillate()), trayCount))
    throw ColumnFileError(LoadFailureMessage(fileName) + "\r\n" + *fault, Topic::DataFileNotLoaded);
  problem.Dephlegmator = *setting;
  return std::move(*block);
}

void WriteColumnBlock(const std::string& fileName, std::uint16_t slotCount,
                      const ColumnProblem& problem) {
  std::vector<std::uint8_t> bytes = EncodeColumnBlock(problem);
  if (problem.Dephlegmator.Specified()) {
    const auto trailer = EncodeDephlegmatorTrailer(problem.Dephlegmator);
    bytes.insert(bytes.end(), trailer.begin(), trailer.end());
  } else {
    // The tail of an earlier, equally large block of a fixed top would
    // otherwise be read as this column's setting.
    const auto tail =
        ReadFrom(fileName, BlockStart(slotCount) + static_cast<std::streamoff>(bytes.size()));
    // Zeroing as many bytes as the tag spoils an old trailer's tag, so a later read finds no tag
    // and takes the default setting.
    if (tail && StartsWithTag(*tail)) bytes.resize(bytes.size() + kDephlegmatorTag.size(), 0);
  }
  WriteOrThrow(fileName, BlockStart(slotCount), bytes);
}

// The offsets come from the problem's component and tray counts, which must equal those of the
// stored block.
void RewriteControlConstants(const std::string& fileName, std::uint16_t slotCount,
                             const ColumnProblem& problem) {
  const int n = problem.ComponentCount();
  BlockWriter out;
  out.Number(problem.ConvConst);
  out.Number(problem.BreakMeasure);
  out.Numbers(std::span(problem.Approx).first(ApproxCount(n, problem.TrayCount)));
  WriteOrThrow(fileName,
               BlockStart(slotCount) +
                   static_cast<std::streamoff>(ControlConstantsOffset(n, problem.TrayCount)),
               out.Bytes());
}

// BreakMeasure is the second number at the control-constants offset, one extended number after
// ConvConst.
void RewriteBreakMeasure(const std::string& fileName, std::uint16_t slotCount,
                         const ColumnProblem& problem) {
  BlockWriter out;
  out.Number(problem.BreakMeasure);
  const std::size_t offset =
      ControlConstantsOffset(problem.ComponentCount(), problem.TrayCount) + kExtendedSize;
  WriteOrThrow(fileName, BlockStart(slotCount) + static_cast<std::streamoff>(offset), out.Bytes());
}

void ReadApproximation(const std::string& fileName, std::uint16_t slotCount,
                       ColumnProblem& problem) {
  const int n = problem.ComponentCount();
  const std::size_t count = ApproxCount(n, problem.TrayCount);
  const auto bytes =
      ReadFrom(fileName, BlockStart(slotCount) +
                             static_cast<std::streamoff>(ApproxOffset(n, problem.TrayCount)));
  if (!bytes || count > kSolverSize || bytes->size() < count * kExtendedSize)
    throw ColumnFileError(LoadFailureMessage(fileName), Topic::DataFileNotLoaded);
  // Decodes into a copy, so the problem is left unchanged when any value proves not finite.
  SolverVector approx = problem.Approx;
  BlockReader in(*bytes);
  in.Numbers(std::span(approx).first(count));
  if (!AllFinite(std::span(approx).first(count)))
    throw ColumnFileError(LoadFailureMessage(fileName), Topic::DataFileNotLoaded);
  problem.Approx = approx;
}

std::string LoadFailureMessage(const std::string& fileName) {
  // The localized text, followed directly by the file name.
  return std::string(run_texts::kLoadFailure.Get()) + fileName;
}

std::string KeepFailureMessage(const std::string& fileName) {
  return std::string(run_texts::kKeepFailure.Get()) + fileName;
}

}  // namespace vexilor
