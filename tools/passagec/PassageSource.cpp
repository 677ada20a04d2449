/*
 * Turns a passage source text into the rows of a content table. SourceReader first cuts the text
 * into blocks, each a header line with the "|" lines under it, then takes the blocks in source
 * order. Setting lines (form, areas, page, passage, area) change the reader's state, and every
 * other header becomes one element row. A row is named from its kind and numbers, placed from its
 * options or from a per-area cursor that moves down the page, and given a height measured by
 * laying its markup out in a QTextDocument. A text with inline blanks also gets a blank row over
 * each underscore line found in that same layout, and every error throws PassageSourceError with
 * the source line.
 */
#include "passagec/PassageSource.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QFont>
#include <QImage>
#include <QRegularExpression>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <optional>

#include "passagec/PassageMarkup.h"

namespace passagec {
namespace {

using delivery::PassageRow;

// Pixel offsets for automatic placing: each area's first row starts kTopMargin down, ordinary
// elements sit kLeftMargin in, and choices sit kChoiceIndent in.
constexpr int kTopMargin = 8;
constexpr int kLeftMargin = 10;
constexpr int kChoiceIndent = 30;
constexpr int kRightMargin = 24;  // room for the area's scroll bar
// Space left below a row before the next automatic top in the same area. A text at top 8 with
// height 40 moves the cursor to 58; a choice there would move it to 52.
constexpr int kGap = 10;
constexpr int kChoiceGap = 4;

// One header line and the "|" lines that follow it. line is the 1-based line of the header;
// bodyLine is that of the first body line, and stays 0 when there is none.
struct Block {
  int line = 0;
  QStringList header;
  QStringList body;
  int bodyLine = 0;
};

// Each option stays unset unless the header names it, and element() falls back to an automatic
// value for every unset one.
struct Place {
  std::optional<QChar> area;  // 'L' or 'R'
  std::optional<QPoint> at;
  std::optional<int> width;
  std::optional<int> height;
};

// Accepts only non-negative integers and names the value by what in the message. "007" gives 7,
// while "-3" and "" throw.
int numberOf(const QString& token, int line, const char* what) {
  bool ok = false;
  const int value = token.toInt(&ok);
  if (!ok || value < 0) throw PassageSourceError(line, QStringLiteral("%1 is not a number: \"%2\"").arg(QLatin1String(what), token));
  return value;
}

// The options after the fixed words of a header: left/right, at X,Y, size W[xH].
Place parsePlace(const QStringList& tokens, qsizetype from, int line) {
  // Options may come in any order, and a later one overwrites an earlier one of the same kind.
  Place place;
  for (qsizetype i = from; i < tokens.size(); ++i) {
    const QString& t = tokens.at(i);
    if (t == QLatin1String("left")) {
      place.area = u'L';
    } else if (t == QLatin1String("right")) {
      place.area = u'R';
    } else if (t == QLatin1String("at") && i + 1 < tokens.size()) {
      const QStringList xy = tokens.at(++i).split(u',');
      if (xy.size() != 2) throw PassageSourceError(line, QStringLiteral("\"at\" wants X,Y"));
      place.at = QPoint(numberOf(xy.at(0), line, "left"), numberOf(xy.at(1), line, "top"));
    } else if (t == QLatin1String("size") && i + 1 < tokens.size()) {
      // "size 200" sets only the width. "size 200x" throws because the height "" is not a number,
      // and "size 1x2x3" throws after reading the width.
      const QStringList wh = tokens.at(++i).split(u'x');
      place.width = numberOf(wh.at(0), line, "width");
      if (wh.size() == 2) place.height = numberOf(wh.at(1), line, "height");
      else if (wh.size() > 2) throw PassageSourceError(line, QStringLiteral("\"size\" wants W or WxH"));
    } else {
      throw PassageSourceError(line, QStringLiteral("unknown word \"%1\"").arg(t));
    }
  }
  return place;
}

// The body laid out at a width as the passage screen lays it out.
void layOut(QTextDocument& document, const QStringList& body, int width) {
  // measuredHeight and inlineBlankPlaces both lay out through here. A change to the margin, font
  // or style sheet therefore moves row heights and blank positions together.
  document.setDocumentMargin(2);
  document.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
  document.setDefaultStyleSheet(QStringLiteral("p { margin: 0; }"));
  document.setHtml(MarkupToHtml(body));
  document.setTextWidth(width);
}

int measuredHeight(const QStringList& body, int width) {
  QTextDocument document;
  layOut(document, body, width);
  // The height is rounded up and 2 pixels are added, so 37.2 becomes 40.
  return static_cast<int>(std::ceil(document.size().height())) + 2;
}

// An inline blank of a sentence, "[blank N]", is written into the text as a
// line of underscores (what the examinee sees before answering) and gets its
// blank element over that line.
constexpr int kInlineBlankLength = 12;
// The captured digits are the blank's question number, so "[blank 7]" gives 7.
const QRegularExpression kInlineBlank(QStringLiteral("\\[blank (\\d+)\\]"));

// The places of the underscore lines of the inline blanks, in order, within
// an element of that width laid out as the passage screen lays it out.
std::vector<QRect> inlineBlankPlaces(const QStringList& body, int width, qsizetype count) {
  // Walks the laid-out document, finding each run of kInlineBlankLength underscores after the
  // previous match. The walk stops early when there are fewer runs than count, and the caller
  // checks the number found.
  QTextDocument document;
  layOut(document, body, width);
  std::vector<QRect> places;
  const QString line(kInlineBlankLength, u'_');
  QTextCursor found(&document);
  while (static_cast<qsizetype>(places.size()) < count) {
    found = document.find(line, found);
    if (found.isNull()) break;
    const QTextBlock block = found.block();
    const QPointF origin = document.documentLayout()->blockBoundingRect(block).topLeft();
    const int start = found.selectionStart() - block.position();
    // The line is the wrapped visual line that holds the run's start, so x and y come from where
    // the run actually sits after wrapping.
    const QTextLine text = block.layout()->lineForTextPosition(start);
    const qreal left = origin.x() + text.cursorToX(start);
    const qreal right = origin.x() + text.cursorToX(start + kInlineBlankLength);
    // toAlignedRect rounds outward to whole pixels, so the rectangle covers the whole underscore
    // run.
    places.push_back(QRectF(left, origin.y() + text.y(), right - left, text.height()).toAlignedRect());
  }
  return places;
}

// Builds up state across the blocks in source order, so each setting affects only the elements
// after it. read moves the result out, which means one reader serves one text.
class SourceReader {
 public:
  explicit SourceReader(QString pictureFolder) : m_pictureFolder(std::move(pictureFolder)) {}

