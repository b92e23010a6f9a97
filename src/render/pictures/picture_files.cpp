/*
 * Writes the pictorial pages as numbered PNG files. RenderAllPages walks PictorialPages from the
 * first page while NextEnabled, drawing each page with DrawPage. SavePicturePages encodes every
 * image into memory, then hands all pages, together with the leftover pages of an earlier picture,
 * to WriteFileSet in one call.
 */
#include "render/pictures/picture_files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>

#include "engine/shell/whole_file.h"

#include "render/pictures/page_drawing.h"
#include "render/pictures/page_plan.h"
#include "render/pictures/pictorial_data.h"

namespace vexilor::render {

QString PageFileName(const QString& path, int page) {
  QString stem = path;
  // The suffix is dropped in any letter case, so "out.PNG" also gives "out-1.png".
  if (stem.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) stem.chop(4);
  return QStringLiteral("%1-%2.png").arg(stem).arg(page);
}

namespace {

constexpr TextPair kCannotWritePicture{"Cannot write the picture file ",
                                       "Не удается записать файл рисунка "};

std::string CannotWrite(const PictorialData& data, const QString& name, const QString& reason) {
  return (PictureText(data.Lang, kCannotWritePicture) + name + QStringLiteral(": ") + reason)
      .toStdString();
}

}  // namespace

QImage RenderPage(const PictorialData& data, const PagePlan& page, QSize size) {
  // The image starts uninitialised; DrawPage first fills the whole area with the page background.
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  DrawPage(painter, size, data, page);
  return image;
}

QList<QImage> RenderAllPages(const PictorialData& data, QSize size) {
  QList<QImage> images;
  PictorialPages pages(data.CompCount);
  images.append(RenderPage(data, pages.Page(), size));
  while (pages.NextEnabled()) {
    pages.Next();
    images.append(RenderPage(data, pages.Page(), size));
  }
  return images;
}

QStringList SavePicturePages(const PictorialData& data, const QString& path, QSize size) {
  // Every page is encoded before any file is written, so a failed encoding throws with nothing on
  // disk changed.
  const QList<QImage> images = RenderAllPages(data, size);
  QStringList names;
  std::vector<FileContent> pages;
  for (qsizetype k = 0; k < images.size(); ++k) {
    const QString name = PageFileName(path, static_cast<int>(k + 1));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!images[k].save(&buffer, "PNG")) throw PictureError(CannotWrite(data, name, "PNG"));
    names.append(name);
    pages.push_back({name.toStdString(), png.toStdString()});
  }
  // Pages of an earlier picture with more pages would be taken for part
  // of this one.
  std::vector<std::string> stale;
  // Counts up from the first number past the new pages and stops at the first missing file. With
  // three new pages and an earlier out-4.png and out-5.png, both of those are removed.
  for (int k = static_cast<int>(images.size()) + 1; QFileInfo::exists(PageFileName(path, k)); ++k)
    stale.push_back(PageFileName(path, k).toStdString());
  // A returned failure carries the file's name and the reason, and both go into the message.
  if (const auto failure = WriteFileSet(pages, stale)) {
    throw PictureError(CannotWrite(data, QString::fromStdString(failure->Name),
                                   QString::fromStdString(failure->Reason)));
  }
  return names;
}

}  // namespace vexilor::render
