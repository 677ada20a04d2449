/*
 * Fills a QTextDocument from RTF, or from plain text when the source does not start with {\rtf.
 * DocumentBuilder pulls tokens from RtfLexer and keeps a stack of GroupState copies, one per open
 * brace, so formatting set inside a group ends when the group closes. Each group's destination
 * decides whether its bytes become page text, font names, colour entries, picture data or nothing.
 * Page text collects in m_pendingText and is inserted with the current character format by
 * flushText, which must run before any word changes that format and before a group is pushed or
 * popped. Picture data collects in m_picture until the group holding \pict closes, and
 * finishDocument settles whatever the source leaves open.
 */
#include "widgets/RtfReader.h"

#include <QColor>
#include <QMap>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "widgets/RtfLexer.h"
#include "widgets/RtfPicture.h"
#include "widgets/Windows1252.h"

namespace widgets {

namespace {

// 1440 twips per inch at 96 pixels per inch: \li720 becomes a 48-pixel margin.
constexpr double kTwipsPerPixel = 15.0;
// Twelve points, used until a group sets \fs.
constexpr int kDefaultHalfPoints = 24;
// \fs9999 is cut to 3276, a 1638-point font.
constexpr int kMaxHalfPoints = 3276;  // the largest size word processors offer
// Deeper nesting than this is malformed; the extra levels are read as if flat.
constexpr int kMaxGroupDepth = 256;

// Groups whose content is never shown. Groups opened with \* that we do not
// read are skipped too, whatever their name.
const QSet<QByteArray>& skippedDestinations() {
  // Built once, on first use.
  static const QSet<QByteArray> names = {
      "stylesheet", "info",      "header",     "headerl",    "headerr",      "headerf",     "footer",
      "footerl",    "footerr",   "footerf",    "footnote",   "annotation",   "atnid",       "atnauthor",
      "xe",         "tc",        "txe",        "rxe",        "bkmkstart",    "bkmkend",     "fldinst",
      "listtable",  "listoverridetable", "revtbl", "rsidtbl", "generator",   "template",    "comment",
      "title",      "subject",   "author",     "operator",   "keywords",     "doccomm",     "creatim",
      "revtim",     "printim",   "buptim",     "objdata",    "objclass",     "objname",     "datafield",
      "themedata",  "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "filetbl", "nonshppict",
      "userprops",  "private",   "pxe",        "ftnsep",     "ftnsepc",      "ftncn",       "aftnsep",
      "aftnsepc",   "aftncn",    "docvar",     "background", "pn",           "pntxta",      "pntxtb",
      "shpinst",    "pgdsctbl",  "mmathPr",    "listtext",   "wgrffmtfilter", "fchars",     "lchars",
  };
  return names;
}

// Destinations that \* may introduce and that we read all the same.
const QSet<QByteArray>& readIgnorableDestinations() {
  // Under \* a shppict group is read, while nonshppict is in the skipped set, so of the two only
  // the shppict content reaches the page.
  static const QSet<QByteArray> names = {"shppict"};
  return names;
}

const QMap<QByteArray, char16_t>& characterWords() {
  // \cell becomes a tab, so a table row comes out as one tab-separated paragraph that \row then
  // ends.
  static const QMap<QByteArray, char16_t> words = {
      {"tab", u'\t'},         {"cell", u'\t'},        {"line", QChar::LineSeparator}, {"emdash", 0x2014},
      {"endash", 0x2013},     {"emspace", 0x2003},    {"enspace", 0x2002},            {"qmspace", 0x2005},
      {"bullet", 0x2022},     {"lquote", 0x2018},     {"rquote", 0x2019},             {"ldblquote", 0x201C},
      {"rdblquote", 0x201D},
  };
  return words;
}

enum class Destination { Text, FontTable, ColourTable, Picture, Skip };

// Copied into each new group, so a change made inside braces lasts only until they close.
struct CharacterState {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int font = -1;  // -1: the document's default font
  int halfPoints = kDefaultHalfPoints;
  // Index 0 or any index outside the colour table leaves the Qt default colour in charFormat.
  int foreground = 0;  // colour table index; 0 is "automatic"
  int background = 0;
  QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
};

struct ParagraphState {
  Qt::Alignment alignment = Qt::AlignLeft;
  QList<QTextOption::Tab> tabs;
  // Applies only to the next \tx, which resets it to a left tab.
  QTextOption::TabType nextTabType = QTextOption::LeftTab;
  int leftIndent = 0;  // twips
  int rightIndent = 0;
  int firstLineIndent = 0;
  int spaceBefore = 0;
  int spaceAfter = 0;
};

struct GroupState {
  Destination destination = Destination::Text;
  CharacterState chars;
  ParagraphState paragraph;
  int unicodeSkip = 1;  // \uc: characters that stand in for each \u
};

// Reads one source into one document; build() is its only entry point.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(QTextDocument& document) : m_document(document), m_cursor(&document) {}

