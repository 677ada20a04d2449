/*
 * Runs previews of installed tests. PlanPreview maps a test file's catalogue number to a screen,
 * and StationPreviewEngines wraps the station's forms as callables. PreviewTest sets the
 * current-test fields of the session state and runs the chosen engine. When the plan is scored and
 * SessionGo is still 1, it then scores the answers and shows the report and the letter.
 * RunTestPreview loops on the picker, resetting SessionGo before each pick, and ScorePreview
 * switches UseWirmSetup off around the scoring call.
 */
#include "maintenance/TestPreview.h"

#include "core/MessageBoxes.h"
#include "delivery/ItemTutorial.h"
#include "delivery/MDTPViewForm.h"
#include "delivery/MainRAVKForm.h"
#include "delivery/PassageForms.h"
#include "intake/PreviewPicker.h"
#include "intake/QuestViewForm.h"
#include "intake/SelectTestForm.h"
#include "platform/Clock.h"
#include "posting/ScoreTest.h"
#include "reports/ResultsForm.h"
#include "reports/VuvuLetterForm.h"

namespace maintenance {
namespace {

constexpr int kBackgroundNumber = 999;
constexpr int kLastItemTest = 49;
constexpr int kLastLetterTest = 45;
constexpr int kFirstPassageTest = 51;
constexpr int kLastPassageTest = 79;
constexpr int kWritingSampleNumber = 80;
constexpr int kFirstQuestionnaire = 81;
constexpr int kLastQuestionnaire = 89;
constexpr int kFirstBilingual = 91;
constexpr int kLastBilingual = 99;
constexpr int kLastBilingualKind = 5;

// The questionnaire kinds of the inventories that have one of their own.
int questionnaireKindOf(int testNumber) {
  switch (testNumber) {
    case 81: return 1;
    case 86: return 2;
    case 87: return 4;
    default: return -1;
  }
}

// SessionGo is set to 1 before each pick, so any other value after a screen means the run was
// left, and scoring and the letter are skipped.
bool going(const core::SessionState& state) { return state.SessionGo == 1; }

void notAvailable(const core::SessionState& state) {
  core::MessageBoxes::information(QStringLiteral("Previewing ") + state.TestLabel +
                                  QStringLiteral(" is not available in this version."));
}

}  // namespace

PreviewPlan PlanPreview(const QString& testFile, const core::TestCatalogue& catalogue) {
  PreviewPlan plan;
  // The background questionnaire is matched by file name, without regard to case, before the
  // catalogue is asked; its plan has the concrete kind 0 and is not scored.
  if (testFile.compare(QStringLiteral("ZOLTQUES"), Qt::CaseInsensitive) == 0) {
    plan.testNumber = kBackgroundNumber;
    plan.screen = PreviewScreen::Background;
    plan.questionnaireKind = 0;
    return plan;
  }
  const int n = core::CatalogueNumber(catalogue, testFile);
  plan.testNumber = n;
  // The ranges are tried in order; a number in none of them, such as 50 or 90, leaves the screen
  // at None, and PreviewTest then does nothing.
  if (n >= 1 && n <= kLastItemTest) {
    plan.screen = PreviewScreen::ItemTest;
    plan.scored = true;
    // For example, 45 gets the diagnostic letter and 46 does not.
    plan.diagnosticLetter = n <= kLastLetterTest;
  } else if (n >= kFirstPassageTest && n <= kLastPassageTest) {
    plan.screen = PreviewScreen::PassageTest;
    plan.scored = true;
  } else if (n == kWritingSampleNumber) {
    plan.screen = PreviewScreen::WritingSample;
  } else if (n >= kFirstQuestionnaire && n <= kLastQuestionnaire) {
    plan.screen = PreviewScreen::Questionnaire;
    plan.questionnaireKind = questionnaireKindOf(n);
  } else if (n >= kFirstBilingual && n <= kLastBilingual) {
    plan.screen = PreviewScreen::BilingualTest;
    // The kind is the offset from 91, capped at 5: 91 gives 0, 95 gives 4, and 96 through 99 all
    // give 5.
    plan.engineKind = std::min(n - kFirstBilingual, kLastBilingualKind);
    plan.scored = true;
  }
  return plan;
}

PreviewEngines StationPreviewEngines(core::SessionContext& session, std::function<int(const QString&)> passageFormType,
                                     QWidget* parent) {
  PreviewEngines engines;
  // The engines capture session (and parent) by reference, so they must not be called after either
  // is gone.
  engines.itemTest = [&session](bool tutorialFirst) -> QString {
    delivery::TMDTPViewForm form(session, false);
    // A test that cannot be opened answers an empty string. If the administrator leaves the
    // tutorial, SessionGo is no longer 1 and the test itself is skipped.
    if (!form.openTest()) return {};
    if (tutorialFirst) {
      delivery::ItemTutorialRequest request;
      request.title = QStringLiteral(" ") + session.state.TestLabel;
      request.testingMode = false;
      delivery::RunItemTutorial(session, request);
      if (!going(session.state)) return {};
    }
    form.startTest();
    form.exec();
    return form.responses().text();
  };
  engines.passageTest = [&session, passageFormType]() -> QString {
    const int formType = passageFormType(session.state.TestFile);
    // A form type outside 0 to kPassageFormCount-1, including -1 for none, answers an empty string
    // without opening a form.
    if (formType < 0 || formType >= delivery::kPassageFormCount) return {};
    delivery::TMainRAVKForm form(session, formType, 1, false);
    if (!form.openTest()) return {};
    form.startTest();
    form.exec();
    return form.responses().text();
  };
  engines.questionnaire = [&session](int kind) {
    intake::ShowQuestionnairePreview(session, kind < 0 ? session.state.QuestionnaireKind : kind);
  };
  engines.scoreReport = [&session, parent](const reports::ScoreReportText& report) {
    reports::TResultsForm form(session, report, false, true, parent);
    form.exec();
  };
  engines.diagnosticLetter = [&session, parent](const reports::DiagnosticLetterData& letter) {
    reports::ShowDiagnosticLetterPreview(session, letter, parent);
  };
  return engines;
}

posting::ScoreResult ScorePreview(core::SessionState& state, int testNumber, const QString& answers) {
  // The flag is put back on both the normal path and the exception path, so a throwing ScoreTest
  // still leaves UseWirmSetup as it was.
  const bool wirm = state.UseWirmSetup;
  state.UseWirmSetup = false;
  try {
    // An empty QString goes in the third argument. The date comes from Clock::current(), so a
    // ScopedClock fixes it in tests.
    const posting::ScoredTest scored = posting::ScoreTest(state, testNumber, QString(), posting::prepareAnswers(answers, false),
                                                          platform::Clock::current().now().date());
    state.UseWirmSetup = wirm;
    return scored.result;
  } catch (...) {
    state.UseWirmSetup = wirm;
    throw;
  }
}

void PreviewTest(core::SessionContext& session, const QString& testFile, const PreviewEngines& engines) {
  core::SessionState& state = session.state;
  const core::TestCatalogue catalogue = core::TestCatalogue::in(state.ExeTestDir);
  const PreviewPlan plan = PlanPreview(testFile, catalogue);
  if (plan.screen == PreviewScreen::None) return;
  const int n = plan.testNumber;
  // The current-test fields are set before any engine runs, because the engines and the
  // not-available message read TestFile and TestLabel from state.
  state.TestFile = testFile;
  state.TestNumber = n;
  state.TestCode = catalogue.text(n, core::TestCatalogue::Code);
  state.TestLabel = catalogue.text(n, core::TestCatalogue::FullTitle);
  state.TestTime = catalogue.text(n, core::TestCatalogue::TimeLimit).toInt();

  QString answers;
  switch (plan.screen) {
    case PreviewScreen::ItemTest: answers = engines.itemTest(true); break;
    case PreviewScreen::PassageTest: answers = engines.passageTest(); break;
    case PreviewScreen::Questionnaire:
    case PreviewScreen::Background: engines.questionnaire(plan.questionnaireKind); break;
    case PreviewScreen::BilingualTest:
      // The message is shown and the preview ends without scoring; returning a void call is
      // allowed here.
      if (!engines.bilingualTest) return notAvailable(state);
      answers = engines.bilingualTest(plan.engineKind);
      break;
    case PreviewScreen::WritingSample:
      if (!engines.writingSample) return notAvailable(state);
      engines.writingSample();
      break;
    case PreviewScreen::None: return;
  }
  // Unscored screens (writing sample, questionnaires and background) stop here, as does any run
  // the administrator left.
  if (!plan.scored || !going(state)) return;

  const posting::ScoreResult result = ScorePreview(state, n, answers);
  const int items = catalogue.text(n, core::TestCatalogue::ItemCount).toInt();
  QString title = catalogue.text(n, core::TestCatalogue::ReportTitle);
  if (plan.screen == PreviewScreen::BilingualTest)
    title += QStringLiteral(" ") + catalogue.text(n, core::TestCatalogue::FormLetter);
  engines.scoreReport(reports::BuildSampleScoreReport(state, title, result.CORRECT, items, result.ATTEMPT));
  // The letter follows only for numbers 1 to 45, and only if the administrator did not leave the
  // score report.
  if (!plan.diagnosticLetter || !going(state)) return;
  const QList<int> subscores(result.SS.begin(), result.SS.end());
  engines.diagnosticLetter(reports::PreviewDiagnosticLetterData(state, n, result.CORRECT, items, subscores));
}

void RunTestPreview(core::SessionContext& session, const PreviewEngines& engines, QWidget* parent) {
  const core::TestCatalogue catalogue = core::TestCatalogue::in(session.state.ExeTestDir);
  intake::TSelectTestForm picker(intake::InstalledPreviewTests(catalogue, session.state.ExeTestDir), parent);
  for (;;) {
    // SessionGo is reset on each pass so that leaving one preview does not stop the next; the loop
    // ends only when the picker answers no test.
    session.state.SessionGo = 1;
    const std::optional<QString> chosen = intake::PickPreviewTest(picker);
    if (!chosen) return;
    PreviewTest(session, *chosen, engines);
  }
}

}  // namespace maintenance
