/*
 * Fills the test folder with content. For each demo item test, it writes a password-protected .adt
 * item table whose question and response columns hold pictures rendered from the item text,
 * followed by fixed layout numbers. It also adds a catalogue entry for the test under its number.
 * The practice items get a table but no catalogue entry. Passage, bilingual, essay, questionnaire
 * and inventory content come from their own writers, and the password comes from BuildSettings.
 */
#include "democollege/DemoContent.h"

#include <QMap>

#include "core/BuildSettings.h"
#include "core/TestCatalogue.h"
#include "democollege/DemoEssay.h"
#include "democollege/DemoItems.h"
#include "democollege/DemoPassageTests.h"
#include "democollege/DemoInventories.h"
#include "democollege/DemoQuestionnaire.h"
#include "democollege/DemoTable.h"
#include "democollege/ItemPictures.h"

namespace democollege {
namespace {

using core::TestCatalogue;

// Rows must give values in exactly this order: the number, the code, the question and picture, the
// five responses, then the seven layout numbers.
constexpr const char* kItemFields =
    "Q_NO,N,3,0;CODE,C,8,0;QUESTION,B,10,0;PICTURE,B,10,0;RESPONSE1,B,10,0;RESPONSE2,B,10,0;RESPONSE3,B,10,0;"
    "RESPONSE4,B,10,0;RESPONSE5,B,10,0;RespType,N,1,0;VertStart,N,3,0;VertSpace,N,3,0;HorzSpace,N,3,0;"
    "RespHShift,N,4,0;RespVShift,N,4,0;PtVShift,N,4,0;";

std::string bytes(const QByteArray& data) { return data.toStdString(); }

// Four short answers stand in one column; five in two rows of three and two.
void writeItemTable(const QString& folder, const DemoItemTest& test, const QString& password) {
  DemoTable table(folder, {test.file + QStringLiteral(".adt"), kItemFields, {{"Primary", "Q_NO"}}, TableKind::Adt, password});
  int number = 0;
  for (const DemoItem& item : test.items) {
    ++number;
    // CODE joins the test code to the item number padded to three digits, so code X with item 7
    // gives X007. PICTURE is left empty.
    Row row{Number(number), Text(QStringLiteral("%1%2").arg(test.code).arg(number, 3, 10, QLatin1Char('0'))),
            bytes(QuestionPicture(item.question)), std::string()};
    // Tests with fewer than five choices get empty strings for the missing responses, so every row
    // keeps its column count.
    for (int r = 0; r < 5; ++r) row.push_back(r < item.choices.size() ? bytes(ResponsePicture(item.choices[r])) : std::string());
    const bool oneColumn = test.choiceCount == 4;
    // RespType is 1 for four choices and 2 otherwise. VertStart, VertSpace and HorzSpace get 20,
    // 14 and 48, and the three shifts are 0, which brings the row to 16 values.
    for (const double value : {oneColumn ? 1.0 : 2.0, 20.0, 14.0, 48.0, 0.0, 0.0, 0.0}) row.push_back(Number(value));
    table.add(row);
  }
  table.finish();
}

QMap<int, QString> catalogueTexts(const DemoItemTest& test) {
  QMap<int, QString> texts{
      {TestCatalogue::FullTitle, test.title},
      {TestCatalogue::FormLetter, test.formLetter},
      {TestCatalogue::Code, test.code},
      {TestCatalogue::ItemCount, QString::number(test.items.size())},
      {TestCatalogue::ShortTitle, test.shortTitle},
      {TestCatalogue::TimeLimit, QString::number(test.timeLimit)},
      {TestCatalogue::ChoiceCount, QString::number(test.choiceCount)},
      {TestCatalogue::ContentTable, test.file},
      {TestCatalogue::ReportTitle, test.reportTitle},
      {TestCatalogue::AnswerKey, test.answerKey()},
      {TestCatalogue::SubscorePattern, test.subscorePattern()},
      {TestCatalogue::SubscoreCount, QString::number(test.subscoreNames.size())},
  };
  // Each subscore's entries are stored under base key + i, counting from 1, while masteryLevels is
  // read at i - 1.
  for (int i = 1; i <= test.subscoreNames.size(); ++i) {
    texts.insert(TestCatalogue::SubscoreNames + i, test.subscoreNames[i - 1]);
    texts.insert(TestCatalogue::SubscoreAbbreviations + i, test.subscoreAbbreviations[i - 1]);
    texts.insert(TestCatalogue::SubscoreItems + i, QString::number(test.itemsInSubscore(i)));
    texts.insert(TestCatalogue::SubscoreLetterValues + i, QString::number(test.masteryLevels[static_cast<std::size_t>(i - 1)]));
  }
  if (!test.conversion.empty()) {
    QString table;
    // Every score is followed by a comma, including the last, so {200, 210} gives "200,210,". With
    // no conversion table the entry is left out.
    for (const int score : test.conversion) table += QString::number(score) + u',';
    texts.insert(TestCatalogue::ConversionTable, table);
  }
  return texts;
}

}  // namespace

void WriteTestContent(const DemoFolders& folders) {
  const QString folder = folders.testDir();
  const QString password = core::BuildSettings().contentTablePassword();
  const QString catalogue = folders.in(folder, QString::fromLatin1(TestCatalogue::kFileName));
  for (const DemoItemTest& test : DemoItemTests()) {
    writeItemTable(folder, test, password);
    TestCatalogue::writeEntry(catalogue, test.number, catalogueTexts(test));
  }
  writeItemTable(folder, PracticeItems(), password);
  WritePassageContent(folders);
  WriteBilingualContent(folders);
  WriteEssayPrompts(folders);
  WriteQuestionnaire(folder);
  WriteInventories(folder);
}

}  // namespace democollege
