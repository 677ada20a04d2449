/*
 * Checks PlanPreview against a table of content files. For each row an optional catalogue entry is
 * written into a temporary CATALOG.INI. The loaded catalogue and the file name then go to
 * PlanPreview, and the plan's screen, engine and questionnaire kinds, scoring and
 * diagnostic-letter flags are compared with the row. The rows probe the ends of each catalogue
 * number range, the gaps at 50 and 90, and two files with no entry at all, so the number, not the
 * name, is seen choosing the screen where an entry exists.
 */
#include "maintenance/TestPreview.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace maintenance::testing {
namespace {

struct PlanCase {
  const char* file;
  int number;  // catalogue entry whose content table is `file`; 0 none
  PreviewScreen screen;
  int engineKind;
  int questionnaireKind;
  bool scored;
  bool letter;
};

class PreviewPlanTable : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PreviewPlanTable, CatalogueNumberChoosesTheScreen) {
  const PlanCase& c = GetParam();
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("CATALOG.INI"));
  // With number 0 no entry is written, so the catalogue loaded from this path knows nothing of the
  // file and the plan rests on the file name alone: ZOLTQUES still gets the background screen,
  // UNKNOWN gets none.
  if (c.number > 0) core::TestCatalogue::writeEntry(path, c.number, {{core::TestCatalogue::ContentTable, QString::fromLatin1(c.file)}});
  const PreviewPlan plan = PlanPreview(QString::fromLatin1(c.file), core::TestCatalogue::load(path));
  EXPECT_EQ(plan.screen, c.screen);
  EXPECT_EQ(plan.engineKind, c.engineKind);
  EXPECT_EQ(plan.questionnaireKind, c.questionnaireKind);
  EXPECT_EQ(plan.scored, c.scored);
  EXPECT_EQ(plan.diagnosticLetter, c.letter);
  // testNumber is checked only when a screen was chosen; a file with no catalogue entry that still
  // gets a screen, such as ZOLTQUES, must carry 999.
  if (c.screen != PreviewScreen::None) {
    EXPECT_EQ(plan.testNumber, c.number > 0 ? c.number : 999);
  }
}

// The name generator names each instance after its file, for example
// Numbers/PreviewPlanTable.CatalogueNumberChoosesTheScreen/NUVI96, so every row's file must be
// unique and made of characters googletest accepts in test names.
INSTANTIATE_TEST_SUITE_P(
    Numbers, PreviewPlanTable,
    ::testing::Values(PlanCase{"ITEM01", 1, PreviewScreen::ItemTest, 0, -1, true, true},
                      PlanCase{"ITEM45", 45, PreviewScreen::ItemTest, 0, -1, true, true},
                      // 46-49: the report without the diagnostic letter.
                      PlanCase{"ITEM46", 46, PreviewScreen::ItemTest, 0, -1, true, false},
                      PlanCase{"ITEM49", 49, PreviewScreen::ItemTest, 0, -1, true, false},
                      PlanCase{"GAP50", 50, PreviewScreen::None, 0, -1, false, false},
                      PlanCase{"RAVK51", 51, PreviewScreen::PassageTest, 0, -1, true, false},
                      PlanCase{"RAVK79", 79, PreviewScreen::PassageTest, 0, -1, true, false},
                      PlanCase{"ESSAY", 80, PreviewScreen::WritingSample, 0, -1, false, false},
                      PlanCase{"INV81", 81, PreviewScreen::Questionnaire, 0, 1, false, false},
                      PlanCase{"INV85", 85, PreviewScreen::Questionnaire, 0, -1, false, false},
                      PlanCase{"INV86", 86, PreviewScreen::Questionnaire, 0, 2, false, false},
                      PlanCase{"INV87", 87, PreviewScreen::Questionnaire, 0, 4, false, false},
                      PlanCase{"GAP90", 90, PreviewScreen::None, 0, -1, false, false},
                      PlanCase{"NUVI91", 91, PreviewScreen::BilingualTest, 0, -1, true, false},
                      PlanCase{"NUVI96", 96, PreviewScreen::BilingualTest, 5, -1, true, false},
                      PlanCase{"ZOLTQUES", 0, PreviewScreen::Background, 0, 0, false, false},
                      PlanCase{"UNKNOWN", 0, PreviewScreen::None, 0, -1, false, false}),
    [](const ::testing::TestParamInfo<PlanCase>& param) { return std::string(param.param.file); });

}  // namespace
}  // namespace maintenance::testing
