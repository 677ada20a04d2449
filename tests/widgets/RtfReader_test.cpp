/*
 * Feeds RtfReader::read with RTF snippets and checks the QTextDocument it fills: characters,
 * character formats, paragraph formats and pictures. textOf, formatAt and pictureIn read the
 * result back, while hex and encodedImage build picture data from sampleImage so decoded pixels
 * can be compared. The robustness tests cut and damage one sample page and feed deep, long or
 * unterminated input; they check that reading finishes and which text survives.
 */
#include "widgets/RtfReader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <functional>

namespace widgets {
namespace {

// The document's characters as they are, paragraphs joined by line ends
// (toPlainText would also turn line breaks and non-breaking spaces into plain
// ones).
QString textOf(const QTextDocument& document) {
  // toRawText keeps U+2028, U+00A0 and the other special characters the cases expect; only
  // paragraph separators are turned into line ends.
  return document.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

QString readText(const QByteArray& rtf) {
  QTextDocument document;
  RtfReader::read(rtf, document);
  return textOf(document);
}

// The format of the character at a position of the plain text.
QTextCharFormat formatAt(QTextDocument& document, int position) {
  QTextCursor cursor(&document);
  // A cursor's charFormat is that of the character before its position, so position + 1 gives the
  // character at position. textOf positions match document positions because each paragraph end
  // counts as one character in both.
  cursor.setPosition(position + 1);
  return cursor.charFormat();
}

QByteArray hex(const QByteArray& bytes) {
  // Line breaks every 64 digits, as writers do; the reader must skip them.
  QByteArray out;
  const QByteArray digits = bytes.toHex();
  // Every 64-digit chunk, the last one included, ends in CR LF.
  for (qsizetype i = 0; i < digits.size(); i += 64) out += digits.mid(i, 64) + "\r\n";
  return out;
}

// Encodes the image in the given format into memory; save writes through the QBuffer into bytes.
QByteArray encodedImage(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// A solid colour with one different pixel at the top-left, so decoded pictures show both colour
// and orientation.
QImage sampleImage() {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(QColor(200, 30, 40));
  image.setPixel(0, 0, qRgb(10, 220, 30));
  return image;
}

struct TextCase {
  const char* name;
  QByteArray rtf;
  QString text;
};

class RtfText : public ::testing::TestWithParam<TextCase> {};

// Damaged cases expect the text read so far. A truncated hex escape or a trailing backslash is
// dropped, a bad hex escape drops only the \' and keeps zz, and \bin3 takes the next three bytes
// as data. Input not starting with {\rtf is shown as plain text, and é comes through both from
// Windows-1252 and from UTF-8 bytes.
TEST_P(RtfText, ShowsTheTextThePageHolds) { EXPECT_EQ(readText(GetParam().rtf), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Snippets, RtfText,
    ::testing::Values(
        TextCase{"Paragraphs", R"({\rtf1\ansi\deff0 Hello\par World\par})", "Hello\nWorld"},
        TextCase{"LineEndsInSourceIgnored", "{\\rtf1 Hel\r\nlo\\par\r\n}", "Hello"},
        TextCase{"BackslashNewlineIsParagraph", "{\\rtf1 a\\\nb}", "a\nb"},
        TextCase{"DelimitingSpaceBelongsToWord", R"({\rtf1\b  two\b0 x})", " twox"},
        TextCase{"EmptyParagraphInTheMiddleKept", R"({\rtf1 a\par\par b\par})", "a\n\nb"},
        TextCase{"TabAndLineBreak", R"({\rtf1 a\tab b\line c})", QString("a\tb") + QChar(0x2028) + "c"},
        TextCase{"EscapedBracesAndBackslash", R"({\rtf1 \{x\}\\})", "{x}\\"},
        TextCase{"NonBreakingAndOptionalHyphen", R"({\rtf1 a\~b\-c\_d})",
                 QString("a") + QChar(0xA0) + "b" + QChar(0xAD) + "c" + QChar(0x2011) + "d"},
        TextCase{"HexEscapesAreWindows1252", R"({\rtf1 caf\'e9 \'80\'96\'ff})",
                 QString("caf") + QChar(0xE9) + " " + QChar(0x20AC) + QChar(0x2013) + QChar(0xFF)},
        TextCase{"UnicodeSkipsOneFallbackCharacter", R"({\rtf1 \u8364?5})", QString(QChar(0x20AC)) + "5"},
        TextCase{"UnicodeCountsHexFallbackAsOne", R"({\rtf1 \u233\'e9x})", QString(QChar(0xE9)) + "x"},
        TextCase{"UnicodeSkipCountFromUc", R"({\rtf1\uc2 \u1046xyz})", QString(QChar(0x0416)) + "z"},
        TextCase{"UcZeroSkipsNothing", R"({\rtf1\uc0 \u1046xyz})", QString(QChar(0x0416)) + "xyz"},
        TextCase{"NegativeUnicode", R"({\rtf1 \u-4064?})", QString(QChar(0xF020))},
        TextCase{"UnicodeSkipEndsAtGroupEnd", R"({\rtf1\uc3 {\u1046a}bc})", QString(QChar(0x0416)) + "bc"},
        TextCase{"TypographicWords", R"({\rtf1 \lquote a\rquote  \ldblquote b\rdblquote \emdash\endash\bullet})",
                 QString(QChar(0x2018)) + "a" + QChar(0x2019) + " " + QChar(0x201C) + "b" + QChar(0x201D) +
                     QChar(0x2014) + QChar(0x2013) + QChar(0x2022)},
        TextCase{"TablesAndColoursAndInfoNotShown",
                 R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;}{\stylesheet{\s0 Normal;}})"
                 R"({\info{\title T}{\author A}}Body})",
                 "Body"},
        TextCase{"IgnorableDestinationsSkipped", R"({\rtf1{\*\generator Riched20;}{\*\unknownthing zz}A})", "A"},
        TextCase{"HeadersAndFootersSkipped", R"({\rtf1{\header H}{\footerl F}Body})", "Body"},
        TextCase{"FieldShowsItsResult", R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt Link}}})", "Link"},
        TextCase{"ShapePictureReadAlternativeSkipped",
                 R"({\rtf1 a{\*\shppict{\pict\pngblip 00}}{\nonshppict{\pict\wmetafile8 00}}b})", "ab"},
        TextCase{"UnknownControlWordsIgnored", R"({\rtf1\viewkind4\lang1033\noproof Text})", "Text"},
        TextCase{"BinaryDataOutsidePictureIgnored", "{\\rtf1 a\\bin3 {}\\}", "a"},
        TextCase{"TextAfterDocumentEndIgnored", R"({\rtf1 In} Out)", "In"},
        TextCase{"LeadingBlanksBeforeRtf", "  \r\n{\\rtf1 x}", "x"},
        TextCase{"PlainTextShownAsIs", "Line one\r\nLine {two}", "Line one\nLine {two}"},
        TextCase{"PlainTextWindows1252", "caf\xe9", QString("caf") + QChar(0xE9)},
        TextCase{"PlainTextUtf8", "caf\xc3\xa9", QString("caf") + QChar(0xE9)},
        TextCase{"EmptySource", "", ""},
        TextCase{"MissingClosingBraces", R"({\rtf1 {\b open)", "open"},
        TextCase{"ExtraClosingBraces", R"({\rtf1 a}}}})", "a"},
        TextCase{"TruncatedHexEscape", R"({\rtf1 a\'e)", "a"},
        TextCase{"BadHexEscape", R"({\rtf1 a\'zzb})", "azzb"},
        TextCase{"TruncatedAfterBackslash", "{\\rtf1 a\\", "a"},
        TextCase{"HugeParameter", R"({\rtf1\fs99999999999999 x\u99999999999?y})", "xy"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(RtfFormat, BoldItalicUnderlineSwitchOnAndOff) {
  QTextDocument document;
  RtfReader::read(R"({\rtf1 n\b b\b0 n\i i\i0 n\ul u\ul0 n\ul v\ulnone n\uldb w\ulnone\strike s\strike0})", document);
  ASSERT_EQ(textOf(document), "nbninunvnws");
  EXPECT_EQ(formatAt(document, 0).fontWeight(), QFont::Normal);
  EXPECT_EQ(formatAt(document, 1).fontWeight(), QFont::Bold);
  EXPECT_EQ(formatAt(document, 2).fontWeight(), QFont::Normal);
  EXPECT_TRUE(formatAt(document, 3).fontItalic());
  EXPECT_FALSE(formatAt(document, 4).fontItalic());
  EXPECT_TRUE(formatAt(document, 5).fontUnderline());
  EXPECT_FALSE(formatAt(document, 6).fontUnderline());
  EXPECT_TRUE(formatAt(document, 7).fontUnderline());
  EXPECT_FALSE(formatAt(document, 8).fontUnderline());
  EXPECT_TRUE(formatAt(document, 9).fontUnderline());
  EXPECT_TRUE(formatAt(document, 10).fontStrikeOut());
}

// Sizes are in half-points, so \fs20 is 10 pt and \fs40 is 20 pt. Closing a group brings back the
// format from before it: d keeps bold without italic, and e returns to normal weight at 10 pt.
TEST(RtfFormat, GroupsRestoreTheFormatAroundThem) {
  QTextDocument document;
  RtfReader::read(R"({\rtf1\fs20 a{\b\fs40 b{\i c}d}e})", document);
  ASSERT_EQ(textOf(document), "abcde");
  EXPECT_EQ(formatAt(document, 0).fontPointSize(), 10.0);
  EXPECT_EQ(formatAt(document, 1).fontPointSize(), 20.0);
  EXPECT_EQ(formatAt(document, 2).fontWeight(), QFont::Bold);
  EXPECT_TRUE(formatAt(document, 2).fontItalic());
  EXPECT_FALSE(formatAt(document, 3).fontItalic());
  EXPECT_EQ(formatAt(document, 3).fontWeight(), QFont::Bold);
  EXPECT_EQ(formatAt(document, 4).fontWeight(), QFont::Normal);
  EXPECT_EQ(formatAt(document, 4).fontPointSize(), 10.0);
}

// With no \fs the size is 12 pt; \fs36 gives 18 pt, and \plain drops bold and italic and sets the
// size back to 12.
TEST(RtfFormat, SizeDefaultsToTwelvePointsAndPlainResets) {
  QTextDocument document;
  RtfReader::read(R"({\rtf1 a\b\i\fs36 b\plain c})", document);
  EXPECT_EQ(formatAt(document, 0).fontPointSize(), 12.0);
  EXPECT_EQ(formatAt(document, 1).fontPointSize(), 18.0);
  EXPECT_EQ(formatAt(document, 2).fontPointSize(), 12.0);
  EXPECT_EQ(formatAt(document, 2).fontWeight(), QFont::Normal);
  EXPECT_FALSE(formatAt(document, 2).fontItalic());
}

// \deff1 makes Times New Roman the default, so a uses it, and so does e after \plain; the \falt
// name inside that entry is not part of the face. \f7 is not in the table, so d carries no family
// at all.
TEST(RtfFormat, FontFacesFromTheFontTable) {
  QTextDocument document;
  RtfReader::read(R"({\rtf1\ansi\deff1{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman Times New Roman{\*\falt Times};})"
                  R"(\f2\fmodern Courier New;}a\f0 b\f2 c\f7 d\plain e})",
                  document);
  ASSERT_EQ(textOf(document), "abcde");
  EXPECT_EQ(formatAt(document, 0).fontFamilies().toStringList(), QStringList{"Times New Roman"});
  EXPECT_EQ(formatAt(document, 1).fontFamilies().toStringList(), QStringList{"Arial"});
  EXPECT_EQ(formatAt(document, 2).fontFamilies().toStringList(), QStringList{"Courier New"});
  EXPECT_FALSE(formatAt(document, 3).hasProperty(QTextFormat::FontFamilies));
  EXPECT_EQ(formatAt(document, 4).fontFamilies().toStringList(), QStringList{"Times New Roman"});
}

// Index 0 of the colour table is the empty auto entry, so \cf0 and \highlight0 clear the brush,
// and \cf9, past the table, sets none. \highlight and \cb both set the background.
TEST(RtfFormat, ColoursFromTheColourTable) {
  QTextDocument document;
  RtfReader::read(R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue255;\red255\green255\blue0;})"
                  R"(a\cf1 b\cf2\highlight3 c\cf0\highlight0 d\cb2 e\cf9 f})",
                  document);
  ASSERT_EQ(textOf(document), "abcdef");
  EXPECT_FALSE(formatAt(document, 0).hasProperty(QTextFormat::ForegroundBrush));
  EXPECT_EQ(formatAt(document, 1).foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(formatAt(document, 2).foreground().color(), QColor(0, 0, 255));
  EXPECT_EQ(formatAt(document, 2).background().color(), QColor(255, 255, 0));
  EXPECT_FALSE(formatAt(document, 3).hasProperty(QTextFormat::ForegroundBrush));
  EXPECT_FALSE(formatAt(document, 3).hasProperty(QTextFormat::BackgroundBrush));
  EXPECT_EQ(formatAt(document, 4).background().color(), QColor(0, 0, 255));
  EXPECT_FALSE(formatAt(document, 5).hasProperty(QTextFormat::ForegroundBrush));
}

// \super and \sub set the vertical alignment of the following characters, and \nosupersub returns
// them to the normal baseline.
TEST(RtfFormat, SuperscriptAndSubscript) {
  QTextDocument document;
  RtfReader::read(R"({\rtf1 x\super 2\nosupersub y\sub i\nosupersub})", document);
  ASSERT_EQ(textOf(document), "x2yi");
  EXPECT_EQ(formatAt(document, 1).verticalAlignment(), QTextCharFormat::AlignSuperScript);
  EXPECT_EQ(formatAt(document, 2).verticalAlignment(), QTextCharFormat::AlignNormal);
  EXPECT_EQ(formatAt(document, 3).verticalAlignment(), QTextCharFormat::AlignSubScript);
}

// Alignment set after a \par belongs to the next paragraph, and \pard returns it to left.
TEST(RtfParagraph, AlignmentAppliesToItsParagraphAndPardResetsIt) {
  QTextDocument document;
  RtfReader::read(R"({\rtf1\pard\qc Centre\par\qr Right\par\qj Justified\par\pard Left\par})", document);
  ASSERT_EQ(document.blockCount(), 4);
  EXPECT_EQ(document.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
  EXPECT_EQ(document.findBlockByNumber(1).blockFormat().alignment(), Qt::AlignRight);
  EXPECT_EQ(document.findBlockByNumber(2).blockFormat().alignment(), Qt::AlignJustify);
  EXPECT_EQ(document.findBlockByNumber(3).blockFormat().alignment(), Qt::AlignLeft);
}

// Twips are converted at 15 per pixel, 1440 per inch at 96 pixels per inch: \tx1440 gives 96,
// \tx4320 288, \li720 48, \ri300 20, \fi-360 -24, \sb240 16 and \sa120 8. \tqr makes the tab stop
// that follows it a right tab, and \pard clears the tabs and margins for d.
TEST(RtfParagraph, TabStopsAndIndentsInTwips) {
  QTextDocument document;
  RtfReader::read(R"({\rtf1\pard\li720\ri300\fi-360\sb240\sa120\tx1440\tqr\tx4320 a\tab b\tab c\par\pard d})", document);
  ASSERT_EQ(document.blockCount(), 2);
  const QTextBlockFormat first = document.firstBlock().blockFormat();
  const QList<QTextOption::Tab> tabs = first.tabPositions();
  ASSERT_EQ(tabs.size(), 2);
  EXPECT_DOUBLE_EQ(tabs[0].position, 96.0);
  EXPECT_EQ(tabs[0].type, QTextOption::LeftTab);
  EXPECT_DOUBLE_EQ(tabs[1].position, 288.0);
  EXPECT_EQ(tabs[1].type, QTextOption::RightTab);
  EXPECT_DOUBLE_EQ(first.leftMargin(), 48.0);
  EXPECT_DOUBLE_EQ(first.rightMargin(), 20.0);
  EXPECT_DOUBLE_EQ(first.textIndent(), -24.0);
  EXPECT_DOUBLE_EQ(first.topMargin(), 16.0);
  EXPECT_DOUBLE_EQ(first.bottomMargin(), 8.0);
  const QTextBlockFormat second = document.lastBlock().blockFormat();
  EXPECT_TRUE(second.tabPositions().isEmpty());
  EXPECT_DOUBLE_EQ(second.leftMargin(), 0.0);
}

// Everything about the one picture a document holds.
struct ShownPicture {
  QImage image;
  QSizeF size;
  // Lets tests tell no picture from one; image and size are those of the last picture found.
  int count = 0;
};

// Reads the RTF, optionally hands back its text, and walks every fragment of every block. The
// image is fetched from the document's resources by the name in the image format, and the size is
// that format's width and height.
ShownPicture pictureIn(const QByteArray& rtf, QString* text = nullptr) {
  QTextDocument document;
  RtfReader::read(rtf, document);
  if (text) *text = textOf(document);
  ShownPicture shown;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (!format.isImageFormat()) continue;
      const QTextImageFormat image = format.toImageFormat();
      ++shown.count;
      shown.image = document.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
      shown.size = QSizeF(image.width(), image.height());
    }
  }
  return shown;
}

// The \*\blipuid group is skipped. \picwgoal1500 and \pichgoal750 are twips, so the shown size is
// 100 x 50 pixels while the image keeps its own 4 x 3. The picture takes one object replacement
// character between the words.
TEST(RtfPicture, PngWithGoalSizeBecomesADocumentImage) {
  const QByteArray rtf = "{\\rtf1 Before {\\pict{\\*\\blipuid 0123456789abcdef}\\pngblip\\picw4\\pich3"
                         "\\picwgoal1500\\pichgoal750\r\n" +
                         hex(encodedImage(sampleImage(), "PNG")) + "} After\\par}";
  QString text;
  const ShownPicture shown = pictureIn(rtf, &text);
  ASSERT_EQ(shown.count, 1);
  EXPECT_EQ(text, QString("Before ") + QChar(QChar::ObjectReplacementCharacter) + " After");
  EXPECT_EQ(shown.image.size(), QSize(4, 3));
  EXPECT_EQ(shown.image.pixel(0, 0), qRgb(10, 220, 30));
  EXPECT_EQ(shown.image.pixel(3, 2), qRgb(200, 30, 40));
  EXPECT_EQ(shown.size, QSizeF(100, 50));
}

// \picscalex and \picscaley are percentages. Without goals, the 4 x 3 image gives 2 x 6; with
// 300-twip goals of 20 x 20 pixels, x at 200% gives 40 x 20.
TEST(RtfPicture, ScaleAppliesToTheGoalOrTheImageSize) {
  const QByteArray png = hex(encodedImage(sampleImage(), "PNG"));
  EXPECT_EQ(pictureIn("{\\rtf1{\\pict\\pngblip\\picscalex50\\picscaley200 " + png + "}}").size, QSizeF(2, 6));
  EXPECT_EQ(pictureIn("{\\rtf1{\\pict\\pngblip\\picwgoal300\\pichgoal300\\picscalex200 " + png + "}}").size,
            QSizeF(40, 20));
}

// JPEG is lossy, so only its size is checked. The DIB loop covers 32-bit, 8-bit palette and 1-bit
// data, and compares pixels with the converted source rather than the original.
TEST(RtfPicture, JpegAndDeviceIndependentBitmap) {
  const ShownPicture jpeg = pictureIn("{\\rtf1{\\pict\\jpegblip " + hex(encodedImage(sampleImage(), "JPEG")) + "}}");
  ASSERT_EQ(jpeg.count, 1);
  EXPECT_EQ(jpeg.image.size(), QSize(4, 3));

  // A BMP file without its 14-byte file header is what \dibitmap holds.
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_Indexed8, QImage::Format_Mono}) {
    QImage source = sampleImage().convertToFormat(format);
    const QByteArray dib = encodedImage(source, "BMP").mid(14);
    const ShownPicture shown = pictureIn("{\\rtf1{\\pict\\dibitmap0\\picw4\\pich3 " + hex(dib) + "}}");
    ASSERT_EQ(shown.count, 1) << format;
    EXPECT_EQ(shown.image.size(), QSize(4, 3)) << format;
    EXPECT_EQ(shown.image.pixel(0, 0), source.pixel(0, 0)) << format;
    EXPECT_EQ(shown.image.pixel(2, 1), source.pixel(2, 1)) << format;
  }
}

