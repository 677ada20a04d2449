// The passage-test source format: elements, names and automatic places; the
// mistakes it reports by line; the compiled table as the station, the xbase
// tool and an independent DBF reader see it; and the demo college's
// sources, each a whole form of its type.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <map>

#include "delivery/PassageContentTable.h"
#include "delivery/PassageForms.h"
#include "passagec/PassageCompile.h"
#include "passagec/PassageSource.h"
#include "xbase/error.h"
#include "xbase/index_set.h"
#include "xbase/table.h"

namespace passagec {
namespace {

using delivery::PassageRow;

// Shared by the parsing tests and CompiledTable. Page 8 is a practice page (passage 0) with a left
// text and question 1 with choices A and B in the right area. Page 13 is a full page with an
// explicitly placed passage 2, question 7 with one numbered choice, a blank, a button and a frame.
// The "area" line adds no row, so the parse gives ten rows.
const char* const kSource =
    "form DEMO1\n"
    "# a tutorial page and a test page\n"
    "page 8\n"
    "passage 0\n"
    "text PT left\n"
    "| [b]Practice[/b] passage\n"
    "area right\n"
    "question 1\n"
    "| 1.  Which?\n"
    "choice A\n"
    "| first\n"
    "choice B\n"
    "| second\n"
    "page 13 full\n"
    "passage 2\n"
    "text P2 at 20,30 size 300x50\n"
    "| The passage\n"
    "question 7 right\n"
    "| 7.  What?\n"
    "choice 1\n"
    "| one\n"
    "blank 7 at 10,200\n"
    "button 7 at 100,300\n"
    "frame at 0,0 size 100x100\n";

// When no row has the name, this records a non-fatal failure and returns a default-constructed
// static row, so the calling test keeps running and its later checks fail on default values
// instead of on a dangling reference.
const PassageRow& named(const std::vector<PassageRow>& rows, const char* name) {
  for (const PassageRow& row : rows)
    if (row.name == QLatin1String(name)) return row;
  static const PassageRow none;
  ADD_FAILURE() << "no row " << name;
  return none;
}

// Generated names carry the element and its numbers: the practice question is X01R0 and its
// choices X01R1 and X01R2, the test choice is Q07R1, question 7's blank is L07R0 and its button
// BBUTN7.
TEST(PassageSource, ElementsGetTheirNamesNumbersAreasAndPlaces) {
  const PassageSource source = ParsePassageSource(QString::fromLatin1(kSource), {});
  EXPECT_EQ(source.formName, QStringLiteral("DEMO1"));
  const std::vector<PassageRow>& rows = source.rows;
  ASSERT_EQ(rows.size(), 10u);

  const PassageRow& practice = named(rows, "X01R0");
  EXPECT_EQ(practice.page, 8);
  EXPECT_EQ(practice.passage, 0);
  EXPECT_EQ(practice.parent, u'R');
  const PassageRow& choiceB = named(rows, "X01R2");
  EXPECT_EQ(choiceB.question, 1);
  EXPECT_EQ(choiceB.choice, 2);
  EXPECT_EQ(choiceB.left, 30) << "room for the arrow";
  // A choice's top must lie below the last row of the choice before it (top + height - 1), so
  // stacked elements in an area never overlap; heights come from measuring the laid-out text.
  EXPECT_GT(choiceB.top, named(rows, "X01R1").top + named(rows, "X01R1").height - 1) << "below the choice before";
  EXPECT_GT(named(rows, "X01R1").height, 10) << "measured";
  EXPECT_EQ(named(rows, "PT").parent, u'L');
  EXPECT_EQ(named(rows, "PT").top, 8) << "the first element of its area";

  const PassageRow& passage = named(rows, "P2");
  // A page marked full puts its first row in area C, and the at/size given for P2 is kept exactly.
  EXPECT_EQ(passage.parent, u'C') << "the first row of a full page";
  EXPECT_EQ(passage.passage, 2);
  EXPECT_EQ(std::tuple(passage.left, passage.top, passage.width, passage.height), std::tuple(20, 30, 300, 50));
  // Text rows are stored as RTF, and [b]...[/b] becomes \b ... \b0.
  EXPECT_TRUE(passage.text.startsWith("{\\rtf1"));
  EXPECT_TRUE(named(rows, "PT").text.contains("\\b Practice\\b0 "));
  EXPECT_EQ(named(rows, "Q07R1").passage, 2);
  EXPECT_EQ(named(rows, "Q07R1").choice, 1);
  EXPECT_EQ(named(rows, "L07R0").question, 7);
  // A button given only a place gets width 45.
  EXPECT_EQ(named(rows, "BBUTN7").width, 45);
  // The frame has no area of its own and ends up in R, the area question 7 named.
  EXPECT_EQ(named(rows, "FRAME01").parent, u'R');
}

// One bad source, the 1-based line its error must report, and a fragment that must appear
// somewhere in the message.
struct Mistake {
  const char* source;
  int line;
  const char* message;
};

TEST(PassageSource, MistakesNameTheirLine) {
  const Mistake mistakes[] = {
      {"text\n| before any page\n", 1, "before the first page"},
      {"page 1\nchoice A\n| x\n", 2, "a choice before any question"},
      {"page 1\nquestion 1\n| q\nchoice E\n| x\n", 4, "choices run from A to D"},
      {"page 1\ntext\n| [b]open\n", 3, "not closed"},
      {"page 1\ntext\n| [/u]x\n", 3, "without [u]"},
      {"page 1\nquestion 1\n", 2, "has no text"},
      {"page 1\nframe at 1,1\n", 2, "wants its size"},
      {"page 1\ntext at 1\n| x\n", 2, "X,Y"},
      {"page 100\n", 1, "1 to 99"},
      {"page 1\nsparkle\n", 2, "unknown element"},
      {"| lost\n", 1, "text before any element"},
      {"page 1\npicture G1 missing.png\n", 2, "cannot read the picture"},
      {"page 1\nbutton 4\n| words\n", 3, "takes no text"},
  };
  for (const Mistake& m : mistakes) {
    try {
      ParsePassageSource(QString::fromLatin1(m.source), {});
      ADD_FAILURE() << "accepted: " << m.source;
    } catch (const PassageSourceError& error) {
      EXPECT_EQ(error.line(), m.line) << m.source;
      EXPECT_NE(std::string(error.what()).find(m.message), std::string::npos) << error.what();
    }
  }
}

class CompiledTable : public ::testing::Test {
 protected:
  CompiledTable() {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The buffer writes into picture, so after save the array holds exactly the PNG bytes the
    // compiled table must give back.
    QBuffer buffer(&picture);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QFile file(dir.filePath(QStringLiteral("red.png")));
    file.open(QIODevice::WriteOnly);
    file.write(picture);
    file.close();
    QFile source(dir.filePath(QStringLiteral("demo1.txt")));
    source.open(QIODevice::WriteOnly);
    source.write(kSource);
    source.write("picture G1 red.png at 5,5\n");
  }

