// The page layout every report is drawn with: columns of a tab set, texts cut
// to their column, page breaks with the header and footer events, the banded
// mode, and the same description drawn into a PDF that pdftotext reads.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/HostConfig.h"
#include "reports/BandedReport.h"
#include "reports/PagePrinting.h"
#include "reports/PageWriter.h"

namespace reports {
namespace {

// Shared fixed-pitch font for the writer tests; the third value is left at its default.
const PageFont kCourier{QStringLiteral("Courier New"), 10};

// Page index is zero-based; only text items are returned.
QList<PageItem> textsOn(const PageDocument& document, int page) {
  return document.pages.at(page).itemsOf(PageItem::Kind::Text);
}

// Columns start at 1.0 with widths 2, 1 and 1, giving edges at 1, 3, 4 and 5. The left text starts
// at 1 + kTabMargin. The right-aligned text ends at 4 - kTabMargin. The centred text's middle sits
// at 4.5, halfway between 4 and 5.
TEST(PageWriter, TabColumnsPlaceTextsByTheirAlignmentWithinTheMargin) {
  PageWriter writer(QStringLiteral("t"));
  writer.setFont(kCourier);
  TabSet tabs = Columns(1.0, {2.0, 1.0, 1.0});
  tabs[1].align = Qt::AlignRight;
  tabs[2].align = Qt::AlignHCenter;
  writer.setTabs(tabs);
  writer.tabs({QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("mid")});
  const PageDocument document = writer.finish();
  const QList<PageItem> texts = textsOn(document, 0);
  ASSERT_EQ(texts.size(), 3);
  EXPECT_NEAR(texts[0].at.x(), 1.0 + kTabMargin, 1e-9);
  EXPECT_NEAR(texts[1].at.x() + texts[1].size.width(), 4.0 - kTabMargin, 1e-9);
  EXPECT_NEAR(texts[2].at.x() + texts[2].size.width() / 2, 4.5, 1e-9);
  // One line: the same baseline.
  EXPECT_DOUBLE_EQ(texts[0].at.y(), texts[2].at.y());
}

// Two columns span 1 to 2 and 2 to 3. Forty W characters cannot fit in one inch of Courier, so the
// text is shortened and ends in three dots.
TEST(PageWriter, ATextWiderThanItsColumnIsCutAndMarkedNeverRunningOver) {
  PageWriter writer(QStringLiteral("t"));
  writer.setFont(kCourier);
  writer.setTabs(Columns(1.0, {1.0, 1.0}));
  writer.tabs({QString(40, QLatin1Char('W')), QStringLiteral("next")});
  const QList<PageItem> texts = textsOn(writer.finish(), 0);
  ASSERT_EQ(texts.size(), 2);
  EXPECT_TRUE(texts[0].text.endsWith(QStringLiteral("...")));
  // It may use the gap up to where the next column's text begins, no further.
  EXPECT_LE(texts[0].at.x() + texts[0].size.width(), 2.0 + kTabMargin + 1e-9);
  EXPECT_EQ(texts[1].text, "next");
}

// The last check expects no body line below 10, the page height of 11 less the fourth margin of
// 1.0.
TEST(PageWriter, LinesThatDoNotFitStartANewPageWithHeaderAndFooter) {
  PageWriter writer(QStringLiteral("t"), {0.5, 0.5, 0.5, 1.0});
  writer.setFont(kCourier);
  writer.onPageHeader([](PageWriter& w) {
    w.printLeft(0.5, QStringLiteral("Page %1").arg(w.pageNumber()));
    w.newLine();
  });
  writer.onPageFooter([](PageWriter& w) { w.textAt({0.5, 10.5}, QStringLiteral("footer %1").arg(w.pageNumber())); });
  const int perPage = writer.linesLeft();
  for (int i = 1; i <= perPage + 5; ++i) {
    writer.printLeft(0.5, QStringLiteral("line %1").arg(i));
    writer.newLine();
  }
  const PageDocument document = writer.finish();
  ASSERT_EQ(document.pages.size(), 2);
  const QStringList first = document.pages[0].textLines();
  const QStringList second = document.pages[1].textLines();
  EXPECT_EQ(first.first(), "line 1");
  EXPECT_EQ(first.last(), "footer 1");
  EXPECT_EQ(second.first(), "Page 2");
  EXPECT_EQ(second.at(1), QStringLiteral("line %1").arg(perPage + 1));
  EXPECT_EQ(second.last(), "footer 2");
  for (const PageItem& item : document.pages[0].itemsOf(PageItem::Kind::Text)) {
    if (item.text.startsWith(QLatin1String("line"))) {
      EXPECT_LE(item.at.y(), 11.0 - 1.0 + 1e-9) << item.text.toStdString();
    }
  }
}

// Margins are 1 on every side and the detail band is 4 high. The expected pages show row 1, still
// group A, moving to page 2 with A's footer after it. Group B's header moves with row 2 to page 3
// instead of standing alone at the foot of page 2.
TEST(BandedReport, GroupsStartPagesAndBandsMoveBelowTheFooterNever) {
  PageWriter writer(QStringLiteral("t"), {1, 1, 1, 1});
  writer.setFont(kCourier);
  const QStringList groups{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B")};
  // Each band's height ignores the row. Its label is drawn with the row number 0.1 below the band
  // top, so textLines shows which row each band was drawn for.
  const auto textBand = [](const QString& label, double height) {
    return Band{[height](int) { return height; },
                [label](PageWriter& w, double top, int row) { w.textAt({1, top + 0.1}, label + QString::number(row)); }};
  };
  BandedLayout layout;
  layout.title = textBand(QStringLiteral("title"), 0.5);
  layout.pageHeader = textBand(QStringLiteral("header"), 0.5);
  layout.groupHeader = textBand(QStringLiteral("group"), 0.5);
  layout.detail = textBand(QStringLiteral("detail"), 4.0);  // two details per page at most
  layout.groupFooter = textBand(QStringLiteral("end"), 0.5);
  layout.pageFooter = textBand(QStringLiteral("footer"), 0.5);
  // Three rows; the lambda gives each row's group key, and a change of key between rows 1 and 2
  // ends group A.
  RunBands(writer, layout, 3, [&groups](int row) { return groups.at(row); });
  const PageDocument document = writer.finish();
  ASSERT_EQ(document.pages.size(), 3);
  EXPECT_EQ(document.pages[0].textLines(), (QStringList{"title0", "header0", "group0", "detail0", "footer0"}));
  EXPECT_EQ(document.pages[1].textLines(), (QStringList{"header1", "detail1", "end1", "footer1"}));
  EXPECT_EQ(document.pages[2].textLines(), (QStringList{"header2", "group2", "detail2", "end2", "footer2"}));
  // No item on any page may start below 10, the page height less the bottom margin.
  for (const Page& page : document.pages)
    for (const PageItem& item : page.items) EXPECT_LE(item.at.y(), 10.0 + 1e-9) << item.text.toStdString();
}

TEST(PagePrinting, TheSameDescriptionGoesIntoAPdfThatPdftotextReads) {
  QTemporaryDir pdfs;
  // Printer output is sent as PDF files into the temporary folder, and the drives folder sits
  // inside that folder too. The scope object keeps this configuration for the rest of the test.
  platform::HostConfig printing({{QStringLiteral("QEX_PRINTER"), QStringLiteral("pdf:") + pdfs.path()}},
                                pdfs.filePath(QStringLiteral("drives")));
  platform::ScopedHostConfig scope(printing);
  PageWriter writer(QStringLiteral("Layer Check"));
  writer.setFont({QStringLiteral("Times New Roman"), 12});
  writer.printLeft(1, QStringLiteral("First page text"));
  writer.rectangle(QRectF(1, 2, 1, 0.5), true);
  writer.polygon(QPolygonF({{3, 2}, {3.5, 2.5}, {2.5, 2.5}}));
  writer.newPage();
  writer.printCentred(QStringLiteral("Second page"));
  const PageDocument document = writer.finish();
  const QString pdf = PrintDocument(document);
  ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
  // The file is named after the writer's title with a three-digit number.
  EXPECT_TRUE(pdf.endsWith(QStringLiteral("Layer Check 001.pdf")));
  QProcess text;
  // The "-" argument sends the text to standard output. pdftotext separates pages with form feeds,
  // which the split below relies on.
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(30000));
  const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
  ASSERT_GE(pages.size(), 2);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("First page text")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("Second page")));
  // The screen image shows the filled rectangle where the description puts it.
  const QImage image = RenderPage(document, 0, 50);
  EXPECT_EQ(image.size(), QSize(425, 550));
  EXPECT_EQ(qGray(image.pixel(75, 112)), 0);
  EXPECT_EQ(qGray(image.pixel(75, 140)), 255);
}

}  // namespace
}  // namespace reports
