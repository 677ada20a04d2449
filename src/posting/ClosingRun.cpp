/*
 * Carries out the closing step of a session, chosen by ClosingKind: it prepares the session
 * tables, rebuilds them from the station's registration and test tables, runs placement and the
 * response file, and merges session records into the period masters. Most stages first check
 * SessionGo through going(). stopSession shows an error, clears SessionGo and throws
 * ProgramTerminated, so an identity mismatch or a missing day log ends the run at once.
 * RunClosingStep checks wanted() before opening the progress window, then runs the kind inside it.
 */
#include "posting/ClosingRun.h"

#include <limits>

#include "core/Interaction.h"
#include "core/MessageBoxes.h"
#include "core/OpenTableWithRetry.h"
#include "core/PeriodFolders.h"
#include "core/TableDates.h"
#include "core/TestingPeriods.h"
#include "core/TextHelpers.h"
#include "core/ZoltTaSettings.h"
#include "platform/FileOps.h"
#include "posting/AddDataForm.h"
#include "posting/AssessmentRecord.h"
#include "posting/EarlierRecords.h"
#include "posting/MasterMerge.h"
#include "posting/Placement.h"
#include "posting/PrintTables.h"
#include "posting/RegistrationTables.h"
#include "posting/ResponseFile.h"

namespace posting {
namespace {

// The single period handed to GatherEarlierRecords for AbilityToBenefit, so only that period's
// masters are read and EarlierPeriods is not consulted.
constexpr int kAbilityToBenefitPeriod = 999;

}  // namespace

ClosingRun::ClosingRun(core::SessionContext& session)
    : m_session(session),
      m_setupFolder(core::SetupFolderOf(session.state, session.state.TestingPeriod)) {}

bool ClosingRun::going() const { return m_session.state.SessionGo == 1; }

void ClosingRun::stopSession(const QString& message) {
  core::MessageBoxes::error(message);
  m_session.state.SessionGo = 0;
  // Throwing after clearing SessionGo means no caller runs past the failed check; the declaration
  // marks it noreturn.
  throw core::ProgramTerminated();
}

bool ClosingRun::wanted(ClosingKind kind) const {
  const core::SessionState& s = m_session.state;
  if (kind != ClosingKind::EarlierPeriodReports) return true;
  // Example: PlaceOpt 0, BasicRpt 1 and all three PrintReport flags false gives false, so
  // RunClosingStep returns before the progress window opens.
  return (s.PlaceOpt > 0 && s.BasicRpt > 0) || s.PrintReport[0] || s.PrintReport[1] || s.PrintReport[2];
}

void ClosingRun::run(ClosingKind kind) {
  core::SessionState& s = m_session.state;
  switch (kind) {
    case ClosingKind::SessionPosting: {
      LogRegistrationDay();
      if (going()) {
        EnsureSessionTables();
        EmptySessionTables();
      }
      // Steps 1 to 4 are merged before placement; steps 5 to 7 follow only once placement and the
      // response file are built.
      if (going()) ReassembleSession(kind);
      if (going()) MergeByRecordDate(1, 4);
      const bool printing = s.PlaceOpt == 0 && s.BasicRpt > 0;
      // Without the print tables and without RedoBatS.asc in the setup folder, the run ends after
      // merging steps 1 to 4 and skips placement.
      if (!printing && !platform::fileExists(m_setupFolder + QStringLiteral("RedoBatS.asc"))) return;
      placeAndRespond();
      MergeByRecordDate(5, 7);
      if (printing) BuildPrintTables(s);
      return;
    }
    case ClosingKind::EarlierPeriodReports:
      // Checked again here because run() can be called without going through RunClosingStep.
      if (!wanted(kind)) return;
      if (going()) {
        EnsureSessionTables();
        EmptySessionTables();
      }
      // No period given, so the gather covers the list from EarlierPeriods.
      GatherEarlierRecords(s, std::nullopt);
      placeAndRespond();
      // Only scores (step 4) and placement (step 7) are merged back; the other tables gathered
      // from the masters are not posted again.
      MergeByRecordDate(4, 4);
      MergeByRecordDate(7, 7);
      BuildPrintTables(s);
      return;
    case ClosingKind::BackupReposting:
      if (going()) {
        EnsureSessionTables();
        EmptySessionTables();
      }
      // Called whatever going() says; for this kind ReassembleSession always replays the test
      // list.
      ReassembleSession(kind);
      if (going()) MergeByRecordDate(1, 7);
      return;
    case ClosingKind::AbilityToBenefit:
      if (going()) {
        // The session tables are emptied without EnsureSessionTables being called first.
        EmptySessionTables();
        GatherEarlierRecords(s, kAbilityToBenefitPeriod);
      }
      return;
  }
}

void ClosingRun::placeAndRespond() {
  // Kept in m_placements so that placements() still returns this list after the run.
  m_placements = PlaceByCriteria(m_session.state);
  BuildResponseFile(m_session.state, m_placements);
}

void ClosingRun::LogRegistrationDay() {
  const QString log = m_session.state.StationDir + QStringLiteral("DATA\\");
  // stopSession throws, so the day log is never opened when the file is missing.
  if (!platform::fileExists(log + QStringLiteral("ZOLTREGD.DBF"))) stopSession(QStringLiteral("Cannot find ZOLTREGD.DBF"));
  core::TableComponent registration = core::OpenTableReadOnly(m_session.state.StationDir, QStringLiteral("ZOLTREGL"));
  core::TableComponent day(log, QStringLiteral("ZOLTREGD"));
  core::OpenTableOrTerminate(day);
  // Every record of the station's ZOLTREGL is appended to the day log ZOLTREGD under DATA\.
  day->appendFrom(registration.table());
}

// Each call builds a fresh TAddDataForm over the same state and session.
void ClosingRun::EnsureSessionTables() { TAddDataForm(m_session.state, m_session).EnsureSessionTables(); }

void ClosingRun::EmptySessionTables() { TAddDataForm(m_session.state, m_session).EmptySessionTables(); }

void ClosingRun::EmptyWorkingTables() {
  const QString station = m_session.state.StationDir;
  const QString log = station + QStringLiteral("DATA\\");
  const std::pair<QString, const char*> tables[] = {{station, "ZOLTREGL"}, {station, "ZOLTTSTL"}, {station, "ASSETEMP"},
                                                    {station, "SCORTEMP"}, {log, "ZOLTREGD"},     {log, "ZOLTTSTD"}};
  // Tables whose .DBF is absent are skipped, not created.
  for (const auto& [folder, name] : tables)
    if (platform::fileExists(folder + QString::fromLatin1(name) + QStringLiteral(".DBF")))
      EmptyTable(folder, QString::fromLatin1(name));
}

void ClosingRun::ReassembleSession(ClosingKind kind) {
  core::SessionState& s = m_session.state;
  {
    core::TableComponent registration = core::OpenTableReadOnly(s.StationDir, QStringLiteral("ZOLTREGL"));
    // An empty registration table skips both the identity check and AssembleStudentData.
    if (registration->first()) {
      const QString stored = QString::fromStdString(registration->getTrimmed("SSNCPT"));
      if (stored != s.ExamineeID.trimmed())
        stopSession(QStringLiteral("Error P1: SSN's are not the same, Parameter = ") + s.ExamineeID +
                    QStringLiteral(", Field = ") + stored);
      // Closed before AssembleStudentData so this handle no longer holds the table.
      registration.close();
      TAddDataForm(s, m_session).AssembleStudentData(false);
    }
  }
  // The test list is replayed only for a backup re-posting, or when PlaceOpt is 0.
  if (kind != ClosingKind::BackupReposting && s.PlaceOpt != 0) return;
  core::TableComponent tests = core::OpenTableReadOnly(s.StationDir, QStringLiteral("ZOLTTSTL"));
  if (!tests->first()) return;
  const QString stored = QString::fromStdString(tests->getTrimmed("SSN"));
  // The test list is checked against ExamineeSSN, whereas the registration table is checked
  // against ExamineeID.
  if (stored != s.ExamineeSSN.trimmed())
    stopSession(QStringLiteral("Error P2: SSN's are not the same, Parameter = ") + s.ExamineeSSN +
                QStringLiteral(", Field = ") + stored);
  AssessmentTables session = OpenAssessmentTables(s);
  // first() already sits on a record, so the loop starts with more true; each test record is
  // posted as Reassembly into the ASSESS and SCORES tables.
  for (bool more = true; more; more = tests->next())
    AppendAssessment(s, tests.table(), AssessmentPosting::Reassembly, session.assess.table(), session.scores.table());
}

void ClosingRun::MergeByRecordDate(int first, int last) {
  core::SessionState& s = m_session.state;
  const core::ZoltTaSettings settings = core::ZoltTaSettings::in(s.WorkDir);
  MasterMergeOptions options;
  options.dataDir = s.DataDir;
  options.localStation = !s.RemoteMode;
  options.updateQuestionnaire = settings.get(core::ZoltTaSettings::PostUpdatesFromDuplicateQuestionnaire);
  options.updateAddress = settings.get(core::ZoltTaSettings::PostUpdatesFromDuplicateAddress);
  // At the close the student lookup follows every period the records go to.
  options.studentLookupBelow = std::numeric_limits<int>::max();
  MasterMerge merge(options);
  // The range is clamped to the defined steps; MergeByRecordDate(5, 7) posts ASSESS, ESSAY and
  // PLACE in that order.
  for (int step = std::max(first, kFirstMergeStep); step <= std::min(last, kLastMergeStep); ++step) {
    const MergeStep& mergeStep = MergeStepOf(step);
    core::TableComponent session = core::OpenTableReadOnly(s.StationDir, mergeStep.session);
    const std::string dateField = mergeStep.dateField.toStdString();
    for (bool more = session->first(); more; more = session->next()) {
      // Scores are filtered with questionnaire kind 0, so only the CPT and Compass display
      // switches let a code through; for example "S25" posts only when DisplayCptOptions is on.
      if (step == 4 && !ScoreCodeIsPosted(QString::fromStdString(session->getTrimmed("CODE")), s.DisplayCptOptions,
                                          s.DisplayCompassOptions, 0))
        continue;
      // The period comes from each record's own date field, so one session's records can go to
      // different period masters.
      const int period = core::TestingPeriodFor(s.SetDir, s.ClassDiagnostics, s.HasAuxTests, s.RemoteTestingPeriod,
                                                s.RemoteMode, core::FromXbaseDate(session->getDate(dateField)));
      merge.post(step, session.table(), period);
    }
  }
}

void RunClosingStep(core::SessionContext& session, ClosingKind kind) {
  ClosingRun run(session);
  if (!run.wanted(kind)) return;
  // The kind is checked before the progress window opens, so a kind with no work shows nothing.
  core::Interaction::current().whileProcessing([&run, kind] { run.run(kind); });
}

}  // namespace posting
