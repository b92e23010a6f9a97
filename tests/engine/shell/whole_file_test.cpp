/*
 * Checks whole-file output in a fresh folder from FileFolderTest. WriteWholeFile returns nullopt
 * on success and an error text otherwise. It can keep the replaced file as a .bak copy, and it
 * keeps the replaced file's permissions and symbolic links. WriteFileSet writes several files as
 * one set, naming the file and reason on failure. It removes the stale names only once the whole
 * set is written. OutputTargetProblem says whether a path can take output. ReadOnlyFolder and
 * FileSizeLimit cause failures only while they are in scope. Tests that cannot cause a refusal are
 * skipped.
 */
#include "engine/shell/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/shell/file_folder_fixture.h"
#include "support/file_faults.h"

namespace vexilor {
namespace {

using testing::FileSizeLimit;
using testing::ReadOnlyFolder;

class WholeFileTest : public testing::FileFolderTest {};

// The second call asks for no backup, so the .bak from the first call must stay untouched.
TEST_F(WholeFileTest, ReplacesTheFileAndKeepsTheOldOneAsItsBackupWhenAsked) {
  Write(Path("out.txt"), "old text that is longer than the new one");
  Write(Path("out.bak"), "older backup");
  ASSERT_EQ(WriteWholeFile(Path("out.txt"), "new", KeepBackup::Yes), std::nullopt);
  EXPECT_EQ(Read(Path("out.txt")), "new");
  EXPECT_EQ(Read(Path("out.bak")), "old text that is longer than the new one");

  ASSERT_EQ(WriteWholeFile(Path("out.txt"), "newer"), std::nullopt);
  EXPECT_EQ(Read(Path("out.txt")), "newer");
  EXPECT_EQ(Read(Path("out.bak")), "old text that is longer than the new one");
  EXPECT_EQ(Names(), (std::vector<std::string>{"out.bak", "out.txt"}));
}

TEST_F(WholeFileTest, ANewFileGetsNoBackupAndTheReplacedFilesPermissionsStay) {
  ASSERT_EQ(WriteWholeFile(Path("fresh.txt"), "text", KeepBackup::Yes), std::nullopt);
  EXPECT_EQ(Names(), std::vector<std::string>{"fresh.txt"});

  ::chmod(Path("fresh.txt").c_str(), 0640);
  ASSERT_EQ(WriteWholeFile(Path("fresh.txt"), "again"), std::nullopt);
  struct stat status {};
  ASSERT_EQ(::stat(Path("fresh.txt").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(WholeFileTest, ALeftoverPartialFileIsNeitherUsedNorRemoved) {
  // A file named like the target plus ".part" is left from before, and the write must neither read
  // nor delete it.
  Write(Path("out.txt.part"), "left by a crash");
  ASSERT_EQ(WriteWholeFile(Path("out.txt"), "whole"), std::nullopt);
  EXPECT_EQ(Read(Path("out.txt")), "whole");
  EXPECT_EQ(Read(Path("out.txt.part")), "left by a crash");
  EXPECT_EQ(Names(), (std::vector<std::string>{"out.txt", "out.txt.part"}));
}

TEST_F(WholeFileTest, ALinkIsFollowedAndStaysALink) {
  Write(Path("target.txt"), "old");
  std::filesystem::create_symlink(Path("target.txt"), Path("link.txt"));
  // The write goes through the link into target.txt, and link.txt must still be a link afterwards.
  ASSERT_EQ(WriteWholeFile(Path("link.txt"), "through the link"), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link.txt")));
  EXPECT_EQ(Read(Path("target.txt")), "through the link");
}

TEST_F(WholeFileTest, AFileNamedLikeItsBackupIsReplacedWithoutLosingIt) {
  Write(Path("out.bak"), "old");
  // Here the target and its backup share a name, and the new text must still win.
  ASSERT_EQ(WriteWholeFile(Path("out.bak"), "new", KeepBackup::Yes), std::nullopt);
  EXPECT_EQ(Read(Path("out.bak")), "new");
}

// The failures: whatever stops the write, the file and its backup keep what
// they held and no partial file is left.
TEST_F(WholeFileTest, AFolderThatRefusesNewFilesLeavesEverythingAsItWas) {
  Write(Path("out.txt"), "good text");
  Write(Path("out.bak"), "good backup");
  std::optional<std::string> failure;
  {
    // The inner block ends the refusal before the checks below read and list the folder.
    ReadOnlyFolder readOnly(folder_.string());
    if (!readOnly.Refuses()) GTEST_SKIP() << "this file system cannot refuse new files";
    failure = WriteWholeFile(Path("out.txt"), "new text", KeepBackup::Yes);
  }
  ASSERT_TRUE(failure.has_value());
  EXPECT_FALSE(failure->empty());
  EXPECT_EQ(Read(Path("out.txt")), "good text");
  EXPECT_EQ(Read(Path("out.bak")), "good backup");
  EXPECT_EQ(Names(), (std::vector<std::string>{"out.bak", "out.txt"}));
}

TEST_F(WholeFileTest, AFullDiskLeavesEverythingAsItWas) {
  Write(Path("out.txt"), "good text");
  Write(Path("out.bak"), "good backup");
  // 64 KiB against a 4096-byte limit makes the write fail part-way with EFBIG.
  const std::string large(64 * 1024, 'x');
  std::optional<std::string> failure;
  {
    FileSizeLimit full(4096);
    failure = WriteWholeFile(Path("out.txt"), large, KeepBackup::Yes);
  }
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find("too large"), std::string::npos) << *failure;  // EFBIG
  EXPECT_EQ(Read(Path("out.txt")), "good text");
  EXPECT_EQ(Read(Path("out.bak")), "good backup");
  EXPECT_EQ(Names(), (std::vector<std::string>{"out.bak", "out.txt"}));
}

TEST_F(WholeFileTest, AMissingFolderOrAFolderInTheWayIsReported) {
  // A write fails both when its parent folder is missing and when a directory already has the
  // name; the directory must survive.
  EXPECT_TRUE(WriteWholeFile(Path("no-such-folder/out.txt"), "x").has_value());
  std::filesystem::create_directory(Path("in-the-way"));
  EXPECT_TRUE(WriteWholeFile(Path("in-the-way"), "x", KeepBackup::Yes).has_value());
  EXPECT_TRUE(std::filesystem::is_directory(Path("in-the-way")));
  EXPECT_EQ(Names(), std::vector<std::string>{"in-the-way"});
}

// The pages of a picture are one set: a page that cannot be written leaves
// every earlier page as it was, never a new page beside an old one; a set
// written whole replaces the earlier one, pages it no longer has included.
TEST_F(WholeFileTest, AFileSetIsWrittenWholeOrNotAtAll) {
  // Each file holds its own name, so an untouched file can be recognised by its content.
  for (const char* name : {"pic-1.png", "pic-2.png", "pic-3.png"}) Write(Path(name), name);
  // pic-3.png is stale, so it may go only after the whole set has been written.
  const std::vector<std::string> stale = {Path("pic-3.png")};
  std::optional<FileSetFailure> failure;
  {
    FileSizeLimit full(4096);
    failure = WriteFileSet(
        {{Path("pic-1.png"), "new page 1"}, {Path("pic-2.png"), std::string(64 * 1024, 'x')}},
        stale);
  }
  ASSERT_TRUE(failure.has_value());
  // The failure names pic-2.png, the file that hit the limit, and pic-1.png must keep its old
  // content.
  EXPECT_EQ(failure->Name, Path("pic-2.png"));
  EXPECT_EQ(failure->Reason, "File too large");
  EXPECT_EQ(Read(Path("pic-1.png")), "pic-1.png");
  EXPECT_EQ(Read(Path("pic-2.png")), "pic-2.png");
  EXPECT_EQ(Names(), (std::vector<std::string>{"pic-1.png", "pic-2.png", "pic-3.png"}));

  // Without the limit the set succeeds and the stale pic-3.png is removed.
  ASSERT_EQ(WriteFileSet({{Path("pic-1.png"), "new 1"}, {Path("pic-2.png"), "new 2"}}, stale),
            std::nullopt);
  EXPECT_EQ(Read(Path("pic-1.png")), "new 1");
  EXPECT_EQ(Read(Path("pic-2.png")), "new 2");
  EXPECT_EQ(Names(), (std::vector<std::string>{"pic-1.png", "pic-2.png"}));
}

TEST_F(WholeFileTest, OnlyARegularFileOrANewNameInAWritableFolderTakesAnOutput) {
  Write(Path("earlier.txt"), "x");
  std::filesystem::create_directory(Path("folder"));
  EXPECT_EQ(OutputTargetProblem(Path("earlier.txt")), std::nullopt);
  EXPECT_EQ(OutputTargetProblem(Path("new.txt")), std::nullopt);
  // /dev/null exists but is not a regular file, so it is refused with the code's own text. The
  // other cases give system error texts, and a missing parent names that folder in parentheses.
  EXPECT_EQ(OutputTargetProblem("/dev/null"), "not a regular file");
  EXPECT_EQ(OutputTargetProblem(Path("folder")), "Is a directory");
  EXPECT_EQ(OutputTargetProblem(Path("missing/new.txt")),
            "No such file or directory (" + Path("missing") + ")");
  // This folder stays read-only until the end of the test.
  ReadOnlyFolder readOnly(Path("folder"));
  if (!readOnly.Refuses()) GTEST_SKIP() << "this file system cannot refuse new files";
  EXPECT_TRUE(OutputTargetProblem(Path("folder/new.txt")).has_value());
}

}  // namespace
}  // namespace vexilor
