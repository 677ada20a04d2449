#include "democollege/DemoPassageTests.h"

#include <QFile>

#include "core/BuildSettings.h"
#include "core/TestCatalogue.h"
#include "passagec/PassageCompile.h"

namespace democollege {

const std::vector<DemoPassageTest>& DemoPassageTests() {
  static const std::vector<DemoPassageTest> tests = {
      {71, QStringLiteral("RAVKRA"), QStringLiteral("RCA"), QStringLiteral("RAVK 1 Reading Comprehension"),
       QStringLiteral("RAVK 1 Reading"), 30, QStringLiteral("ABCBCBACBCBBACDBBBCBBCBBCBCBCAABBBB"),
       QStringLiteral(":/passages/RAVKRA.txt")},
  };
  return tests;
}

void WritePassageContent(const DemoFolders& folders) {
  using core::TestCatalogue;
  const QString folder = folders.testDir();
  const QString password = core::BuildSettings().contentTablePassword();
  const QString catalogue = folders.in(folder, QString::fromLatin1(TestCatalogue::kFileName));
  for (const DemoPassageTest& test : DemoPassageTests()) {
    QFile source(test.source);
    source.open(QIODevice::ReadOnly);
    passagec::CompilePassageText(QString::fromUtf8(source.readAll()), test.source, QString(), folder,
                                 passagec::OutputKind::EncryptedAdt, password);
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
                               {TestCatalogue::SubscoreNames + 1, QStringLiteral("Reading Comprehension")},
                               {TestCatalogue::SubscoreAbbreviations + 1, QStringLiteral("READ")},
                               {TestCatalogue::SubscoreItems + 1, QString::number(test.answerKey.size())},
                               {TestCatalogue::SubscoreLetterValues + 1, QStringLiteral("24")}});
  }
}

}  // namespace democollege
