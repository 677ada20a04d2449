#pragma once
// Testing / Preview Tests: the administrator takes an installed test,
// inventory or questionnaire as an examinee would, on its engine in preview
// mode, and sees the score report of the run; nothing is written to any
// table or response record. The picker comes back after each preview.

#include <QString>
#include <functional>

#include "core/SessionContext.h"
#include "core/TestCatalogue.h"
#include "posting/Scoring.h"
#include "reports/DiagnosticLetter.h"
#include "reports/ScoreReport.h"

namespace maintenance {

enum class PreviewScreen { None, ItemTest, PassageTest, WritingSample, Questionnaire, BilingualTest, Background };

struct PreviewPlan {
  PreviewScreen screen = PreviewScreen::None;
  int testNumber = 0;
  int engineKind = 0;          // the bilingual engine's kind 0-5
  int questionnaireKind = -1;  // -1: QuestionnaireKind stays as it is
  bool scored = false;         // scoring and the score report follow
  bool diagnosticLetter = false;
};

// What previewing the file shows: numbers 1-49 the item engine (with the
// letter below 46), 51-79 the passage engine, 80 the writing sample, 81-89 a
// questionnaire, 91-99 the bilingual engine, "ZOLTQUES" the background
// questionnaire (999); any other number nothing.
PreviewPlan PlanPreview(const QString& testFile, const core::TestCatalogue& catalogue);

// The screens a preview leads into. Each engine answers the answer string of
// the run (empty when it gave nothing); an administrator exit clears SessionGo.
struct PreviewEngines {
  std::function<QString(bool tutorialFirst)> itemTest;
  std::function<QString()> passageTest;
  std::function<void(int questionnaireKind)> questionnaire;
  // The bilingual engine and the writing sample in preview mode plug in here;
  // while unset, choosing such a test shows "not available" and the picker
  // comes back.
  std::function<QString(int kind)> bilingualTest;
  std::function<void()> writingSample;
  std::function<void(const reports::ScoreReportText& report)> scoreReport;
  std::function<void(const reports::DiagnosticLetterData& letter)> diagnosticLetter;
};

// The station's screens for the preview. passageFormType: the passage form of
// a test file, as the test dispatch knows it; -1 for none.
PreviewEngines StationPreviewEngines(core::SessionContext& session, std::function<int(const QString&)> passageFormType,
                                     QWidget* parent);

// The scoring of a preview run with the station's own keys (the college's
// setup switched off for the call), dated today.
posting::ScoreResult ScorePreview(core::SessionState& state, int testNumber, const QString& answers);

// One preview of the chosen file: the current-test values set from the
// catalogue, the screen, then, while SessionGo, scoring, the report and the letter.
void PreviewTest(core::SessionContext& session, const QString& testFile, const PreviewEngines& engines);

// The preview loop of the menu item: picker, preview, picker again until Done.
void RunTestPreview(core::SessionContext& session, const PreviewEngines& engines, QWidget* parent);

}  // namespace maintenance