  PassageSource read(const QString& text) {
    for (const Block& block : blocks(text)) take(block);
    return std::move(m_source);
  }

 private:
  // Lines are trimmed before they are tested. Blank and "#" lines are skipped without ending the
  // current block, so "|" lines after them still join the last header.
  static std::vector<Block> blocks(const QString& text) {
    std::vector<Block> result;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
      QString line = lines.at(i);
      // Strips the carriage return of Windows line ends, so "\r\n" sources read the same as "\n"
      // ones.
      if (line.endsWith(u'\r')) line.chop(1);
      const QString trimmed = line.trimmed();
      if (trimmed.startsWith(u'|')) {
        if (result.empty()) throw PassageSourceError(i + 1, QStringLiteral("text before any element"));
        Block& block = result.back();
        // bodyLine records the first "|" line only, because later lines find the body already
        // non-empty.
        if (block.body.isEmpty()) block.bodyLine = i + 1;
        QString body = trimmed.mid(1);
        // Only one space after "|" is dropped: "|  two" gives " two".
        if (body.startsWith(u' ')) body.remove(0, 1);
        block.body.append(body);
        continue;
      }
      if (trimmed.isEmpty() || trimmed.startsWith(u'#')) continue;
      // The header is trimmed and non-empty at this point, so header.at(0) always exists for
      // take().
      result.push_back({i + 1, trimmed.split(QRegularExpression(QStringLiteral("\\s+"))), {}, 0});
    }
    return result;
  }

