#pragma once
// The work of the closing step's progress window, by kind: the full posting of
// the session with placement, response file and print tables (0), the reports
// over earlier periods (1), the re-posting of a session taken up from a backup
// (2), and the records of the ability-to-benefit period (5).

#include <QString>
#include <QStringList>

#include "core/KeyGuard.h"

namespace posting {

class ClosingRun {
 public:
  // REQUIRES: guard outlives the run.
  explicit ClosingRun(core::KeyGuardContext& guard);

  // Answers whether the kind has work to do (kind 1 only when reports ask).
  bool wanted(int kind) const;
  void run(int kind);

  // The day log of registrations: the registration record appended to
  // StationDir + "DATA\ZOLTREGD". A missing log ends the program.
  void LogRegistrationDay();
  // The session tables refilled from the registration record and, in kind 2
  // or without placement options, from the test list, scored anew. An
  // identity that disagrees with the records ends the program.
  void ReassembleSession(int kind);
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

  core::KeyGuardContext& m_guard;
  QString m_setupFolder;
  QStringList m_placements;
};

}  // namespace posting
