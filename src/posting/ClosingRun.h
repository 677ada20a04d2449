#pragma once
// The work of the closing step, run under its progress window, by kind.

#include <QString>
#include <QStringList>

#include "core/SessionContext.h"

namespace posting {

// The numbers are the kinds the progress window was always called with.
enum class ClosingKind {
  SessionPosting = 0,        // the session posted, with placement, response file and print tables
  EarlierPeriodReports = 1,  // the reports over earlier periods
  BackupReposting = 2,       // a session taken up from a backup, posted again
  AbilityToBenefit = 5,      // the records of the ability-to-benefit period gathered
};

class ClosingRun {
 public:
  // REQUIRES: session outlives the run.
  explicit ClosingRun(core::SessionContext& session);

  // Answers whether the kind has work to do (the earlier-period reports only
  // when reports ask for them).
  bool wanted(ClosingKind kind) const;
  void run(ClosingKind kind);

  // The day log of registrations: the registration record appended to
  // StationDir + "DATA\ZOLTREGD". A missing log ends the program.
  void LogRegistrationDay();
  // The session tables refilled from the registration record and, for a
  // backup re-posting or without placement options, from the test list,
  // scored anew. An identity that disagrees with the records ends the program.
  void ReassembleSession(ClosingKind kind);
  // Merges steps first..last, each record into the period its own date falls in.
  void MergeByRecordDate(int first, int last);
  void EnsureSessionTables();
  void EmptySessionTables();
  // ZOLTREGL, ZOLTTSTL, ASSETEMP, SCORTEMP and the two day logs, where present.
  void EmptyWorkingTables();

  // The placement list of the last run.
  const QStringList& placements() const { return m_placements; }

 private:
  bool going() const;
  void placeAndRespond();
  [[noreturn]] void stopSession(const QString& message);

  core::SessionContext& m_session;
  QString m_setupFolder;
  QStringList m_placements;
};

// The kind's work, when it has any, under the progress window of the
// interaction in force.
void RunClosingStep(core::SessionContext& session, ClosingKind kind);

}  // namespace posting
