/*
 * Tests the results file helpers: the backup name and the backup made before saving, writing and
 * reading results text, the size and line limits that refuse a file, and the refusal of what is
 * not a regular file. ResultsFileTest gives each test its own temporary folder with small helpers
 * to write and read files in it.
 */
#include "gui/shell/results_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <future>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vexilor::gui {
namespace {

// BackupName cuts the last path component at its first dot and adds ".bak"; either separator
// counts, so the dot in the folder name run.1 is kept, out.v2.txt becomes out.bak, and a name
// without a dot just gets ".bak".
TEST(BackupNameTest, NameUpToTheFirstDotOfTheLastComponentPlusBak) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\work\\out.txt", "C:\\work\\out.bak"},
      {"C:\\work\\out.v2.txt", "C:\\work\\out.bak"},
      {"C:\\work\\out", "C:\\work\\out.bak"},
      {"/home/user/run.1/out.v2.txt", "/home/user/run.1/out.bak"},
      {"/home/user/run.1/out", "/home/user/run.1/out.bak"},
      {"report.txt", "report.bak"},
      {"out.bak", "out.bak"},
  };
  for (const auto& [name, backup] : cases) {
    EXPECT_EQ(BackupName(QString::fromLatin1(name)), QString::fromLatin1(backup)) << name;
  }
}

