/*
 * Scores one test. When UseWirmSetup is on, the key comes from the period's setup tables;
 * otherwise it comes from the test catalogue. A catalogue conversion table may then override the
 * transformed score. In the WIRM path, the period is the override or the one the test date falls
 * in. That period's setup folder supplies TESTCONF for the key and pattern, TestWgts for the
 * weighting and BatchPA for the group code, each found by code through findCode. The counting
 * itself is left to scoreAnswers and applyConversionTable.
 */
#include "posting/ScoreTest.h"

#include "core/MessageBoxes.h"
#include "core/OpenTableWithRetry.h"
#include "core/PeriodFolders.h"
#include "core/TestCatalogue.h"
#include "core/TestingPeriods.h"
#include "core/TextHelpers.h"
#include "platform/FileOps.h"
#include "xbase/index_set.h"

namespace posting {
namespace {

// Weight fields TWGT0 through TWGT100 are tried, so at most 101 weights are read.
constexpr int kLastWeight = 100;

// A setup table of the period opened read-only on its tag and positioned on
// the code; nothing when the file is missing or has no record of the code.
std::optional<core::TableComponent> findCode(const QString& folder, const QString& table, const char* tag,
                                             const char* field, const QString& code) {
  core::TableComponent setup(folder, table);
  // A missing table file gives nothing before any open is attempted, so an absent setup table is
  // not an error here.
  if (!platform::fileExists(setup.fileText())) return std::nullopt;
  setup.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(setup);
  setup->indexes().setOrder(tag);
  // The table comes back still positioned on the found record, which the callers then read.
  if (!setup->indexes().seekFields({{field, code.toStdString()}})) return std::nullopt;
  return setup;
}

std::optional<TestWeights> readWeights(const QString& folder, const QString& code) {
  std::optional<core::TableComponent> found = findCode(folder, QStringLiteral("TestWgts"), "Code", "CODE", code);
  if (!found) return std::nullopt;
  const xbase::Table& table = found->table();
  TestWeights weights;
  const QString flag = QString::fromStdString(table.getTrimmed("TWGTFLAG1"));
  // An empty flag leaves the method as a null character, so scoreAnswers adds no item weights and
  // weightedScore rounds a sum of 0.
  weights.method = flag.isEmpty() ? QChar() : flag[0];
  bool ok = false;
  // A factor that is not a number, including an empty field, shows the message and counts as 0.0;
  // the weights are still read.
  weights.errorCorrection = QString::fromStdString(table.getTrimmed("ERROR_CORR")).toDouble(&ok);
  if (!ok) {
    core::MessageBoxes::information(QStringLiteral(
        "Error correction factor is not a number in the ZOLT setup.\r\nA value of 0.0 is used.  Contact ZOLT"));
    weights.errorCorrection = 0.0;
  }
  // Reading stops at the first absent field, so a table with TWGT0 to TWGT40 gives 41 weights.
  for (int i = 0; i <= kLastWeight; ++i) {
    const std::string name = "TWGT" + std::to_string(i);
    if (!table.fieldIndex(name)) break;
    weights.weights.push_back(table.getDouble(name));
  }
  return weights;
}

ScoringKey wirmKey(const QString& folder, const QString& code) {
  ScoringKey key;
  // In WIRM keys a reversed rating v counts as 5 - v, so a "1" counts 4, not the default 5.
  key.reversedFrom = 5;
  key.weights = readWeights(folder, code);
  std::optional<core::TableComponent> found = findCode(folder, QStringLiteral("TESTCONF"), "Code", "CODE", code);
  if (!found) {
    // The key is left empty, so scoreAnswers scores no item, though the weights already read still
    // shape TRANSF_SCR.
    core::MessageBoxes::information(QStringLiteral("Can't find ") + code + QStringLiteral(" in Tests. Unable to score test"));
    return key;
  }
  key.key = QString::fromStdString(found->table().getTrimmed("KEY"));
  key.pattern = QString::fromStdString(found->table().getTrimmed("SS_PATTERN"));
  return key;
}

QString groupCodeOf(const QString& folder, const QString& code) {
  std::optional<core::TableComponent> found = findCode(folder, QStringLiteral("BatchPA"), "Item", "ITEM", code);
  return found ? QString::fromStdString(found->table().getTrimmed("DEFAULTS")) : QString();
}

}  // namespace

ScoredTest ScoreTest(const core::SessionState& state, int testNumber, const QString& testCode, const QString& answers,
                     const QDate& testDate, std::optional<int> periodOverride) {
  ScoredTest scored;
  const QString code = testCode.trimmed();
  if (state.UseWirmSetup ? code.isEmpty() : testNumber == 0) return scored;

  ScoringKey key;
  if (state.UseWirmSetup) {
    // The override, when given, wins over the period the test date falls in.
    const int period = periodOverride.value_or(
        core::TestingPeriodByDate(state.SetDir, state.TestingPeriod, state.RemoteMode, testDate).number);
    const QString folder = core::SetupFolderOf(state, period);
    key = wirmKey(folder, code);
    scored.groupCode = groupCodeOf(folder, code);
  } else {
    // The catalogue path carries no weights, so TRANSF_SCR stays 0 unless a conversion table
    // follows.
    const core::TestCatalogue catalogue = core::TestCatalogue::in(state.ExeTestDir);
    key.key = catalogue.text(testNumber, core::TestCatalogue::AnswerKey);
    key.pattern = catalogue.text(testNumber, core::TestCatalogue::SubscorePattern);
  }
  scored.result = scoreAnswers(answers, key);

  // Applies in both paths whenever there is a catalogue number, replacing any weighted TRANSF_SCR.
  if (testNumber != 0) {
    const QString conversion =
        core::TestCatalogue::in(state.ExeTestDir).text(testNumber, core::TestCatalogue::ConversionTable);
    if (!conversion.isEmpty()) applyConversionTable(scored.result, conversion);
  }
  return scored;
}

}  // namespace posting