TEST(RtfPicture, DeviceDependentBitmapsMonochromeAndTrueColour) {
  // 10 x 2 monochrome, lines padded to 2-byte words: set bits are white.
  const ShownPicture mono =
      pictureIn("{\\rtf1{\\pict\\wbitmap0\\picw10\\pich2\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2 80400000}}");
  // Ten pixels need two bytes per row, so the four bytes make exactly two rows; bits are read from
  // the high end, leftmost pixel first.
  ASSERT_EQ(mono.count, 1);
  ASSERT_EQ(mono.image.size(), QSize(10, 2));
  EXPECT_EQ(mono.image.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(mono.image.pixel(1, 0), qRgb(0, 0, 0));
  EXPECT_EQ(mono.image.pixel(9, 0), qRgb(255, 255, 255));
  EXPECT_EQ(mono.image.pixel(0, 1), qRgb(0, 0, 0));

  // The three bytes of each pixel are in blue, green, red order, so the first pixel reads as red
  // and the second as green; wbmwidthbytes6 is one row of two 3-byte pixels.
  const ShownPicture colour =
      pictureIn("{\\rtf1{\\pict\\wbitmap0\\picw2\\pich1\\wbmbitspixel24\\wbmwidthbytes6 0000ff00ff00}}");
  ASSERT_EQ(colour.count, 1);
  EXPECT_EQ(colour.image.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(colour.image.pixel(1, 0), qRgb(0, 255, 0));
}

// \bin, followed by the byte count and one space, carries the raw PNG bytes instead of hex.
TEST(RtfPicture, BinaryPictureData) {
  const QByteArray png = encodedImage(sampleImage(), "PNG");
  const ShownPicture shown =
      pictureIn("{\\rtf1{\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}}");
  ASSERT_EQ(shown.count, 1);
  EXPECT_EQ(shown.image.size(), QSize(4, 3));
}

TEST(RtfPicture, UndrawablePicturesLeaveNoTraceButKeepTheText) {
  const QByteArray png = hex(encodedImage(sampleImage(), "PNG"));
  // Once the 14-byte file header is cut, offset 32 of the info header is the colours-used count,
  // which is then set to 0xffffffff.
  QByteArray tooManyColours = encodedImage(sampleImage().convertToFormat(QImage::Format_Indexed8), "BMP").mid(14);
  tooManyColours.replace(32, 4, QByteArray(4, '\xff'));
  const struct {
    const char* name;
    QByteArray rtf;
  } cases[] = {
      {"metafile", "{\\rtf1 a{\\pict\\wmetafile8\\picw100\\pich100 0100090000}b}"},
      {"truncated png", "{\\rtf1 a{\\pict\\pngblip " + png.left(png.size() / 2) + "}b}"},
      {"odd digit count", "{\\rtf1 a{\\pict\\pngblip abc}b}"},
      {"garbage dib", "{\\rtf1 a{\\pict\\dibitmap0 28000000ffffffffffffffff}b}"},
      {"dib colour count too large", "{\\rtf1 a{\\pict\\dibitmap0 " + hex(tooManyColours) + "}b}"},
      {"wbitmap short of data", "{\\rtf1 a{\\pict\\wbitmap0\\picw64\\pich64\\wbmbitspixel24 00ff}b}"},
      {"wbitmap huge", "{\\rtf1 a{\\pict\\wbitmap0\\picw2000000000\\pich2000000000\\wbmbitspixel24 00}b}"},
      {"wbitmap negative", "{\\rtf1 a{\\pict\\wbitmap0\\picw-4\\pich-4\\wbmbitspixel1 00}b}"},
  };
  // Every case must drop the picture whole and still keep a and b around it.
  for (const auto& c : cases) {
    QString text;
    EXPECT_EQ(pictureIn(c.rtf, &text).count, 0) << c.name;
    EXPECT_EQ(text, "ab") << c.name;
  }
}

// There are no closing braces at all; the hex read up to the end still makes a picture after x.
TEST(RtfPicture, PictureCutOffByTheEndOfTheSourceStillShows) {
  QString text;
  const ShownPicture shown =
      pictureIn("{\\rtf1 x{\\pict\\pngblip " + hex(encodedImage(sampleImage(), "PNG")), &text);
  EXPECT_EQ(shown.count, 1);
  EXPECT_EQ(text, QString("x") + QChar(QChar::ObjectReplacementCharacter));
}

// A page with every construct, cut at every byte: each cut must read without
// failing and give a beginning of the full page's text.
const QByteArray kSamplePage =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman Times New Roman;}})"
    R"({\colortbl ;\red0\green0\blue128;\red255\green255\blue0;}{\*\generator Msftedit 5.41.21.2510;})"
    R"(\viewkind4\uc1\pard\qc\b\f0\fs32 Welcome\b0\par\pard\tx720\cf1\highlight2 Press \i ENTER\i0  to )"
    R"(continue.\tab{\ul Caf\'e9}\line next\par{\pict\pngblip\picwgoal300\pichgoal300 89504e470d0a}\par})";