class ResultsFileTest : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
  void Write(const char* name, const QByteArray& bytes) const {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QByteArray Read(const char* name) const {
    QFile file(Path(name));
    // "<missing>" tells an absent file apart from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  QTemporaryDir folder;
};

TEST_F(ResultsFileTest, BackupReplacesAnOldBackupByTheFileAboutToBeOverwritten) {
  Write("out.v2.txt", "current");
  Write("out.bak", "old backup");
  // The file is moved onto its backup name, replacing the old backup, and no longer exists under
  // its own name.
  BackupOnSave(Path("out.v2.txt"));
  EXPECT_EQ(Read("out.bak"), "current");
  EXPECT_FALSE(QFile::exists(Path("out.v2.txt")));
}

TEST_F(ResultsFileTest, NoFileNoBackup) {
  // With no file nothing is made in the folder.
  BackupOnSave(Path("new.txt"));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

TEST_F(ResultsFileTest, AFileNamedLikeItsBackupIsNotDeleted) {
  Write("out.bak", "kept");
  // A file whose name is already its backup name is left as it is.
  BackupOnSave(Path("out.bak"));
  EXPECT_EQ(Read("out.bak"), "kept");
}

TEST_F(ResultsFileTest, TextIsWrittenInWindows1251WithCrlfAndOneFinalBreak) {
  // U+00A0, the no-break space of the results header, is byte A0.
  const std::vector<std::string> lines = {"N     t", "", "Ёж\u00a0x"};
  // An empty optional means the write succeeded; "Ё" is byte A8 and "ж" E6 in Windows-1251, lines
  // are joined by CRLF with one break after the last, and reading gives the same lines back.
  ASSERT_FALSE(WriteResultsFile(Path("out.txt"), lines));
  EXPECT_EQ(Read("out.txt"), QByteArray("N     t\r\n\r\n\xA8\xE6\xA0x\r\n"));
  EXPECT_EQ(ReadResultsFile(Path("out.txt")), lines);
}

TEST_F(ResultsFileTest, ValidUtf8IsReadAsUtf8AndAnythingElseAsWindows1251) {
  // Valid UTF-8 is read as such and a leading BOM dropped; EA F3 E1 is not valid UTF-8 and reads
  // as Windows-1251 "куб"; LF, CRLF and a lone CR each end a line, a final break adds no empty
  // line, and an empty file gives no lines.
  const std::pair<QByteArray, std::vector<std::string>> cases[] = {
      {"\xD0\xBA\xD1\x83\xD0\xB1\r\nx", {"куб", "x"}},
      {"\xEF\xBB\xBFplain\n", {"plain"}},
      {"\xEA\xF3\xE1\r\n", {"куб"}},
      {"a\n\nb\r", {"a", "", "b"}},
      {"", {}},
  };
  for (const auto& [bytes, lines] : cases) {
    Write("in.txt", bytes);
    EXPECT_EQ(ReadResultsFile(Path("in.txt")), lines) << bytes.toHex().toStdString();
  }
}

TEST_F(ResultsFileTest, FailuresAreReportedAndLeaveNoFile) {
  QString error;
  // A failed read gives no lines and sets the error text; a failed write returns its error text
  // and leaves no file.
  EXPECT_FALSE(ReadResultsFile(Path("missing.txt"), &error));
  EXPECT_FALSE(error.isEmpty());
  const auto writeError = WriteResultsFile(Path("no/such/folder/out.txt"), {"x"});
  ASSERT_TRUE(writeError);
  EXPECT_FALSE(writeError->isEmpty());
  EXPECT_FALSE(QFile::exists(Path("no/such/folder/out.txt")));
}

TEST_F(ResultsFileTest, AFileLargerThanTheWindowTakesIsRefusedUnread) {
  // Sparse files: made in no time, however large.
  const auto sized = [this](const char* name, qint64 size) {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
  };
  // The third argument picks the message language: 1 English, 2 Russian.
  sized("huge.txt", 50 * 1024 * 1024);
  QString error;
  EXPECT_FALSE(ReadResultsFile(Path("huge.txt"), &error, 1));
  EXPECT_EQ(error, "The file is too large for the results window: at most 8 MB can be opened.");
  EXPECT_FALSE(ReadResultsFile(Path("huge.txt"), &error, 2));
  EXPECT_EQ(error.toStdString(),
            "Файл слишком велик для окна результатов: открыть можно не более 8 МБ.");

  // A file of exactly kMaxResultsFileBytes zero bytes has no line break and reads as one line; one
  // byte more is refused.
  sized("largest.txt", kMaxResultsFileBytes);
  const auto lines = ReadResultsFile(Path("largest.txt"));
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(lines->size(), 1u);
  sized("largest.txt", kMaxResultsFileBytes + 1);
  EXPECT_FALSE(ReadResultsFile(Path("largest.txt")));
}

TEST_F(ResultsFileTest, AFileOfMoreLinesThanTheWindowTakesIsRefused) {
  // Every line break ends a line.
  const int most = static_cast<int>(kMaxResultsFileLines);
  // most + 1 breaks make most + 1 lines and are refused; exactly most breaks give
  // kMaxResultsFileLines lines.
  Write("empty-lines.txt", QByteArray("\r\n").repeated(most + 1));
  QString error;
  EXPECT_FALSE(ReadResultsFile(Path("empty-lines.txt"), &error, 1));
  EXPECT_EQ(error,
            "The file has too many lines for the results window: at most 100000 can be opened.");
  EXPECT_FALSE(ReadResultsFile(Path("empty-lines.txt"), &error, 2));
  EXPECT_EQ(error.toStdString(),
            "В файле слишком много строк для окна результатов: открыть можно не более 100000.");
  Write("most-lines.txt", QByteArray("\r\n").repeated(most));
  const auto lines = ReadResultsFile(Path("most-lines.txt"));
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(lines->size(), kMaxResultsFileLines);
}

TEST_F(ResultsFileTest, WhatIsNotARegularFileIsRefusedWithoutWaitingForIt) {
  // A FIFO that nobody writes into, and a device, named like text files.
  ASSERT_EQ(mkfifo(Path("pipe.txt").toLocal8Bit().constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Path("zero.txt")));
  for (const char* name : {"pipe.txt", "zero.txt"}) {
    auto reading = std::async(std::launch::async, [this, name] {
      QString error;
      const bool read = ReadResultsFile(Path(name), &error, 1).has_value();
      return std::make_pair(read, error);
    });
    if (reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      // Let the waiting read go before failing.
      QFile writer(Path(name));
      writer.open(QIODevice::WriteOnly);
      FAIL() << name << " kept the reader waiting";
    }
    const auto [read, error] = reading.get();
    EXPECT_FALSE(read) << name;
    // The FIFO and the link to the device are both refused with the same message.
    EXPECT_EQ(error, "It is not a regular file.") << name;
  }
}

}  // namespace
}  // namespace vexilor::gui
