/*
 * Writes and reads the on-disk page description field by field with file-local stream operators.
 * Writing goes through a save file that replaces the target only on a successful commit. Reading
 * checks the magic and version first, stops at the first stream error, and rejects any file whose
 * page count or trailing bytes disagree with what was read.
 */
#include "reports/PageFile.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace reports {
namespace {

constexpr quint32 kMagic = 0x51455850;  // "QEXP"
constexpr quint16 kVersion = 1;

// The write and read operators must list the fields in the same order as the layout in the header.
QDataStream& operator<<(QDataStream& out, const PageFont& font) {
  return out << font.family << font.points << font.bold;
}
QDataStream& operator>>(QDataStream& in, PageFont& font) { return in >> font.family >> font.points >> font.bold; }

QDataStream& operator<<(QDataStream& out, const PageItem& item) {
  return out << static_cast<quint8>(item.kind) << item.at << item.to << item.size << item.points << item.filled
             << item.text << item.font << item.picture;
}
QDataStream& operator>>(QDataStream& in, PageItem& item) {
  quint8 kind = 0;
  in >> kind >> item.at >> item.to >> item.size >> item.points >> item.filled >> item.text >> item.font >> item.picture;
  // A kind past RichText, such as 6, marks the stream corrupt. The item is still filled in, but
  // the status check in ReadPageFile then rejects the whole file.
  if (kind > static_cast<quint8>(PageItem::Kind::RichText)) in.setStatus(QDataStream::ReadCorruptData);
  item.kind = static_cast<PageItem::Kind>(kind);
  return in;
}

}  // namespace

bool WritePageFile(const PageDocument& document, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QDataStream out(&file);
  // The encoding is pinned so that files read and write the same way whatever Qt version is
  // running.
  out.setVersion(QDataStream::Qt_6_0);
  out << kMagic << kVersion << document.title << document.size << static_cast<quint32>(document.pages.size());
  for (const Page& page : document.pages) {
    out << static_cast<quint32>(page.items.size());
    for (const PageItem& item : page.items) out << item;
  }
  // Short-circuiting means a stream error skips commit. An uncommitted save file is discarded,
  // leaving any earlier file at the path untouched.
  return out.status() == QDataStream::Ok && file.commit();
}

std::optional<PageDocument> ReadPageFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QDataStream in(&file);
  in.setVersion(QDataStream::Qt_6_0);
  quint32 magic = 0, pages = 0;
  quint16 version = 0;
  in >> magic >> version;
  // Nothing past the header is read from another kind of file.
  if (magic != kMagic || version != kVersion) return std::nullopt;
  PageDocument document;
  in >> document.title >> document.size >> pages;
  // Each page and item takes bytes of its own, so a count beyond the file's
  // size is a damaged file, not a reason to reserve memory.
  for (quint32 p = 0; p < pages && in.status() == QDataStream::Ok && !in.atEnd(); ++p) {
    quint32 items = 0;
    in >> items;
    Page page;
    // The item loop stops at the first error; the page is still appended, and the final check
    // rejects the file.
    for (quint32 i = 0; i < items && in.status() == QDataStream::Ok; ++i) {
      PageItem item;
      in >> item;
      page.items.append(item);
    }
    document.pages.append(page);
  }
  // For example, a header announcing 3 pages in a file that holds 2 ends the loop early and fails
  // the count test, and extra bytes after the last item fail the end test.
  if (in.status() != QDataStream::Ok || static_cast<quint32>(document.pages.size()) != pages || !in.atEnd())
    return std::nullopt;
  return document;
}

}  // namespace reports