// Every prefix from 5 bytes up to the whole page is read, and its text must begin the full page's
// text, so a cut never adds or reorders characters.
TEST(RtfRobustness, EveryCutOfAPageReadsAsABeginningOfIt) {
  const QString full = readText(kSamplePage);
  ASSERT_TRUE(full.startsWith("Welcome\nPress ENTER to continue.\t"));
  // Shorter than "{\rtf" it is not RTF, and shows as the plain text it is.
  for (qsizetype cut = 5; cut <= kSamplePage.size(); ++cut) {
    const QString text = readText(kSamplePage.left(cut));
    EXPECT_TRUE(full.startsWith(text)) << "cut at " << cut << ": " << text.toStdString();
  }
}

TEST(RtfRobustness, DamagedAndHostileInputReadsWithoutFailing) {
  // A fixed seed makes every run damage the page the same way.
  QRandomGenerator random(20240115);
  int documentsWithText = 0;
  for (int round = 0; round < 3000; ++round) {
    QByteArray damaged = kSamplePage;
    const int flips = 1 + static_cast<int>(random.bounded(8));
    for (int i = 0; i < flips; ++i) {
      const auto at = static_cast<qsizetype>(random.bounded(static_cast<quint32>(damaged.size())));
      // Half the replacements come from characters that matter to RTF syntax, with sizeof - 1
      // leaving out the terminating NUL; the other half are any byte.
      static const char kTroublemakers[] = "{}\\'*0123456789-;\r\n\xff";
      damaged[at] = random.bounded(2) ? kTroublemakers[random.bounded(static_cast<quint32>(sizeof kTroublemakers - 1))]
                                      : static_cast<char>(random.bounded(256));
    }
    QTextDocument document;
    RtfReader::read(damaged, document);
    // Only non-empty text is counted, but every one of the 3000 rounds must also finish reading.
    if (!textOf(document).isEmpty()) ++documentsWithText;
  }
  // Most damage leaves most of the page readable.
  EXPECT_GT(documentsWithText, 2500);

  // Each hostile input must still yield the word deep. The inputs are 100000 nested or unclosed
  // groups, a 100000-letter control word, a 100000-digit parameter and 1000 \* marks in a row. The
  // last is a NUL inside the word, which the reader must drop; the explicit length 13 keeps it in
  // the array.
  const struct {
    const char* name;
    QByteArray rtf;
  } hostile[] = {
      {"deep nesting", "{\\rtf1 " + QByteArray(100000, '{') + "deep" + QByteArray(100000, '}') + "}"},
      {"unclosed nesting", "{\\rtf1 " + QByteArray(100000, '{') + "deep"},
      {"long control word", "{\\rtf1 \\" + QByteArray(100000, 'a') + " deep}"},
      {"long number", "{\\rtf1 \\fs" + QByteArray(100000, '9') + " deep}"},
      {"many stars", "{\\rtf1 " + QByteArray(1000, '\\').replace("\\", "\\*") + "deep}"},
      {"nul bytes", QByteArray("{\\rtf1 de\0ep}", 13)},
  };
  for (const auto& c : hostile) {
    EXPECT_TRUE(readText(c.rtf).contains("deep")) << c.name;
  }
}

}  // namespace
}  // namespace widgets
