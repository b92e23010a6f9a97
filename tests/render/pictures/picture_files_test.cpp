/*
 * Tests the saving of the pictorial pages as PNG files. PageFileName numbers each page before a
 * lower-case png extension. SavePicturePages writes one file per page under those names and
 * returns the names in page order. The tests check the page counts, the image size and the error
 * raised for a missing folder, and that a failed save leaves an earlier set of pages byte for byte
 * as it was.
 */
#include "render/pictures/picture_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "render/pictures/pictorial_data.h"
#include "render/pictures/sample_pictures.h"
#include "support/file_faults.h"

namespace vexilor::render {
namespace {

TEST(PageFileNameTest, NumbersThePagesBeforeTheExtension) {
  const struct {
    const char* path;
    int page;
    const char* expected;
  } cases[] = {
      {"/tmp/column.png", 1, "/tmp/column-1.png"},
      {"/tmp/column.PNG", 2, "/tmp/column-2.png"},
      {"column", 3, "column-3.png"},
      {"run.v2.png", 1, "run.v2-1.png"},
  };
  // Only the last dot starts the extension, any case of it becomes lower-case png, and a name
  // without one gains it: run.v2.png becomes run.v2-1.png.
  for (const auto& c : cases) EXPECT_EQ(PageFileName(c.path, c.page), QString(c.expected));
}

TEST(SavePicturePagesTest, WritesOnePngPerPage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const struct {
    int compCount;
    int pages;
  } cases[] = {{2, 2}, {3, 3}, {4, 3}};
  for (const auto& c : cases) {
    const QString path = dir.filePath(QStringLiteral("comp%1.png").arg(c.compCount));
    const QStringList written = SavePicturePages(testing::RampPictures(c.compCount, 8), path);
    ASSERT_EQ(written.size(), c.pages) << c.compCount << " components";
    for (int page = 1; page <= c.pages; ++page) {
      const QString name = PageFileName(path, page);
      EXPECT_EQ(written[page - 1], name);
      const QImage image(name);
      EXPECT_EQ(image.size(), kPictureWindowSize) << name.toStdString();
    }
    // No page beyond the set is written.
    EXPECT_FALSE(QFile::exists(PageFileName(path, c.pages + 1)));
  }
}

TEST(SavePicturePagesTest, AnUnwritableFolderIsReportedWithTheFileName) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("missing/column.png"));
  try {
    SavePicturePages(testing::RampPictures(2, 8), path);
    FAIL() << "writing into a missing folder succeeded";
  } catch (const PictureError& error) {
    const QString message = QString::fromStdString(error.what());
    EXPECT_TRUE(message.startsWith("Cannot write the picture file ")) << error.what();
    EXPECT_TRUE(message.contains(PageFileName(path, 1))) << error.what();
  }
  // The failed save leaves no file at all, not even a partial one, in the parent folder.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// The pages are one set: on a disk that cannot hold the new pages the
// earlier picture keeps every page, and the message says why; a picture
// with fewer pages takes the earlier picture's surplus pages with it.
TEST(SavePicturePagesTest, PagesAreReplacedAsOneSetOrNotAtAll) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("column.png"));
  SavePicturePages(testing::RampPictures(4, 8), path);
  QList<QByteArray> earlier;
  for (int page = 1; page <= 3; ++page) {
    QFile file(PageFileName(path, page));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    earlier << file.readAll();
  }
  const QStringList files = QDir(dir.path()).entryList(QDir::Files);
  try {
    // The limit exists only inside the try block, so the last save, after the block, runs without
    // it.
    vexilor::testing::FileSizeLimit full(4096);
    SavePicturePages(testing::RampPictures(2, 8), path);
    FAIL() << "pages beyond the disk's room were written";
  } catch (const PictureError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot write the picture file " +
                                             PageFileName(path, 1).toStdString() +
                                             ": File too large");
  }
  // The listing equals the one taken before the failed save, so no temporary or partial file is
  // left beside the pages.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), files);
  for (int page = 1; page <= 3; ++page) {
    QFile file(PageFileName(path, page));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), earlier[page - 1]) << page;
  }

  // A two-page save over the three-page set also removes page 3.
  EXPECT_EQ(SavePicturePages(testing::RampPictures(2, 8), path).size(), 2);
  EXPECT_FALSE(QFile::exists(PageFileName(path, 3)));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

}  // namespace
}  // namespace vexilor::render
