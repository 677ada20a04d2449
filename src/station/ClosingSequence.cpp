/*
 * Runs the closing of a testing session: reads the closing settings, posts the session, shows the
 * score report and gives the diagnostic, placement, counselor, ATB and inventory letters the
 * settings ask for. Every step first checks SessionGo, so once a step clears it, all the steps
 * after it are skipped. PlaceOpt sets the order: 0 gives the ATB and inventory letters before the
 * score report, while 1 or 2 runs the earlier period reports first and gives those letters last,
 * gathering ATB records before each ATB letter. TestCode, TestNumber and TestingPeriod are left in
 * the shared state for the letters to read.
 */
#include "station/ClosingSequence.h"

#include <algorithm>

#include "core/FolderHelpers.h"
#include "core/OpenTableWithRetry.h"
#include "core/TestCatalogue.h"
#include "core/ZoltCptSettings.h"
#include "core/ZoltProsSettings.h"
#include "platform/FileOps.h"
#include "posting/ClosingRun.h"
#include "core/MessageBoxes.h"
#include "reports/APLetterForm.h"
#include "reports/CounReptForm.h"
#include "reports/NuvikATBLetterForm.h"
#include "reports/OBRULetterForm.h"
#include "reports/ResultsForm.h"
#include "reports/VuvuLetterForm.h"