  QTemporaryDir dir;
  QByteArray picture;
};

// The output file is named after the form line (DEMO1), not the source file. Reopened with the
// same password, it must report encryption, the passage field count, exactly the PAGE_NO, Q_NO and
// T_NO tags, and eleven rows whose last image is the fixture's PNG.
TEST_F(CompiledTable, OpensWithTheContentPasswordWithItsTagsAndInTheXbaseTool) {
  const QString path = CompilePassageFile(dir.filePath(QStringLiteral("demo1.txt")), dir.path(), OutputKind::EncryptedAdt, QStringLiteral("pw1"));
  EXPECT_TRUE(path.endsWith(QLatin1String("DEMO1.adt")));
  xbase::OpenOptions options;
  options.password = "pw1";
  auto table = xbase::Table::open(path.toStdString(), options);
  EXPECT_TRUE(table->encrypted());
  EXPECT_EQ(table->fieldCount(), delivery::kPassageFieldCount);
  const std::vector<std::string> tags = table->indexes().tagNames();
  EXPECT_EQ(std::set<std::string>(tags.begin(), tags.end()), (std::set<std::string>{"PAGE_NO", "Q_NO", "T_NO"}));
  const std::vector<PassageRow> rows = delivery::readPassageRows(*table);
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows.back().image, picture);
  table->close();

  options.password = "wrong";
  // A wrong password must fail at open with xbase::Error rather than yield unreadable rows.
  EXPECT_THROW(xbase::Table::open(path.toStdString(), options), xbase::Error);