  void take(const Block& b) {
    // Header words are matched without regard to case, while the names taken from them are
    // upper-cased.
    const QString word = b.header.at(0).toLower();
    if (word == QLatin1String("form")) {
      if (b.header.size() != 2) throw PassageSourceError(b.line, QStringLiteral("\"form\" wants the content file's name"));
      m_source.formName = b.header.at(1).toUpper();
    } else if (word == QLatin1String("areas")) {
      if (b.header.size() != 3) throw PassageSourceError(b.line, QStringLiteral("\"areas\" wants the left and right widths"));
      m_leftWidth = numberOf(b.header.at(1), b.line, "left width");
      m_rightWidth = numberOf(b.header.at(2), b.line, "right width");
    } else if (word == QLatin1String("page")) {
      startPage(b);
    } else if (word == QLatin1String("passage")) {
      if (b.header.size() != 2) throw PassageSourceError(b.line, QStringLiteral("\"passage\" wants a number"));
      m_passage = numberOf(b.header.at(1), b.line, "passage");
    } else if (word == QLatin1String("area")) {
      const Place place = parsePlace(b.header, 1, b.line);
      if (!place.area) throw PassageSourceError(b.line, QStringLiteral("\"area\" wants left or right"));
      m_defaultArea = *place.area;
    } else {
      // Every element needs a page because its row carries m_page, and 0 means no page line has
      // come yet.
      if (m_page == 0) throw PassageSourceError(b.line, QStringLiteral("\"%1\" before the first page").arg(word));
      element(word, b);
    }
  }

  // Resets the per-page state: both cursors go back to kTopMargin, the default area returns to
  // left, and the counter restarts. The passage, the question and the question's area carry over
  // from the previous page.
  void startPage(const Block& b) {
    if (b.header.size() < 2 || b.header.size() > 3) throw PassageSourceError(b.line, QStringLiteral("\"page\" wants a number and maybe \"full\""));
    m_page = numberOf(b.header.at(1), b.line, "page");
    if (m_page < 1 || m_page > 99) throw PassageSourceError(b.line, QStringLiteral("page numbers run from 1 to 99"));
    // "page 3 full" makes the left area span both widths on that page, and it gives the page's
    // first row the parent 'C'.
    m_full = b.header.size() == 3;
    if (m_full && b.header.at(2) != QLatin1String("full")) throw PassageSourceError(b.line, QStringLiteral("unknown word \"%1\"").arg(b.header.at(2)));
    m_firstRowOfPage = true;
    m_cursor = {{u'L', kTopMargin}, {u'R', kTopMargin}};
    m_defaultArea = u'L';
    m_counter = 0;
  }

  // With the default widths, the left area is 321 wide, or 640 on a full page, and the right area
  // is 319 wide.
  int areaWidth(QChar area) const { return area == u'R' ? m_rightWidth : (m_full ? m_leftWidth + m_rightWidth : m_leftWidth); }

