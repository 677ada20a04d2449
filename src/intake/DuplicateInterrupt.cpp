/*
 * Runs the duplicate interrupt. ShowDuplicateInterrupt first holds the station on TDuplForm.
 * administratorDecision then hands the request to one handler per kind, and each handler shows its
 * form modally, applies the administrator's choice to the shared SessionState and answers Proceed
 * or Terminate. A Terminate clears SessionGo and, when the login is not at the station, ends the
 * program by throwing.
 */
#include "intake/DuplicateInterrupt.h"

#include "core/FolderHelpers.h"
#include "core/OpenTableWithRetry.h"
#include "core/PeriodFolders.h"
#include "core/SettingsFile.h"
#include "core/SsnHelpers.h"
#include "core/TestingPeriods.h"
#include "core/TextHelpers.h"
#include "intake/ActiveNameForm.h"
#include "intake/DuplForm.h"
#include "intake/DuplInfoForm.h"
#include "intake/DuplNameForm.h"
#include "intake/DuplTestForm.h"
#include "intake/DuplicateIdRewrite.h"
#include "intake/DuplicateSearches.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"

namespace intake {
namespace {

QList<core::TestingPeriodDates> searchedPeriods(const core::SessionState& state, int count) {
  // The periods are counted back from today's date on the platform clock.
  return core::RecentTestingPeriods(state.SetDir, count, platform::Clock::current().now().date());
}

void deleteOpenSessionFolder(const core::SessionState& state) {
  core::DeleteFolderTree(state.OpenDir + core::OpenSessionFolderName(state.ExamineeSSN) + QLatin1Char('\\'));
}

DuplicateDecision activeSession(core::SessionState& state) {
  TActiveNameForm form(state);
  form.exec();
  // The other session keeps its active mark when this one closes.
  if (form.decision() == DuplicateDecision::Terminate) state.ActiveElsewhere = true;
  return form.decision();
}

DuplicateDecision sameNameOtherId(const DuplicateInterrupt& request, core::SessionState& state) {
  // The same period list feeds both the rows and the information lines, so the two screens
  // describe one search.
  const QList<core::TestingPeriodDates> periods = searchedPeriods(state, request.searchPeriods);
  const QList<SameNameRow> rows = SameNameRows(state, periods);
  TDuplNameForm form(state, core::TestingPeriodInfo(state.SetDir, state.TestingPeriod).label, rows,
                     EvaluationLines(state, periods, false, {}));
  form.exec();
  // On Terminate, the open-session folder is deleted and the row choice is ignored.
  if (form.decision() == DuplicateDecision::Terminate) {
    deleteOpenSessionFolder(state);
    return form.decision();
  }
  const std::optional<int> highlighted = form.highlightedRow();
  // With no highlighted row, or an index past the rows, nothing about the identity changes.
  if (!highlighted || *highlighted >= rows.size()) return form.decision();
  const SameNameRow& row = rows[*highlighted];
  switch (form.choice()) {
    case TDuplNameForm::Choice::UseRecordId:
      // For example, "A12-34-5678" becomes "A12345678"; the result is cut to at most 11
      // characters.
      state.ExamineeSSN = core::RemoveChar(row.id, QLatin1Char('-')).left(11);
      break;
    case TDuplNameForm::Choice::ChangeRecordId:
      // The row's own period folder is rewritten, which is not necessarily the current period's,
      // from the row's ID to the login's dashed ID.
      RewriteMasterIds(core::MasterFolderOf(state, row.periodNumber), row.id, DashedExamineeId(state));
      break;
    case TDuplNameForm::Choice::NewRecord:
      break;
  }
  return form.decision();
}

DuplicateDecision sameIdOtherName(const DuplicateInterrupt& request, core::SessionState& state) {
  TDuplInfoForm form(state, request.record, StoredIdentity(state, request.record));
  form.exec();
  if (form.decision() == DuplicateDecision::Terminate) {
    // A sign for outside programs of which examinee was turned away.
    platform::replaceFileContents(core::SettingsFile::pathIn(state.StationDir, QStringLiteral("StdidOut.dat")),
                                  (state.ExamineeSSN + QStringLiteral("\r\n")).toLatin1());
  } else if (form.useEarlierName()) {
    // The stored names replace the login's, cut to 30, 20 and 1 characters.
    state.LastName = form.storedAfter().lastName.left(30);
    state.FirstName = form.storedAfter().firstName.left(20);
    state.MiddleInitial = form.storedAfter().middleInitial.left(1);
  }
  const RecordIdentity& before = form.storedBefore();
  const RecordIdentity& after = form.storedAfter();
  // This runs whatever the decision, Terminate included, whenever the edit changed a name or the
  // ID.
  if (!before.sameNames(after) || before.id != after.id) ApplyRecordEdit(state, before, after);
  // ExamineeSSN takes the form's ID in every case, cut to 11 characters.
  state.ExamineeSSN = form.idToUse().left(11);
  return form.decision();
}

DuplicateDecision retestLimit(const DuplicateInterrupt& request, core::SessionState& state) {
  const QList<core::TestingPeriodDates> periods = searchedPeriods(state, request.searchPeriods);
  TDuplTestForm form(state, TestScoreRows(state, periods), static_cast<int>(periods.size()),
                     EvaluationLines(state, periods, true, request.testCode));
  form.exec();
  if (form.decision() == DuplicateDecision::Terminate) deleteOpenSessionFolder(state);
  return form.decision();
}

DuplicateDecision administratorDecision(const DuplicateInterrupt& request, core::SessionState& state) {
  switch (request.kind) {
    case DuplicateKind::ActiveSession:
      return activeSession(state);
    case DuplicateKind::SameNameOtherId:
      return sameNameOtherId(request, state);
    case DuplicateKind::SameIdOtherName:
      return sameIdOtherName(request, state);
    case DuplicateKind::RetestLimit:
      return retestLimit(request, state);
  }
  // Reached only for a kind outside the four cases, which answers Proceed.
  return DuplicateDecision::Proceed;
}

}  // namespace

void ShowDuplicateInterrupt(const DuplicateInterrupt& request, core::SessionContext& session) {
  core::SessionState& state = session.state;
  if (!state.SessionGo) return;
  {
    // The block ends the lock dialog before the administrator's screen opens; a lock that is not
    // accepted returns with no decision.
    TDuplForm lock(request.kind, request.firstLine, session);
    if (lock.exec() != QDialog::Accepted) return;
  }
  if (administratorDecision(request, state) == DuplicateDecision::Proceed) return;
  state.SessionGo = 0;
  if (!state.LoginAtStation) throw core::ProgramTerminated();
}

}  // namespace intake