  void build(const QByteArray& source);

 private:
  void handle(const RtfToken& token);
  void openGroup();
  void closeGroup();
  void controlWord(const QByteArray& word, bool hasParameter, int parameter);
  void controlSymbol(char symbol);
  bool characterFormatWord(const QByteArray& word, bool hasParameter, int parameter);
  bool paragraphFormatWord(const QByteArray& word, int parameter);
  void text(const QString& text);
  void textBytes(const QByteArray& bytes);
  void byteInDestination(unsigned char byte);
  void appendCharacter(QChar c);

  bool consumeSkippedCharacter();
  void flushText();
  void endParagraph();
  void finishPicture();
  void finishDocument();

  QTextCharFormat charFormat() const;
  QTextBlockFormat blockFormat() const;

  GroupState& state() { return m_stack.back(); }
  const GroupState& state() const { return m_stack.back(); }

  QTextDocument& m_document;
  QTextCursor m_cursor;
  std::vector<GroupState> m_stack;
  // Braces opened beyond kMaxGroupDepth, counted so their closing braces pop nothing.
  int m_overflowDepth = 0;
  // Set when the outermost group closes; build stops reading, so anything after that brace is
  // ignored.
  bool m_finished = false;
  bool m_ignorableNext = false;
  int m_skipRemaining = 0;