  void element(const QString& word, const Block& b) {
    PassageRow row;
    row.page = m_page;
    row.passage = m_passage;
    // optionsFrom is the index of the first option token after the kind's fixed words.
    qsizetype optionsFrom = 1;
    bool isChoice = false;
    // A rich row turns its body into RTF with a measured height. The other kinds take no body
    // lines at all.
    bool rich = true;
    // This stays invalid unless the kind sets a default. While it is invalid, the width comes from
    // the area and the height is measured (rich rows) or set to 20.
    QSize defaultSize;
    if (word == QLatin1String("text")) {
      // "text left" has no name and gets an automatic one, while "text intro left" is named INTRO.
      if (b.header.size() > 1 && !isOption(b.header.at(1))) {
        row.name = b.header.at(1).toUpper();
        optionsFrom = 2;
      } else {
        // The counter is shared with pictures and frames and restarts on each page, so the third
        // counted element on page 3 is I03N03.
        row.name = QStringLiteral("I%1N%2").arg(m_page, 2, 10, QLatin1Char('0')).arg(++m_counter, 2, 10, QLatin1Char('0'));
      }
    } else if (word == QLatin1String("question")) {
      if (b.header.size() < 2) throw PassageSourceError(b.line, QStringLiteral("\"question\" wants its number"));
      m_question = numberOf(b.header.at(1), b.line, "question");
      if (m_question < 1 || m_question > 99) throw PassageSourceError(b.line, QStringLiteral("question numbers run from 1 to 99"));
      // Inside a passage (m_passage > 0) the prefix is Q, otherwise X, and the choices that follow
      // reuse it. Question 5 of a passage is named Q05R0.
      m_prefix = m_passage > 0 ? u'Q' : u'X';
      row.question = m_question;
      row.name = QStringLiteral("%1%2R0").arg(m_prefix).arg(m_question, 2, 10, QLatin1Char('0'));
      optionsFrom = 2;
    } else if (word == QLatin1String("choice")) {
      if (m_question == 0) throw PassageSourceError(b.line, QStringLiteral("a choice before any question"));
      if (b.header.size() < 2) throw PassageSourceError(b.line, QStringLiteral("\"choice\" wants A-D or 1-4"));
      const QString letter = b.header.at(1).toUpper();
      const bool named = letter.size() == 1 && letter.at(0).isLetter();
      // A single letter counts from A, so "b" gives 2 and "E" gives 5, which is refused. Anything
      // else must be a number from 1 to 4.
      const int choice = named ? letter.at(0).unicode() - u'A' + 1 : numberOf(letter, b.line, "choice");
      if (choice < 1 || choice > 4) throw PassageSourceError(b.line, QStringLiteral("choices run from A to D"));
      row.question = m_question;
      row.choice = choice;
      // Choice 2 of passage question 5 is named Q05R2.
      row.name = QStringLiteral("%1%2R%3").arg(m_prefix).arg(m_question, 2, 10, QLatin1Char('0')).arg(choice);
      optionsFrom = 2;
      isChoice = true;
    } else if (word == QLatin1String("blank")) {
      if (b.header.size() < 2) throw PassageSourceError(b.line, QStringLiteral("\"blank\" wants its question"));
      const int question = numberOf(b.header.at(1), b.line, "question");
      row.question = question;
      // Blank names use L inside a passage and K outside it, for example L03R0.
      row.name = QStringLiteral("%1%2R0").arg(QChar(m_passage > 0 ? u'L' : u'K')).arg(question, 2, 10, QLatin1Char('0'));
      optionsFrom = 2;
      defaultSize = QSize(90, 20);
    } else if (word == QLatin1String("picture")) {
      if (b.header.size() < 3 || (b.header.at(1).toUpper() != QLatin1String("G1") && b.header.at(1).toUpper() != QLatin1String("G2")))
        throw PassageSourceError(b.line, QStringLiteral("\"picture\" wants G1 or G2 and a file"));
      row.name = b.header.at(1).toUpper() + QStringLiteral("P%1").arg(++m_counter, 2, 10, QLatin1Char('0'));
      // Sets defaultSize to the picture's own pixel size, so the picture keeps that size unless
      // the header gives one.
      row.image = pictureBytes(b.header.at(2), b.line, defaultSize);
      optionsFrom = 3;
      rich = false;
    } else if (word == QLatin1String("toolbar-picture")) {
      if (b.header.size() < 2) throw PassageSourceError(b.line, QStringLiteral("\"toolbar-picture\" wants a digit"));
      const int number = numberOf(b.header.at(1), b.line, "picture");
      // numberOf already refuses negatives, so only the upper bound is checked here, giving TPIC00
      // to TPIC09.
      if (number > 9) throw PassageSourceError(b.line, QStringLiteral("toolbar pictures are 0-9"));
      row.name = QStringLiteral("TPIC0%1").arg(number);
      defaultSize = number == 9 ? QSize(18, 16) : QSize(45, 40);
      optionsFrom = 2;
      rich = false;
    } else if (word == QLatin1String("anchor")) {
      if (b.header.size() < 2) throw PassageSourceError(b.line, QStringLiteral("\"anchor\" wants 11 or 12"));
      const int number = numberOf(b.header.at(1), b.line, "anchor");
      if (number != 11 && number != 12) throw PassageSourceError(b.line, QStringLiteral("anchors are 11 and 12"));
      row.name = QStringLiteral("TANC%1").arg(number);
      defaultSize = QSize(20, 16);
      optionsFrom = 2;
      rich = false;
    } else if (word == QLatin1String("button")) {
      if (b.header.size() < 2) throw PassageSourceError(b.line, QStringLiteral("\"button\" wants a digit 1-8"));
      const int number = numberOf(b.header.at(1), b.line, "button");
      if (number < 1 || number > 8) throw PassageSourceError(b.line, QStringLiteral("buttons are 1-8"));
      row.name = QStringLiteral("BBUTN%1").arg(number);
      // Buttons 1 and 2 default to 80x40; buttons 3 to 8 default to 45x50.
      defaultSize = number <= 2 ? QSize(80, 40) : QSize(45, 50);
      optionsFrom = 2;
      rich = false;
    } else if (word == QLatin1String("frame")) {
      // Frames are always placed in the right area and must give their height (see below).
      row.name = QStringLiteral("FRAME%1").arg(++m_counter, 2, 10, QLatin1Char('0'));
      rich = false;
    } else {
      throw PassageSourceError(b.line, QStringLiteral("unknown element \"%1\"").arg(word));
    }

    // The copy keeps the source's "[blank N]" out of the stored body. Each tag becomes twelve
    // underscores, and its number is kept in text order so it can be matched to a found underscore
    // run.
    QStringList body = b.body;
    QList<int> inlineBlanks;
    if (word == QLatin1String("text")) {
      for (QString& line : body) {
        for (auto it = kInlineBlank.globalMatch(line); it.hasNext();) inlineBlanks.append(it.next().captured(1).toInt());
        line.replace(kInlineBlank, QString(kInlineBlankLength, u'_'));
      }
    }
    const Place place = parsePlace(b.header, optionsFrom, b.line);
    // An explicit left or right wins. Otherwise a choice follows its question's area and every
    // other element uses the page's default from the last "area" line.
    QChar area = place.area.value_or(word == QLatin1String("choice") ? m_questionArea : m_defaultArea);
    if (word == QLatin1String("frame")) area = u'R';
    if (word == QLatin1String("question")) m_questionArea = area;
    row.parent = area == u'R' ? u'R' : u'L';
    const int indent = isChoice ? kChoiceIndent : kLeftMargin;
    // A full-width left element at left 10 gets 321 - 10 - 24 = 287 pixels, and a choice at 30
    // gets 267.
    row.left = place.at ? place.at->x() : indent;
    row.top = place.at ? place.at->y() : m_cursor[area];
    row.width = place.width.value_or(defaultSize.isValid() ? defaultSize.width() : areaWidth(area) - row.left - kRightMargin);
    if (rich) {
      // Rows whose names start with K or L, which blank elements get, may have no text; every
      // other rich kind must have body lines.
      if (body.isEmpty() && !row.name.startsWith(u'K') && !row.name.startsWith(u'L'))
        throw PassageSourceError(b.line, QStringLiteral("\"%1\" has no text (lines beginning with \"|\")").arg(word));
      row.text = MarkupToRtf(body, b.bodyLine);
      // The measured height uses the body with the underscores in place, so it matches the layout
      // that inlineBlankPlaces searches.
      row.height = place.height.value_or(defaultSize.isValid() ? defaultSize.height() : measuredHeight(body, row.width));
    } else {
      if (!b.body.isEmpty()) throw PassageSourceError(b.bodyLine, QStringLiteral("\"%1\" takes no text").arg(word));
      if (word == QLatin1String("frame") && !place.height) throw PassageSourceError(b.line, QStringLiteral("a frame wants its size WxH"));
      row.height = place.height.value_or(defaultSize.isValid() ? defaultSize.height() : 20);
    }
    // The cursor only moves down. An element put high up with "at" never pulls later automatic
    // rows up over lower ones.
    m_cursor[area] = std::max(m_cursor[area], row.top + row.height + (isChoice ? kChoiceGap : kGap));
    // Only the first row of a full page gets the centre parent. Its automatic placing still used
    // the left cursor and the full width.
    if (m_firstRowOfPage && m_full) row.parent = u'C';
    m_firstRowOfPage = false;
    // A copy is kept because the row itself is moved into the list. Its blank rows then follow it,
    // placed from its left, top and width.
    const PassageRow text = row;
    m_source.rows.push_back(std::move(row));
    if (!inlineBlanks.isEmpty()) addInlineBlanks(text, body, inlineBlanks, b.line);
  }

