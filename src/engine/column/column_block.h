// The column data block: a column problem stored in the VLE data file right
// behind the equilibrium data (at byte 16 * C, C being the slots of the VLE
// section), so that a calculation can be repeated or continued.
//
// Layout, n components, N = NT + 2 stages, integers little-endian, reals as
// 10-byte x87 extended values, arrays without gaps:
//   0 DataSource ('2')   1 BlockInFile ('1')   2 UnitsKind   3 TrayCount (u16)
//   5 HeatingKind   6 SteamFlow   16 SteamPressure   26 ColumnPressure
//   36 FeedComp [n][N]   36+10nN LiveSteamComp [n][N]   36+20nN FeedFlow [N]
//   +10N LiveSteamFlow [N]   +20N CatchFlow [N]   36+20nN+30N ConvConst
//   46+20nN+30N BreakMeasure   56+20nN+30N Approx [N(n+1)]
// Neither n nor the names are stored: a block means something only behind
// the VLE data it was written with. Nothing follows it; a longer file (an
// earlier, larger block) keeps its tail.
//
// A column whose top the engineer fixes keeps that setting right behind its
// block, 19 bytes: the tag "VXDEPHL1", the mode (1 total condensation,
// 2 reflux ratio, 3 heat load) and the value (the reflux ratio, or the heat
// load in kW) as a 10-byte real. A column as documented has nothing there:
// its file stays exactly the documented layout. Files without the tag
// behind the block, all written before the setting existed among them,
// read as documented.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/column/column_problem.h"
#include "engine/shell/topic.h"

namespace vexilor {

//! A column problem as a block holds it, with the two run-state characters.
struct ColumnBlock {
  ColumnProblem Problem;
  char DataSource = '2';
  char BlockInFile = '1';
};

//! Bytes of the block of a column with `components` components and
//! trayCount trays: 56 + N (30 n + 40).
std::size_t ColumnBlockSize(int components, int trayCount);
//! Offset of ConvConst within the block: 36 + 20 n N + 30 N.
std::size_t ControlConstantsOffset(int components, int trayCount);

//! The block of problem, with DataSource '2' and BlockInFile '1'.
std::vector<std::uint8_t> EncodeColumnBlock(const ColumnProblem& problem);

//! Reads a block of `components` components from bytes (the bytes from
//! the start of the block on). nullopt when the bytes end before the block
//! does. The tray count is taken as stored; callers check it. FeedTrays and
//! CatchTrays are left empty.
std::optional<ColumnBlock> DecodeColumnBlock(std::span<const std::uint8_t> bytes, int components);

//! Bytes of the dephlegmator setting behind a block.
inline constexpr std::size_t kDephlegmatorTrailerSize = 19;

//! The setting's bytes behind a block (empty for the documented mode).
std::vector<std::uint8_t> EncodeDephlegmatorTrailer(const DephlegmatorSetting& setting);

//! The setting stored behind a block, from the bytes after the block's end:
//! documented when they do not begin with the tag; nullopt when they do but
//! hold no setting that fixes the top with a finite value.
std::optional<DephlegmatorSetting> DecodeDephlegmatorTrailer(std::span<const std::uint8_t> bytes);

//! Whether a problem read from a block can be calculated: every real
//! finite, the units 1 or 2, the heating 'd', 'D', 'l' or 'L', a column
//! pressure above 0, a steam pressure within the steam tables, no negative
//! flow and every fraction within 0..1. Blocks are written from entries
//! checked alike; anything else is a damaged or foreign block.
bool StoredProblemUsable(const ColumnProblem& problem);

//! A block operation failed; what() is the message for the user, in the
//! language of interface, ending with the file name. Its topic tells a
//! block that could not be read (DataFileNotLoaded) from one that could not
//! be written (DataFileNotKept).
class ColumnFileError : public std::runtime_error {
 public:
  ColumnFileError(const std::string& message, Topic topic)
      : std::runtime_error(message), topic_(topic) {}
  Topic Id() const { return topic_; }

 private:
  Topic topic_;
};

//! Whether the file holds at least one whole 16-byte slot after its first
//! slotCount slots (the end-of-data test); nullopt when it cannot be opened.
std::optional<bool> ColumnBlockPresent(const std::string& fileName, std::uint16_t slotCount);

//! Reads the block behind slotCount slots. A block that cannot be read,
//! whose tray count does not fit the solver or whose values are not
//! usable (StoredProblemUsable) throws ColumnFileError.
ColumnBlock ReadColumnBlock(const std::string& fileName, std::uint16_t slotCount, int components);

//! Writes the whole block of problem into the existing file, without
//! truncating it, with the dephlegmator setting behind it when the setting
//! fixes the top (the tag of an earlier setting there is cleared otherwise).
//! Every write into the file is read back and compared: a write the file
//! does not hold afterwards throws ColumnFileError, as a failed one does,
//! with the system's reason on a line of its own; the file then holds
//! exactly what it held before (bytes and length). A name that is not a
//! regular file is refused. The same holds for the rewrites below.
void WriteColumnBlock(const std::string& fileName, std::uint16_t slotCount,
                      const ColumnProblem& problem);

//! Rewrites ConvConst, BreakMeasure and Approx of the stored block.
void RewriteControlConstants(const std::string& fileName, std::uint16_t slotCount,
                             const ColumnProblem& problem);

//! Rewrites BreakMeasure of the stored block.
void RewriteBreakMeasure(const std::string& fileName, std::uint16_t slotCount,
                         const ColumnProblem& problem);

//! Reads Approx of the stored block into problem.Approx (the other
//! elements are left as they are). Throws ColumnFileError.
void ReadApproximation(const std::string& fileName, std::uint16_t slotCount,
                       ColumnProblem& problem);

//! "It was not possible to load the data from the file" + fileName.
std::string LoadFailureMessage(const std::string& fileName);
//! "It was not possible to keep the data in a file" + fileName.
std::string KeepFailureMessage(const std::string& fileName);

}  // namespace vexilor
