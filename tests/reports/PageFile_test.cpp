// A page description written to disk and read back: every kind of drawing
// item keeps its place, size, font and content; a damaged file reads as
// nothing rather than as a wrong page.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "reports/PageFile.h"

namespace reports {
namespace {

// Builds a three-page document with each item kind. The text item leaves its kind at the default
// and has a bold font. The third page is left empty so a round trip must keep an empty page. The 4
// by 2 picture is red with one blue pixel at (3, 1), so a read that flips or shifts pixels no
// longer matches.
PageDocument everyKindOfItem() {
  PageDocument document;
  document.title = QStringLiteral("Diagnostic Letter");
  document.size = {8.5, 14};
  Page first;
  PageItem text;
  text.at = {1.05, 2.25};
  text.size = {3.1, 0.2};
  text.text = QStringLiteral("Fractions 6 7 10");
  text.font = {QStringLiteral("Courier New"), 11, true};
  PageItem line;
  line.kind = PageItem::Kind::Line;
  line.at = {0.5, 1.5};
  line.to = {8, 1.5};
  PageItem bar;
  bar.kind = PageItem::Kind::Rectangle;
  bar.at = {1.65, 6.25};
  bar.size = {0.4, 1.25};
  bar.filled = true;
  PageItem arrow;
  arrow.kind = PageItem::Kind::Polygon;
  arrow.points = QPolygonF({{1.8, 6.5}, {1.9, 6.5}, {1.85, 6.75}});
  arrow.filled = true;
  first.items = {text, line, bar, arrow};
  Page second;
  PageItem picture;
  picture.kind = PageItem::Kind::Picture;
  picture.at = {1, 1};
  picture.size = {2, 1};
  picture.picture = QImage(4, 2, QImage::Format_RGB32);
  picture.picture.fill(Qt::red);
  picture.picture.setPixel(3, 1, qRgb(0, 0, 255));
  PageItem rich;
  rich.kind = PageItem::Kind::RichText;
  rich.at = {1, 3};
  rich.size = {6.5, 2};
  rich.text = QStringLiteral("<p><b>Welcome</b> to Cedar Valley</p>");
  second.items = {picture, rich};
  document.pages = {first, second, Page()};
  return document;
}

// Compares every field of two items. Pictures are compared after both are converted to RGB32, so
// an image stored in another pixel format still matches when its pixels agree. Items without a
// picture compare two null images.
void expectSameItem(const PageItem& a, const PageItem& b) {
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.at, b.at);
  EXPECT_EQ(a.to, b.to);
  EXPECT_EQ(a.size, b.size);
  EXPECT_EQ(a.points, b.points);
  EXPECT_EQ(a.filled, b.filled);
  EXPECT_EQ(a.text, b.text);
  EXPECT_EQ(a.font, b.font);
  EXPECT_EQ(a.picture.convertToFormat(QImage::Format_RGB32), b.picture.convertToFormat(QImage::Format_RGB32));
}

// Page and item counts are asserted before indexing, so a short read fails instead of reading past
// the end. The trace numbers pages and items from 1.
TEST(PageFile, EveryItemComesBackAsItWasDrawn) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Diagletr.RPT"));
  const PageDocument written = everyKindOfItem();
  ASSERT_TRUE(WritePageFile(written, path));
  const std::optional<PageDocument> read = ReadPageFile(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->title, written.title);
  EXPECT_EQ(read->size, written.size);
  ASSERT_EQ(read->pages.size(), written.pages.size());
  for (qsizetype p = 0; p < written.pages.size(); ++p) {
    ASSERT_EQ(read->pages[p].items.size(), written.pages[p].items.size()) << "page " << p + 1;
    for (qsizetype i = 0; i < written.pages[p].items.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "page " << p + 1 << " item " << i + 1);
      expectSameItem(read->pages[p].items[i], written.pages[p].items[i]);
    }
  }
}

// The first read happens before anything is written, so the path does not exist yet. A good file
// is then written and its bytes kept, and each case rewrites the same path. The cuts are at 3
// bytes, at half the file and at all but the last byte. The last case restores the original bytes,
// showing the refusals come from the changes and not from rewriting the file.
TEST(PageFile, MissingCutOffOrForeignFilesReadAsNothing) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Diagletr.RPT"));
  EXPECT_FALSE(ReadPageFile(path)) << "missing";
  ASSERT_TRUE(WritePageFile(everyKindOfItem(), path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray whole = file.readAll();
  file.close();
  // Truncate keeps a shorter payload from leaving the old file's tail behind it.
  const auto readBytes = [&path](const QByteArray& bytes) {
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
    out.close();
    return ReadPageFile(path);
  };
  for (const qsizetype cut : {qsizetype(3), whole.size() / 2, whole.size() - 1})
    EXPECT_FALSE(readBytes(whole.left(cut))) << "cut at " << cut << " of " << whole.size();
  EXPECT_FALSE(readBytes(whole + QByteArray("x"))) << "trailing bytes";
  // The first four bytes are swapped for another file's signature while the rest stays the same.
  EXPECT_FALSE(readBytes(QByteArray("PK\x03\x04") + whole.mid(4))) << "another kind of file";
  EXPECT_TRUE(readBytes(whole)) << "the whole file still reads";
}

}  // namespace
}  // namespace reports