  // The blank elements of a text's inline blanks, over their underscore lines.
  void addInlineBlanks(const PassageRow& text, const QStringList& body, const QList<int>& questions, int line) {
    // The layout is done at the text row's final width, whether that width was given or automatic,
    // so the underscore runs wrap where they will be shown.
    const std::vector<QRect> places = inlineBlankPlaces(body, text.width, questions.size());
    if (static_cast<qsizetype>(places.size()) != questions.size())
      throw PassageSourceError(line, QStringLiteral("a blank of this text could not be placed"));
    for (qsizetype i = 0; i < questions.size(); ++i) {
      const int question = questions.at(i);
      if (question < 1 || question > 99) throw PassageSourceError(line, QStringLiteral("question numbers run from 1 to 99"));
      PassageRow blank;
      blank.page = text.page;
      blank.passage = text.passage;
      // A blank over a centred first row of a full page goes into the left area.
      blank.parent = text.parent == u'C' ? QChar(u'L') : text.parent;
      blank.question = question;
      blank.name = QStringLiteral("%1%2R0").arg(QChar(m_passage > 0 ? u'L' : u'K')).arg(question, 2, 10, QLatin1Char('0'));
      const QRect& place = places.at(static_cast<std::size_t>(i));
      // Places are relative to the text element. A place at (50, 20) sized 84x16 in a text at (10,
      // 8) gives a blank at (60, 27) sized 84x18, one pixel higher and two pixels taller than the
      // line.
      blank.left = text.left + place.x();
      blank.top = text.top + place.y() - 1;
      blank.width = place.width();
      blank.height = place.height() + 2;
      blank.text = MarkupToRtf({}, line);
      m_source.rows.push_back(std::move(blank));
    }
  }

