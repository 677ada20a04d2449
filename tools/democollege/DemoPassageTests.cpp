/*
 * Defines the demo's passage tests and bilingual tests as static lists and writes their content
 * tables and catalogue entries into the test folder. WritePassageContent compiles each passage
 * source resource into an encrypted ADT table, using the build's content-table password.
 * WriteBilingualContent instead parses each source and writes its rows as a DBF table. Both then
 * add a single-subscore catalogue entry for each test through writeCatalogueEntry. The lists are
 * built on first call and returned by reference.
 */
#include "democollege/DemoPassageTests.h"

#include <QFile>

#include "core/BuildSettings.h"
#include "core/TestCatalogue.h"
#include "delivery/BilingualContent.h"
#include "passagec/PassageCompile.h"
#include "passagec/PassageSource.h"

namespace democollege {

namespace {

// The test's catalogue entry: one subscore, the whole test.
void writeCatalogueEntry(const QString& catalogue, const DemoPassageTest& test) {
  using core::TestCatalogue;
  // Item count and subscore pattern both come from the answer key's length, so a 35-letter key
  // gives ItemCount 35 and a pattern of 35 '1' characters, which counts every question in subscore
  // 1. The numbered subscore fields are addressed by adding 1 to their base.
  TestCatalogue::writeEntry(catalogue, test.number,
                            {{TestCatalogue::FullTitle, test.title},
                             {TestCatalogue::FormLetter, QStringLiteral(" ")},
                             {TestCatalogue::Code, test.code},
                             {TestCatalogue::ItemCount, QString::number(test.answerKey.size())},
                             {TestCatalogue::ShortTitle, test.shortTitle},
                             {TestCatalogue::TimeLimit, QString::number(test.timeLimit)},
                             {TestCatalogue::ChoiceCount, QStringLiteral("4")},
                             {TestCatalogue::ContentTable, test.file},
                             {TestCatalogue::ReportTitle, test.title},
                             {TestCatalogue::AnswerKey, test.answerKey},
                             {TestCatalogue::SubscorePattern, QString(test.answerKey.size(), u'1')},
                             {TestCatalogue::SubscoreCount, QStringLiteral("1")},
                             {TestCatalogue::SubscoreNames + 1, test.scoreName},
                             {TestCatalogue::SubscoreAbbreviations + 1, test.scoreAbbreviation},
                             {TestCatalogue::SubscoreItems + 1, QString::number(test.answerKey.size())},
                             {TestCatalogue::SubscoreLetterValues + 1, QStringLiteral("24")}});
}

}  // namespace

const std::vector<DemoPassageTest>& DemoPassageTests() {
  // Builds one test from literals; the source path is the file name under the passages resource
  // folder, so RAVKRA reads ":/passages/RAVKRA.txt".
  const auto test = [](int number, const char* file, const char* code, const char* title, const char* shortTitle, int minutes,
                       const char* key, const char* scoreName, const char* abbreviation) {
    return DemoPassageTest{number, QLatin1String(file), QLatin1String(code), QLatin1String(title), QLatin1String(shortTitle),
                           minutes, QLatin1String(key), QStringLiteral(":/passages/%1.txt").arg(QLatin1String(file)),
                           QLatin1String(scoreName), QLatin1String(abbreviation)};
  };
  // Built once on first call. Each key's length is the test's item count, so a profile that
  // hard-codes an item count for one of these forms, such as 35 for RAVKRA in ReadingProfile, must
  // agree with it.
  static const std::vector<DemoPassageTest> tests = {
      test(71, "RAVKRA", "RCA", "RAVK 1 Reading Comprehension", "RAVK 1 Reading", 30, "ABCBCBACBCBBACDBBBCBBCBBCBCBCAABBBB",
           "Reading Comprehension", "READ"),
      test(73, "RAVKE2A", "RK3", "RAVK 3 Sentence Completion", "RAVK 3 Sentences", 30,
           "BABACBDBCAAACAABBABCBBCAAACACBACABBCBADA", "Sentence Completion", "SENT"),
      test(61, "HOLMEPT1", "HVA", "HOLM Vocabulary A", "HOLM Vocabulary", 15, "CCBABACACCBBBDDDDCAACCBDABCBCDCAACA",
           "Vocabulary", "VOCB"),
      test(62, "HOLMEPT2", "HRA", "HOLM Reading Comprehension A", "HOLM Reading", 35,
           "DBDDCAACDBCABCBDDDBDBCCDACBBACBADCCABD", "Reading Comprehension", "READ"),
      test(51, "HOLMESL1", "ELA", "HOLM ESL Listening Comprehension A", "ESL Listening", 30,
           "DDBBCBDDCDAADCBBCBCABBBBACACBA", "Listening Comprehension", "LIST"),
      test(58, "BOWRRD01", "BR1", "BOWR ESL Form 1 Reading", "ESL Reading 1", 40, "DBCCAABBDCCBDDDACBBADCDCDBCDBC",
           "ESL Reading", "ESLR"),
  };
  return tests;
}

void WritePassageContent(const DemoFolders& folders) {
  using core::TestCatalogue;
  const QString folder = folders.testDir();
  // One password, read once, encrypts every compiled table.
  const QString password = core::BuildSettings().contentTablePassword();
  const QString catalogue = folders.in(folder, QString::fromLatin1(TestCatalogue::kFileName));
  for (const DemoPassageTest& test : DemoPassageTests()) {
    QFile source(test.source);
    source.open(QIODevice::ReadOnly);
    // Each test's table is compiled into the test folder as an encrypted ADT before its catalogue
    // entry is written.
    passagec::CompilePassageText(QString::fromUtf8(source.readAll()), test.source, QString(), folder,
                                 passagec::OutputKind::EncryptedAdt, password);
    writeCatalogueEntry(catalogue, test);
  }
}

const std::vector<DemoPassageTest>& DemoBilingualTests() {
  // Bilingual tests fill the fields one by one, and the score name and abbreviation fall back to
  // the short title and the code; NUVIK 4's single subscore is therefore named "NUVIK 4" and
  // abbreviated "NV4".
  const auto test = [](int number, const char* file, const char* code, const char* title, const char* shortTitle, int minutes,
                       const char* key) {
    DemoPassageTest t;
    t.number = number;
    t.file = QLatin1String(file);
    t.code = QLatin1String(code);
    t.title = QLatin1String(title);
    t.shortTitle = QLatin1String(shortTitle);
    t.timeLimit = minutes;
    t.answerKey = QLatin1String(key);
    t.source = QStringLiteral(":/passages/%1.txt").arg(t.file);
    t.scoreName = t.shortTitle;
    t.scoreAbbreviation = t.code;
    return t;
  };
  // The key lengths of 14 and 20 match the item counts hard-coded in BilingualProfile.
  static const std::vector<DemoPassageTest> tests = {
      test(94, "NUVIK4", "NV4", "NUVIK 4 English Skills", "NUVIK 4", 20, "BBACBACBBACBCB"),
      test(95, "SPANISHA", "SPA", "XOV Spanish Placement A", "XOV Spanish A", 30, "ACBCABABCBACCABBABCA"),
  };
  return tests;
}

void WriteBilingualContent(const DemoFolders& folders) {
  using core::TestCatalogue;
  const QString folder = folders.testDir();
  const QString catalogue = folders.in(folder, QString::fromLatin1(TestCatalogue::kFileName));
  for (const DemoPassageTest& test : DemoBilingualTests()) {
    QFile source(test.source);
    source.open(QIODevice::ReadOnly);
    // Bilingual sources are parsed rather than compiled, and no password is passed when their
    // tables are written.
    const passagec::PassageSource parsed = passagec::ParsePassageSource(QString::fromUtf8(source.readAll()), QString());
    // The table name is the file field plus a ".DBF" suffix, NUVIK4.DBF for the first test.
    delivery::writeBilingualTable(folders.in(folder, test.file + QStringLiteral(".DBF")),
                                  delivery::bilingualRowsFromPassageRows(parsed.rows));
    writeCatalogueEntry(catalogue, test);
  }
}

}  // namespace democollege