namespace station {
namespace {

using core::ZoltCptSettings;

// Zero-based slots of PrintReport and ReportCopies: slot n holds setting number n+1, so slot 2 is
// Rept_no3 and slot 6 is Rept_no7.
constexpr int kPlacementLetterCopies = 2;  // index of Rept_no3
constexpr int kPlacementLetterKind1Copies = 0;
constexpr int kCounselorReportCopies = 1;
constexpr int kDiagnosticLetterMode = 6;  // Rept_no7
constexpr int kDiagnosticLetterCopies = 7;  // Rept_no8
// TestNumber ranges that choose a letter: 91 to 94 the ATB letter, 81 the inventory letter, 1 to
// 49 the diagnostic letter.
constexpr int kFirstAtbTest = 91;
constexpr int kLastAtbTest = 94;
constexpr int kInventoryTest = 81;
constexpr int kLastDiagnosedTest = 49;

bool going(const core::SessionState& state) { return state.SessionGo == 1; }

// The score report and what follows it read the visit's ordinary period.
void showScoreReport(core::SessionContext& session) {
  // A period of 0 or less leaves TestingPeriod unchanged; a positive one stays in the state for
  // every later step, not only for the report.
  if (const int period = session.periods().ordinary; period > 0) session.state.TestingPeriod = period;
  reports::ShowScoreReport(session);
}

// A letter that fails on a table or a setup row says so and the closing goes
// on: the visit's data are posted before any letter prints. Only the program's
// own end (another examinee's records, no testing period) passes through.
template <typename Letter>
void giveLetter(const QString& what, Letter&& letter) {
  try {
    letter();
  } catch (const core::ProgramTerminated&) {
    throw;
  } catch (const std::exception& error) {
    core::MessageBoxes::error(what + QStringLiteral(" could not be printed: ") + QString::fromLocal8Bit(error.what()));
  }
}

void ShowAtbLetter(core::SessionContext& session) {
  giveLetter(QStringLiteral("The ATB letter"), [&session] { reports::TNuvikATBLetterForm(session.state).print(); });
}

void ShowInventoryLetter(core::SessionContext& session) {
  giveLetter(QStringLiteral("The inventory letter"), [&session] { reports::PrintInventoryLetter(session.state); });
}

void ShowPlacementLetter(core::SessionContext& session, reports::TAPLetterForm::Kind kind, int copies) {
  const QString what = kind == reports::TAPLetterForm::Kind::Placement ? QStringLiteral("The placement letter")
                                                                        : QStringLiteral("The assessment and placement letter");
  // A copies of 0 or less prints nothing here; with copies 3 the letter prints up to three times,
  // stopping early once SessionGo leaves 1.
  for (int copy = 0; copy < copies && going(session.state); ++copy)
    giveLetter(what, [&session, kind] { reports::TAPLetterForm(session.state, kind).print(); });
}

void ShowCounselorReport(core::SessionContext& session, int copies) {
  for (int copy = 0; copy < copies && going(session.state); ++copy)
    giveLetter(QStringLiteral("The counselor report"), [&session] { reports::TCounReptForm(session.state).print(); });
}

// Rept_no7: 1-4 are the ways of giving the letter, anything else none.
void ShowDiagnosticLetter(core::SessionContext& session) {
  // The mode and the copies both come from ReportCopies (slots 6 and 7), and the test is the one
  // takeTest last put in the state.
  giveLetter(QStringLiteral("The diagnostic letter"), [&session] {
    reports::ShowDiagnosticLetter(session, session.state.ReportCopies[kDiagnosticLetterMode],
                                  session.state.ReportCopies[kDiagnosticLetterCopies]);
  });
}

// TestCode and TestNumber of a profile test, as the letters read them.
void takeTest(core::SessionState& state, const core::TestCatalogue& catalogue, const ClosingTest& test) {
  state.TestCode = test.code;
  state.TestNumber = core::CatalogueNumber(catalogue, test.file);
}

void giveAtbAndInventoryLetters(core::SessionContext& session, const QList<ClosingTest>& tests,
                                const core::TestCatalogue& catalogue, bool gatherAtbRecords) {
  core::SessionState& state = session.state;
  for (const ClosingTest& test : tests) {
    if (!going(state)) return;
    // Only tests whose PrintSubscore setting was "1" get these letters; the state keeps the last
    // test handled.
    if (!test.printSubscore) continue;
    takeTest(state, catalogue, test);
    if (state.TestNumber >= kFirstAtbTest && state.TestNumber <= kLastAtbTest) {
      // With gatherAtbRecords the AbilityToBenefit step runs before each ATB letter, and that
      // letter is given only if SessionGo is still 1 after it.
      if (gatherAtbRecords) posting::RunClosingStep(session, posting::ClosingKind::AbilityToBenefit);
      if (going(state)) ShowAtbLetter(session);
    } else if (state.TestNumber == kInventoryTest) {
      ShowInventoryLetter(session);
    }
  }
}

}  // namespace

bool TestListHolds(const core::SessionState& state, const QString& testCode, const QDate& date) {
  core::TableComponent list(state.StationDir, QStringLiteral("ZOLTTSTL"));
  // Without the ZOLTTSTL table in the station folder this answers false, so no diagnostic letter
  // is given.
  if (!platform::fileExists(list.fileText())) return false;
  list.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(list);
  // Only the first three characters are compared: a testCode "RDG2" matches a record whose trimmed
  // CODE is "RDG1" and whose DATE equals the date's Julian day.
  const std::string code = testCode.left(3).toStdString();
  const std::int32_t julian = static_cast<std::int32_t>(date.toJulianDay());
  for (bool more = list->first(); more; more = list->next()) {
    if (list->isDeleted()) continue;
    if (list->getTrimmed("CODE").substr(0, 3) == code && list->getDate("DATE").julian == julian) return true;
  }
  return false;
}

QList<ClosingTest> ReadClosingSettings(core::SessionState& state) {
  // The settings come from the current StationDir before it is replaced by StationDir2 with a
  // backslash added; later table reads such as TestListHolds use the new folder.
  const ZoltCptSettings settings = ZoltCptSettings::in(state.StationDir);
  state.StationDir = core::AddBackslash(settings.get(ZoltCptSettings::StationDir2));
  state.KeyboardOnly = settings.get(ZoltCptSettings::CurrentMouseKey) == 0;
  state.BasicRpt = settings.get(ZoltCptSettings::CurrentBasicRpt);
  state.BasicNo = settings.get(ZoltCptSettings::CurrentBasicNo);
  state.PlaceOpt = settings.get(ZoltCptSettings::CurrentPlaceOpt);
  for (int n = 1; n <= static_cast<int>(state.PrintReport.size()); ++n) {
    state.PrintReport[static_cast<std::size_t>(n - 1)] = settings.get(ZoltCptSettings::CurrentPrintReport, n);
    state.ReportCopies[static_cast<std::size_t>(n - 1)] = settings.get(ZoltCptSettings::CurrentReportCopies, n);
  }
  QList<ClosingTest> tests;
  // A negative count gives no tests; a count above kMostTests is cut to kMostTests.
  const int count = std::clamp(settings.get(ZoltCptSettings::CurrentNumberOfTests), 0, core::ZoltProsSettings::kMostTests);
  for (int n = 1; n <= count; ++n) {
    // Only the exact text "1" turns on the subscore letters; any other text reads as false.
    tests.append({settings.get(ZoltCptSettings::CurrentFile, n), settings.get(ZoltCptSettings::CurrentCode, n),
                  settings.get(ZoltCptSettings::CurrentPrintSubscore, n) == QStringLiteral("1")});
  }
  return tests;
}

void RunClosingSequence(core::SessionContext& session) {
  core::SessionState& state = session.state;
  const QList<ClosingTest> tests = ReadClosingSettings(state);
  const core::TestCatalogue catalogue = core::TestCatalogue::in(state.ExeTestDir);
  // A PlaceOpt other than 0, 1 or 2 gets neither the score report nor the ATB and inventory
  // letters; the diagnostic, placement and counselor steps still run.
  const bool placing = state.PlaceOpt == 1 || state.PlaceOpt == 2;

  if (going(state)) posting::RunClosingStep(session, posting::ClosingKind::SessionPosting);
  if (state.PlaceOpt == 0 && going(state)) {
    giveAtbAndInventoryLetters(session, tests, catalogue, false);
    if (going(state)) showScoreReport(session);
  }
  if (placing && going(state)) {
    posting::RunClosingStep(session, posting::ClosingKind::EarlierPeriodReports);
    if (going(state)) showScoreReport(session);
  }
  for (const ClosingTest& test : tests) {
    if (!going(state)) break;
    takeTest(state, catalogue, test);
    // Each test is checked here, whatever its PrintSubscore: the letter is given for a TestNumber
    // of 1 to 49 when ZOLTTSTL holds its code on TestDate.
    if (state.TestNumber > 0 && state.TestNumber <= kLastDiagnosedTest && TestListHolds(state, test.code, state.TestDate))
      ShowDiagnosticLetter(session);
  }
  // A nonzero PrintReport slot turns a report on, and its copies come from the same slot of
  // ReportCopies: slot 2 the placement letter, slot 0 the assessment and placement letter, slot 1
  // the counselor report.
  if (going(state) && state.PrintReport[kPlacementLetterCopies])
    ShowPlacementLetter(session, reports::TAPLetterForm::Kind::Placement, state.ReportCopies[kPlacementLetterCopies]);
  if (going(state) && state.PrintReport[kPlacementLetterKind1Copies])
    ShowPlacementLetter(session, reports::TAPLetterForm::Kind::AssessmentAndPlacement,
                        state.ReportCopies[kPlacementLetterKind1Copies]);
  if (going(state) && state.PrintReport[kCounselorReportCopies])
    ShowCounselorReport(session, state.ReportCopies[kCounselorReportCopies]);
  if (placing && going(state)) giveAtbAndInventoryLetters(session, tests, catalogue, true);
}

}  // namespace station