  QProcess tool;
  // QEX_XBASE_TOOL overrides the tool path; otherwise the built bin/xbase runs verify with the
  // password. Both output streams are shown if it does not exit 0.
  tool.start(qEnvironmentVariable("QEX_XBASE_TOOL", QStringLiteral(QEX_BINARY_DIR "/bin/xbase")),
             {QStringLiteral("verify"), path, QStringLiteral("--password"), QStringLiteral("pw1")});
  ASSERT_TRUE(tool.waitForFinished(30000));
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardOutput().toStdString() << tool.readAllStandardError().toStdString();
}

// The plain DBF is read with the Python dbfread library as an independent reader whose parser
// handles W fields the way it handles P fields. Each row prints page, trimmed name, question,
// choice, whether the text starts as RTF, whether the image starts with the PNG signature, and the
// image length.
TEST_F(CompiledTable, ThePlainTableReadsInDbfreadWithItsMemoAndPicture) {
  const QString path = CompilePassageFile(dir.filePath(QStringLiteral("demo1.txt")), dir.path(), OutputKind::PlainDbf, {});
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import sys, dbfread\n"
                               "class Parser(dbfread.FieldParser):\n"
                               "    def parseW(self, field, data): return self.parseP(field, data)\n"
                               "for r in dbfread.DBF(sys.argv[1], parserclass=Parser):\n"
                               "    text = r['TEXTFIELD'] or ''\n"
                               "    image = bytes(r['IMAGE'] or b'')\n"
                               "    print(r['PAGE_NO'], r['NAME'].strip(), r['Q_NO'], r['R_NO'], text.startswith('{\\\\rtf1'), image[:4] == b'\\x89PNG', len(image))\n"),
                path});
  ASSERT_TRUE(python.waitForFinished(30000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(u'\n');
  ASSERT_EQ(lines.size(), 11);
  // The fourth row is choice B of practice question 1 on page 8: RTF text and no image.
  EXPECT_EQ(lines.at(3), QStringLiteral("8 X01R2 1 2 True False 0"));
  // The last row is the picture, named G1P02 with no question or choice, whose image length must
  // equal the fixture's PNG.
  EXPECT_EQ(lines.at(10), QStringLiteral("13 G1P02 0 0 False True %1").arg(picture.size()));
}

// What a demo source holds, counted per page, per question and per blank.
struct FormCensus {
  std::map<int, int> pages;            // rows per page
  std::map<int, int> choices;          // test question -> choices
  std::map<int, int> practiceChoices;  // practice question -> choices
  std::map<int, int> passages;         // test question -> passage
  std::map<int, int> blanks;           // blanks per test question, practice ones under minus the question
  QStringList misplacedChoices;        // test choices before the test, practice choices in it
};

// Parses the named demo source, expecting its form line to match the file name, and tallies its
// rows. Names starting Q are test rows, X practice rows, L test blanks and K practice blanks. A
// choice is misplaced when being on or after firstTestPage disagrees with being a test row: with
// firstTestPage 13, a Q choice on page 8 or an X choice on page 13 is listed.
FormCensus censusOf(const char* file, int firstTestPage) {
  QFile source(QStringLiteral(QEX_SOURCE_DIR "/tools/democollege/passages/%1.txt").arg(QLatin1String(file)));
  EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << file;
  const PassageSource parsed = ParsePassageSource(QString::fromUtf8(source.readAll()), {});
  EXPECT_EQ(parsed.formName, QLatin1String(file));
  FormCensus census;
  for (const PassageRow& row : parsed.rows) {
    ++census.pages[row.page];
    const bool test = row.name.startsWith(u'Q');
    if (row.choice > 0 && test) ++census.choices[row.question];
    if (row.choice > 0 && row.name.startsWith(u'X')) ++census.practiceChoices[row.question];
    if (row.choice > 0 && (row.page >= firstTestPage) != test) census.misplacedChoices.append(row.name);
    // Each test row of a question overwrites the entry, so the last row seen sets the passage
    // recorded for that question.
    if (test) census.passages[row.question] = row.passage;
    if (row.name.startsWith(u'L')) ++census.blanks[row.question];
    if (row.name.startsWith(u'K')) ++census.blanks[-row.question];
  }
  return census;
}

// RAVKRA must have a row on every page 1 to 28 and none later, 35 test questions of four choices
// and 4 practice questions. Passages take five questions each: (q - 1) / 5 + 1 gives passage 1 for
// questions 1-5, 2 for 6-10, and 7 for 31-35.
TEST(DemoRavkSource, IsAWholeRavkOneForm) {
  const FormCensus census = censusOf("RAVKRA", 13);
  for (int page = 1; page <= 28; ++page) EXPECT_GT(census.pages.count(page), 0u) << "page " << page;
  EXPECT_EQ(census.pages.rbegin()->first, 28);
  ASSERT_EQ(census.choices.size(), 35u);
  for (const auto& [question, count] : census.choices) EXPECT_EQ(count, 4) << "question " << question;
  EXPECT_EQ(census.practiceChoices.size(), 4u);
  for (int q = 1; q <= 35; ++q) EXPECT_EQ(census.passages.at(q), (q - 1) / 5 + 1) << "question " << q;
}

// RAVK 3's cloze: "[blank N]" leaves a line of underscores in the sentence
// and puts question N's blank element over it, wherever the line wraps.
TEST(PassageSource, InlineBlanksSitOverTheirUnderscoresInTheLaidOutText) {
  // P2 is given a width of 300 but no height, so its height is measured. The three marks become
  // underscore runs with blank rows L03R0 to L05R0 over them, and the practice mark on page 8
  // becomes K01R0.
  const PassageSource source = ParsePassageSource(QStringLiteral(
      "page 13\n"
      "passage 2\n"
      "text P2 at 10,40 size 300\n"
      "| The geese [blank 3] south over the lake every autumn, and the farmers say that the cold "
      "weather will [blank 4] soon after the birds have gone.\n"
      "|\n"
      "| [b]Children[/b] [blank 5] out to watch them.\n"
      "page 8\n"
      "passage 0\n"
      "text PT\n"
      "| Practice: the bus [blank 1] at noon.\n"), {});
  const PassageRow& text = named(source.rows, "P2");
  EXPECT_FALSE(text.text.contains("[blank")) << "the mark itself is not shown";
  EXPECT_TRUE(text.text.contains("____________"));
  const PassageRow& first = named(source.rows, "L03R0");
  const PassageRow& second = named(source.rows, "L04R0");
  const PassageRow& third = named(source.rows, "L05R0");
  for (const PassageRow* blank : {&first, &second, &third}) {
    EXPECT_EQ(blank->page, 13);
    EXPECT_EQ(blank->passage, 2);
    EXPECT_EQ(blank->parent, text.parent);
    EXPECT_GE(blank->left, text.left);
    EXPECT_LE(blank->left + blank->width, text.left + text.width);
    // One pixel of slack above and below the text box is allowed for each blank.
    EXPECT_GE(blank->top, text.top - 1);
    EXPECT_LE(blank->top + blank->height, text.top + text.height + 1);
    EXPECT_GT(blank->width, 40) << "as wide as its underscores";
    EXPECT_GT(blank->height, 10);
  }
  // Tops must increase: blank 4 follows a wrap in the first paragraph and blank 5 sits in the
  // paragraph after the empty line.
  EXPECT_LT(first.top, second.top) << "the second blank is on a later line";
  EXPECT_LT(second.top, third.top) << "the third in the next paragraph";
  EXPECT_GT(first.left, text.left + 40) << "after \"The geese\"";
  EXPECT_EQ(named(source.rows, "K01R0").question, 1) << "a practice blank";
}

// Every demo source is a whole form of its type: a row on every page up to
// the last, the form's practice and test questions each with four choices,
// and on RAVK 3 a sentence blank for every one of them.
struct DemoForm {
  const char* file;
  int formType;
};

// Each demo form's description from passageForm names its content file and gives its first test
// page, last page, question and practice counts, and whether it uses sentence blanks; the census
// of that file must agree with all of them.
TEST(DemoSources, AreWholeFormsOfTheirTypes) {
  const DemoForm forms[] = {{"RAVKRA", 0}, {"RAVKE2A", 4}, {"HOLMEPT1", 6}, {"HOLMEPT2", 8}, {"HOLMESL1", 16}, {"BOWRRD01", 23}};
  for (const DemoForm& demo : forms) {
    SCOPED_TRACE(demo.file);
    const delivery::PassageForm& form = delivery::passageForm(demo.formType);
    EXPECT_STREQ(form.contentFile, demo.file);
    const FormCensus census = censusOf(demo.file, form.firstTestPage);
    EXPECT_TRUE(census.misplacedChoices.isEmpty()) << census.misplacedChoices.join(u' ').toStdString();
    for (int page = 1; page <= form.lastPage; ++page) EXPECT_GT(census.pages.count(page), 0u) << "page " << page;
    EXPECT_EQ(census.pages.rbegin()->first, form.lastPage);
    EXPECT_EQ(static_cast<int>(census.choices.size()), form.questionCount);
    // With the size check, a highest test question equal to the count means the questions,
    // numbered from 1, have no gaps.
    EXPECT_EQ(census.choices.rbegin()->first, form.questionCount);
    for (const auto& [question, count] : census.choices) EXPECT_EQ(count, 4) << "question " << question;
    EXPECT_EQ(static_cast<int>(census.practiceChoices.size()), form.practiceItemCount);
    for (const auto& [question, count] : census.practiceChoices) EXPECT_EQ(count, 4) << "practice question " << question;
    if (form.sentenceBlanks) {
      // The map counts distinct keys, test questions positive and practice ones negative, so this
      // holds only when every test and practice question has a blank.
      EXPECT_EQ(static_cast<int>(census.blanks.size()), form.questionCount + form.practiceItemCount);
    } else {
      EXPECT_TRUE(census.blanks.empty());
    }
  }
}

}  // namespace
}  // namespace passagec
