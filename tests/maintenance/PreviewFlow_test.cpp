/*
 * Checks which engines the preview calls for each kind of test and what it stores in the session
 * state. It also checks that the preview leaves every file under drive C unchanged. The scoring
 * test checks that preview scoring leaves the college-setup switch as it found it.
 */
#include <QCryptographicHash>
#include <QDirIterator>

#include "OpenSessionFixture.h"
#include "maintenance/TestPreview.h"

namespace maintenance::testing {
namespace {

// The preview's sequence over the demo college's catalogue, with engines that
// answer at once and record what they were asked.
class PreviewFlow : public OpenSessionFixture {
 protected:
  void SetUp() override {
    OpenSessionFixture::SetUp();
    // SessionGo starts at 1. The item engine clears it when quitInEngine is set, and the preview
    // is then expected to skip the report and the letter.
    state.SessionGo = 1;
    catalogue = core::TestCatalogue::in(state.ExeTestDir);
    // The first catalogue number below 46 becomes the item test. The assert fails the setup if the
    // catalogue has none.
    for (int n : catalogue.numbers())
      if (n < 46 && itemTest == 0) itemTest = n;
    ASSERT_GT(itemTest, 0);
    engines.itemTest = [this](bool tutorialFirst) {
      calls.append(tutorialFirst ? QStringLiteral("item with tutorial") : QStringLiteral("item"));
      if (quitInEngine) state.SessionGo = 0;
      return answers;
    };
    engines.passageTest = [this] {
      calls.append(QStringLiteral("passage"));
      return answers;
    };
    engines.questionnaire = [this](int kind) { calls.append(QStringLiteral("questionnaire %1").arg(kind)); };
    engines.scoreReport = [this](const reports::ScoreReportText& report) {
      calls.append(QStringLiteral("report"));
      reportLines = report.lines;
    };
    engines.diagnosticLetter = [this](const reports::DiagnosticLetterData&) { calls.append(QStringLiteral("letter")); };
  }
  QString fileOf(int n) const { return catalogue.text(n, core::TestCatalogue::ContentTable); }

  // Every file under drive C: with its checksum.
  QMap<QString, QByteArray> checksums() const {
    QMap<QString, QByteArray> sums;
    // Unreadable files are skipped. Keys are full paths and values are SHA-256 digests, so a new,
    // removed or changed file each alters the map.
    QDirIterator files(m_root.filePath(QStringLiteral("c")), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      QFile file(files.next());
      if (!file.open(QIODevice::ReadOnly)) continue;
      sums.insert(file.fileName(), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return sums;
  }

  core::TestCatalogue catalogue;
  int itemTest = 0;
  PreviewEngines engines;
  QStringList calls;
  QStringList reportLines;
  QString answers = QStringLiteral("1234512345");
  bool quitInEngine = false;
};

TEST_F(PreviewFlow, ItemTestLeadsToTheReportAndTheLetterAndWritesNothing) {
  const QMap<QString, QByteArray> before = checksums();
  PreviewTest(session, fileOf(itemTest), engines);
  EXPECT_EQ(calls, (QStringList{QStringLiteral("item with tutorial"), QStringLiteral("report"), QStringLiteral("letter")}));
  EXPECT_EQ(state.TestNumber, itemTest);
  EXPECT_EQ(state.TestCode, catalogue.text(itemTest, core::TestCatalogue::Code));
  EXPECT_EQ(state.TestLabel, catalogue.text(itemTest, core::TestCatalogue::FullTitle));
  EXPECT_FALSE(reportLines.isEmpty());
  EXPECT_EQ(checksums(), before);
}

TEST_F(PreviewFlow, AdministratorExitInsideTheEngineSkipsReportAndLetter) {
  quitInEngine = true;
  PreviewTest(session, fileOf(itemTest), engines);
  EXPECT_EQ(calls, QStringList{QStringLiteral("item with tutorial")});
}

TEST_F(PreviewFlow, BackgroundQuestionnaireHasNoReport) {
  // ZOLTQUES runs only the questionnaire engine, with kind 0, and records test number 999; no
  // report follows.
  PreviewTest(session, QStringLiteral("ZOLTQUES"), engines);
  EXPECT_EQ(calls, QStringList{QStringLiteral("questionnaire 0")});
  EXPECT_EQ(state.TestNumber, 999);
}

TEST_F(PreviewFlow, ScreenNotPluggedInYetSaysSoAndShowsNoReport) {
  const QString path = platform::hostPath(state.ExeTestDir + QStringLiteral("CATALOG.INI"));
  // Catalogue entry 91 names content NUVI91, which no engine serves. The preview therefore shows a
  // not-available message built from the full title and calls nothing.
  core::TestCatalogue::writeEntry(path, 91, {{core::TestCatalogue::ContentTable, QStringLiteral("NUVI91")},
                                             {core::TestCatalogue::FullTitle, QStringLiteral("Bilingual Reading")}});
  PreviewTest(session, QStringLiteral("NUVI91"), engines);
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_EQ(boxes.shownTexts(), QStringList{QStringLiteral("Previewing Bilingual Reading is not available in this version.")});
}

TEST_F(PreviewFlow, ScoringUsesTheStationKeysAndLeavesTheCollegeSetupSwitchOnAsItWas) {
  state.UseWirmSetup = true;
  const QString key = catalogue.text(itemTest, core::TestCatalogue::AnswerKey);
  ASSERT_FALSE(key.isEmpty());
  // The key's letters A-E are the screen's digits 1-5.
  QString perfect;
  // Subtracting 16 maps a letter to its digit: 'A' is 65, and 65 - 16 = 49, the code of '1'; 'E'
  // gives '5'. Every answer then matches the key, so CORRECT and ATTEMPT both equal the key's
  // length.
  for (QChar letter : key) perfect.append(QChar(letter.unicode() - 16));
  const posting::ScoreResult result = ScorePreview(state, itemTest, perfect);
  EXPECT_EQ(result.CORRECT, key.size());
  EXPECT_EQ(result.ATTEMPT, key.size());
  EXPECT_TRUE(state.UseWirmSetup);
}

}  // namespace
}  // namespace maintenance::testing