  QString m_pendingText;
  int m_defaultFont = 0;
  QMap<int, QString> m_fonts;
  int m_fontNumber = 0;
  QString m_fontName;
  // One entry per ';' in the colour table, nullopt when the entry gave no component, so indices
  // stay aligned with \cf and \cb numbers.
  std::vector<std::optional<QColor>> m_colours;
  int m_red = 0;
  int m_green = 0;
  int m_blue = 0;
  bool m_colourGiven = false;
  std::optional<RtfPicture> m_picture;
  // Stack size at the \pict word; the picture ends once the stack shrinks below it.
  size_t m_pictureDepth = 0;
  int m_pictureCount = 0;
};

void DocumentBuilder::build(const QByteArray& source) {
  m_document.clear();
  m_cursor = QTextCursor(&m_document);
  RtfLexer lexer(source);
  // Tokens arriving after m_finished is set are never handled.
  for (RtfToken token = lexer.next(); token.kind != RtfToken::Kind::End && !m_finished; token = lexer.next()) {
    handle(token);
  }
  finishDocument();
}

void DocumentBuilder::handle(const RtfToken& token) {
  using Kind = RtfToken::Kind;
  if (token.kind == Kind::GroupStart) {
    m_skipRemaining = 0;
    openGroup();
    return;
  }
  if (token.kind == Kind::GroupEnd) {
    m_skipRemaining = 0;
    closeGroup();
    return;
  }
  // Before the first group opens there is no document yet.
  if (m_stack.empty()) return;

  switch (token.kind) {
    case Kind::ControlWord:
      if (consumeSkippedCharacter()) return;
      controlWord(token.word, token.hasParameter, token.parameter);
      break;
    case Kind::ControlSymbol:
      if (consumeSkippedCharacter()) return;
      controlSymbol(token.word.at(0));
      break;
    case Kind::HexByte:
      if (consumeSkippedCharacter()) return;
      byteInDestination(static_cast<unsigned char>(token.parameter));
      break;
    case Kind::Text: {
      const qsizetype skip = std::min<qsizetype>(m_skipRemaining, token.bytes.size());
      m_skipRemaining -= static_cast<int>(skip);
      textBytes(token.bytes.mid(skip));
      break;
    }
    case Kind::Binary:
      if (consumeSkippedCharacter()) return;
      if (state().destination == Destination::Picture && m_picture) m_picture->appendBinary(token.bytes);
      break;
    default:
      break;
  }
}

bool DocumentBuilder::consumeSkippedCharacter() {
  if (m_skipRemaining <= 0) return false;
  --m_skipRemaining;
  return true;
}

void DocumentBuilder::openGroup() {
  // Past the limit nothing is pushed, and the tokens inside go to the current group.
  if (m_stack.size() >= kMaxGroupDepth) {
    ++m_overflowDepth;
    return;
  }
  // Flushing first keeps pending text in the outer group's format.
  flushText();
  m_stack.push_back(m_stack.empty() ? GroupState{} : m_stack.back());
  // A \* not followed by a word before the next brace is forgotten.
  m_ignorableNext = false;
}

void DocumentBuilder::closeGroup() {
  if (m_overflowDepth > 0) {
    --m_overflowDepth;
    return;
  }
  if (m_stack.empty()) return;
  flushText();
  const Destination closing = state().destination;
  // A font entry left without a closing ';' is saved when its group closes.
  if (closing == Destination::FontTable && !m_fontName.trimmed().isEmpty()) {
    m_fonts.insert(m_fontNumber, m_fontName.trimmed());
    m_fontName.clear();
  }
  m_stack.pop_back();
  // Groups nested inside the picture group pop without ending it; only the close of the group
  // holding \pict does.
  if (m_picture && m_stack.size() < m_pictureDepth) finishPicture();
  if (m_stack.empty()) m_finished = true;
}

void DocumentBuilder::controlWord(const QByteArray& word, bool hasParameter, int parameter) {
  GroupState& group = state();
  // Reading and clearing at once means \* marks only the word right after it.
  const bool ignorable = std::exchange(m_ignorableNext, false);
  // Nested groups inherit Skip, so everything below a skipped destination is dropped.
  if (group.destination == Destination::Skip) return;

  // Known hidden destinations, and \* destinations not read here, turn the rest of the group into
  // Skip.
  if (skippedDestinations().contains(word) || (ignorable && !readIgnorableDestinations().contains(word))) {
    flushText();
    group.destination = Destination::Skip;
    return;
  }

  // Picture words without a number pass parameter 0; any other word inside the picture group is
  // ignored.
  if (group.destination == Destination::Picture) {
    if (!m_picture) return;
    if (word == "pngblip") {
      m_picture->setFormat(RtfPicture::Format::Png);
    } else if (word == "jpegblip") {
      m_picture->setFormat(RtfPicture::Format::Jpeg);
    } else if (word == "dibitmap") {
      m_picture->setFormat(RtfPicture::Format::DeviceIndependentBitmap);
    } else if (word == "wbitmap") {
      m_picture->setFormat(RtfPicture::Format::DeviceDependentBitmap);
    } else if (word == "picw") {
      m_picture->setPixelWidth(parameter);
    } else if (word == "pich") {
      m_picture->setPixelHeight(parameter);
    } else if (word == "picwgoal") {
      m_picture->setGoalWidth(parameter);
    } else if (word == "pichgoal") {
      m_picture->setGoalHeight(parameter);
    } else if (word == "picscalex") {
      m_picture->setScaleX(parameter);
    } else if (word == "picscaley") {
      m_picture->setScaleY(parameter);
    } else if (word == "wbmbitspixel") {
      m_picture->setBitsPerPixel(parameter);
    } else if (word == "wbmwidthbytes") {
      m_picture->setBytesPerLine(parameter);
    }
    return;
  }

  if (word == "fonttbl") {
    flushText();
    group.destination = Destination::FontTable;
    return;
  }
  if (word == "colortbl") {
    flushText();
    group.destination = Destination::ColourTable;
    return;
  }
  if (word == "pict") {
    flushText();
    group.destination = Destination::Picture;
    m_picture.emplace();
    m_pictureDepth = m_stack.size();
    return;
  }

  // \fN starts a new entry, saving the previous name if no ';' ended it; other font words such as
  // family names are ignored.
  if (group.destination == Destination::FontTable) {
    if (word == "f") {
      if (!m_fontName.trimmed().isEmpty()) m_fonts.insert(m_fontNumber, m_fontName.trimmed());
      m_fontName.clear();
      m_fontNumber = parameter;
    }
    return;
  }
  if (group.destination == Destination::ColourTable) {
    if (word == "red") {
      // Components are clamped, so \red300 gives 255.
      m_red = std::clamp(parameter, 0, 255);
      m_colourGiven = true;
    } else if (word == "green") {
      m_green = std::clamp(parameter, 0, 255);
      m_colourGiven = true;
    } else if (word == "blue") {
      m_blue = std::clamp(parameter, 0, 255);
      m_colourGiven = true;
    }
    return;
  }

  if (const auto character = characterWords().constFind(word); character != characterWords().cend()) {
    appendCharacter(QChar(*character));
    return;
  }
  if (word == "u" && hasParameter) {
    const int code = parameter < 0 ? parameter + 65536 : parameter;
    if (code > 0 && code <= 0xFFFF) appendCharacter(QChar(static_cast<char16_t>(code)));
    // Set even when no character was appended, so the fallback is dropped either way.
    m_skipRemaining = group.unicodeSkip;
    return;
  }
  if (word == "uc") {
    group.unicodeSkip = std::max(parameter, 0);
    return;
  }
  if (word == "deff") {
    m_defaultFont = parameter;
    return;
  }
  // These words each end the current paragraph.
  if (word == "par" || word == "sect" || word == "page" || word == "row") {
    endParagraph();
    return;
  }
  // Flushing before the state changes keeps the pending text in the format it was written in.
  flushText();
  if (characterFormatWord(word, hasParameter, parameter)) return;
  // Words neither method knows are ignored.
  paragraphFormatWord(word, parameter);
}

bool DocumentBuilder::characterFormatWord(const QByteArray& word, bool hasParameter, int parameter) {
  CharacterState& chars = state().chars;
  // A bare word or a non-zero number turns the style on: \b and \b2 set bold, \b0 clears it.
  const bool on = !hasParameter || parameter != 0;
  if (word == "plain") {
    chars = CharacterState{};
  } else if (word == "b") {
    chars.bold = on;
  } else if (word == "i") {
    chars.italic = on;
  } else if (word == "ulnone") {
    chars.underline = false;
  } else if (word.startsWith("ul") && word != "ulc") {
    // \ul and its styles (\uld dotted, \uldb double, \ulw words ...) all underline.
    chars.underline = on;
  } else if (word == "strike" || word == "striked") {
    chars.strikeOut = on;
  } else if (word == "fs") {
    // \fs0 and negative sizes leave the size unchanged.
    if (parameter > 0) chars.halfPoints = std::min(parameter, kMaxHalfPoints);
  } else if (word == "f") {
    chars.font = parameter;
  } else if (word == "cf") {
    chars.foreground = parameter;
  } else if (word == "cb" || word == "highlight" || word == "chcbpat") {
    chars.background = parameter;
  } else if (word == "super") {
    chars.vertical = QTextCharFormat::AlignSuperScript;
  } else if (word == "sub") {
    chars.vertical = QTextCharFormat::AlignSubScript;
  } else if (word == "nosupersub") {
    chars.vertical = QTextCharFormat::AlignNormal;
  } else {
    return false;
  }
  return true;
}

bool DocumentBuilder::paragraphFormatWord(const QByteArray& word, int parameter) {
  ParagraphState& paragraph = state().paragraph;
  if (word == "pard") {
    // Resets alignment, indents, spacing and the tab list together.
    paragraph = ParagraphState{};
  } else if (word == "ql") {
    paragraph.alignment = Qt::AlignLeft;
  } else if (word == "qc") {
    paragraph.alignment = Qt::AlignHCenter;
  } else if (word == "qr") {
    paragraph.alignment = Qt::AlignRight;
  } else if (word == "qj") {
    paragraph.alignment = Qt::AlignJustify;
  } else if (word == "tqr") {
    paragraph.nextTabType = QTextOption::RightTab;
  } else if (word == "tqc") {
    paragraph.nextTabType = QTextOption::CenterTab;
  } else if (word == "tqdec") {
    paragraph.nextTabType = QTextOption::DelimiterTab;
  } else if (word == "tx") {
    // A decimal tab aligns on '.'.
    const QChar delimiter = paragraph.nextTabType == QTextOption::DelimiterTab ? QChar(u'.') : QChar();
    // Positions go from twips to pixels: \tx1440 sets a tab at 96 pixels.
    paragraph.tabs.append(QTextOption::Tab(parameter / kTwipsPerPixel, paragraph.nextTabType, delimiter));
    paragraph.nextTabType = QTextOption::LeftTab;
  } else if (word == "li") {
    paragraph.leftIndent = parameter;
  } else if (word == "ri") {
    paragraph.rightIndent = parameter;
  } else if (word == "fi") {
    paragraph.firstLineIndent = parameter;
  } else if (word == "sb") {
    paragraph.spaceBefore = parameter;
  } else if (word == "sa") {
    paragraph.spaceAfter = parameter;
  } else {
    return false;
  }
  return true;
}

void DocumentBuilder::controlSymbol(char symbol) {
  if (state().destination == Destination::Skip) return;
  switch (symbol) {
    case '\\':
    // Escaped braces and backslashes reach the destination as literal bytes.
    case '{':
    case '}':
      byteInDestination(static_cast<unsigned char>(symbol));
      break;
    case '~':
      appendCharacter(QChar(0x00A0));
      break;
    case '-':
      appendCharacter(QChar(0x00AD));
      break;
    case '_':
      appendCharacter(QChar(0x2011));
      break;
    case '*':
      m_ignorableNext = true;
      break;
    case '\n':
    case '\r':
      // A backslash before a line break ends the paragraph, but only in page text.
      if (state().destination == Destination::Text) endParagraph();
      break;
    default:
      break;
  }
}

void DocumentBuilder::textBytes(const QByteArray& bytes) {
  if (bytes.isEmpty()) return;
  switch (state().destination) {
    case Destination::Picture:
      // Whole text runs go to the picture as hex digits without passing through byteInDestination.
      if (m_picture) m_picture->appendHex(bytes);
      break;
    case Destination::Skip:
      break;
    default:
      for (const char byte : bytes) byteInDestination(static_cast<unsigned char>(byte));
      break;
  }
}

void DocumentBuilder::byteInDestination(unsigned char byte) {
  switch (state().destination) {
    case Destination::Text:
      // Every byte is read as Windows-1252, whatever code page the document names.
      m_pendingText.append(windows1252Char(byte));
      break;
    case Destination::FontTable:
      if (byte == ';') {
        if (!m_fontName.trimmed().isEmpty()) m_fonts.insert(m_fontNumber, m_fontName.trimmed());
        m_fontName.clear();
      } else {
        m_fontName.append(windows1252Char(byte));
      }
      break;
    case Destination::ColourTable:
      if (byte == ';') {
        // "{\colortbl;\red255\green0\blue0;}" yields [nullopt, red], so \cf1 is red and \cf0 keeps
        // the default.
        m_colours.push_back(m_colourGiven ? std::optional<QColor>(QColor(m_red, m_green, m_blue)) : std::nullopt);
        m_red = m_green = m_blue = 0;
        m_colourGiven = false;
      }
      break;
    case Destination::Picture:
      // The byte is given to appendHex as a character, which keeps it only if it is a hex digit.
      if (m_picture) m_picture->appendHex(QByteArray(1, static_cast<char>(byte)));
      break;
    case Destination::Skip:
      break;
  }
}

void DocumentBuilder::appendCharacter(QChar c) {
  // In colour, picture and skipped destinations the character is dropped.
  if (state().destination == Destination::Text) {
    m_pendingText.append(c);
  } else if (state().destination == Destination::FontTable) {
    m_fontName.append(c);
  }
}

void DocumentBuilder::flushText() {
  // charFormat reads the top group, so there is nothing to flush once the stack is empty.
  if (m_pendingText.isEmpty() || m_stack.empty()) return;
  m_cursor.insertText(m_pendingText, charFormat());
  m_pendingText.clear();
}

void DocumentBuilder::endParagraph() {
  if (state().destination != Destination::Text) return;
  flushText();
  // The block format is set before insertBlock, so each paragraph takes the paragraph state in
  // force at its \par.
  m_cursor.setBlockFormat(blockFormat());
  m_cursor.insertBlock();
}

void DocumentBuilder::finishPicture() {
  // The picture is taken out before decoding, so the builder holds none afterwards even when
  // decoding fails.
  RtfPicture picture = std::move(*m_picture);
  m_picture.reset();
  m_pictureDepth = 0;
  const QImage image = picture.decode();
  if (image.isNull()) return;

  // Numbered per builder, giving each image its own resource name.
  const QString name = QStringLiteral("rtfpict:%1").arg(++m_pictureCount);
  m_document.addResource(QTextDocument::ImageResource, QUrl(name), image);
  const QSizeF size = picture.displaySize(image);
  QTextImageFormat format;
  format.setName(name);
  format.setWidth(size.width());
  format.setHeight(size.height());
  m_cursor.insertImage(format);
}

void DocumentBuilder::finishDocument() {
  // A picture cut off by the end of the source shows if its data still decode.
  if (m_picture) {
    // Drops the picture group and everything inside it. m_pictureDepth is at least 1, since \pict
    // is read only with a group open, so a picture in the root group leaves the stack empty and a
    // default group is pushed.
    m_stack.resize(m_pictureDepth - 1);
    if (m_stack.empty()) m_stack.push_back(GroupState{});
    finishPicture();
  }
  if (!m_stack.empty()) {
    while (m_stack.size() > 1 && m_stack.back().destination != Destination::Text) m_stack.pop_back();
    if (m_stack.back().destination == Destination::Text) flushText();
  }
  // Formats the last paragraph, which no \par reached.
  m_cursor.setBlockFormat(m_stack.empty() ? QTextBlockFormat{} : blockFormat());

  // Writers end every paragraph with \par, the last one too; the empty
  // paragraph that follows it is not part of the page.
  const QTextBlock last = m_document.lastBlock();
  // "{\rtf1 Hi\par}" leaves the blocks "Hi" and an empty one; deleting the character before the
  // end removes the break and leaves one block.
  if (m_document.blockCount() > 1 && last.length() <= 1) {
    QTextCursor trailing(&m_document);
    trailing.movePosition(QTextCursor::End);
    trailing.deletePreviousChar();
  }
}

// Built fresh at each flush from the top group's state.
QTextCharFormat DocumentBuilder::charFormat() const {
  const CharacterState& chars = state().chars;
  QTextCharFormat format;
  format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(chars.italic);
  format.setFontUnderline(chars.underline);
  format.setFontStrikeOut(chars.strikeOut);
  format.setFontPointSize(chars.halfPoints / 2.0);
  format.setVerticalAlignment(chars.vertical);
  // Font -1 falls back to \deff; a number missing from the font table leaves the family unset.
  const int font = chars.font >= 0 ? chars.font : m_defaultFont;
  if (const auto face = m_fonts.constFind(font); face != m_fonts.cend()) format.setFontFamilies({*face});
  const auto colour = [this](int index) -> std::optional<QColor> {
    // Index 0 and any index outside the table give no colour, and so does a table entry without
    // components.
    if (index <= 0 || index >= static_cast<int>(m_colours.size())) return std::nullopt;
    return m_colours[static_cast<size_t>(index)];
  };
  if (const auto foreground = colour(chars.foreground)) format.setForeground(*foreground);
  if (const auto background = colour(chars.background)) format.setBackground(*background);
  return format;
}

// Every length goes from twips to pixels: \sb240 gives a 16-pixel top margin.
QTextBlockFormat DocumentBuilder::blockFormat() const {
  const ParagraphState& paragraph = state().paragraph;
  QTextBlockFormat format;
  format.setAlignment(paragraph.alignment);
  if (!paragraph.tabs.isEmpty()) format.setTabPositions(paragraph.tabs);
  format.setLeftMargin(paragraph.leftIndent / kTwipsPerPixel);
  format.setRightMargin(paragraph.rightIndent / kTwipsPerPixel);
  format.setTextIndent(paragraph.firstLineIndent / kTwipsPerPixel);
  format.setTopMargin(paragraph.spaceBefore / kTwipsPerPixel);
  format.setBottomMargin(paragraph.spaceAfter / kTwipsPerPixel);
  return format;
}

// If any byte sequence is not valid UTF-8, the whole source is decoded again as Windows-1252; CRLF
// line ends become LF.
QString decodePlainText(const QByteArray& source) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(source);
  if (utf8.hasError()) text = decodeWindows1252(source);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace

bool RtfReader::isRtf(const QByteArray& source) {
  // Leading whitespace is allowed before {\rtf.
  return source.trimmed().startsWith("{\\rtf");
}

void RtfReader::read(const QByteArray& source, QTextDocument& document) {
  if (!isRtf(source)) {
    document.setPlainText(decodePlainText(source));
    return;
  }
  // Each read uses a fresh builder, which clears the document before filling it.
  DocumentBuilder(document).build(source);
}

}  // namespace widgets