  // These words tell a text's optional name apart from its first option.
  static bool isOption(const QString& token) {
    return token == QLatin1String("left") || token == QLatin1String("right") || token == QLatin1String("at") ||
           token == QLatin1String("size");
  }

  // The file is resolved against the picture folder. It must decode as an image, and its size
  // comes back through size, while its undecoded bytes are what gets stored.
  QByteArray pictureBytes(const QString& file, int line, QSize& size) const {
    QFile picture(QDir(m_pictureFolder).filePath(file));
    if (!picture.open(QIODevice::ReadOnly)) throw PassageSourceError(line, QStringLiteral("cannot read the picture %1").arg(file));
    const QByteArray bytes = picture.readAll();
    const QImage image = QImage::fromData(bytes);
    if (image.isNull()) throw PassageSourceError(line, QStringLiteral("%1 is not a picture").arg(file));
    size = image.size();
    return bytes;
  }

  QString m_pictureFolder;
  PassageSource m_source;
  // The widths used until an "areas" line sets them.
  int m_leftWidth = 321;
  int m_rightWidth = 319;
  int m_page = 0;
  bool m_full = false;
  bool m_firstRowOfPage = false;
  int m_passage = 0;
  int m_question = 0;
  QChar m_prefix = u'X';
  QChar m_questionArea = u'R';
  QChar m_defaultArea = u'L';
  // Numbers automatic text, picture and frame names within the current page.
  int m_counter = 0;
  // The next automatic top in each area, keyed 'L' and 'R', and filled in by startPage.
  QHash<QChar, int> m_cursor;
};

}  // namespace

// A fresh reader per call, so no state carries over from one source to the next.
PassageSource ParsePassageSource(const QString& text, const QString& pictureFolder) {
  return SourceReader(pictureFolder).read(text);
}

}  // namespace passagec
