#pragma once
// The writing-sample record TEMPESSA in StationDir (DBF with its FPT memo
// file) and its open-session copy: the new record of a writing sample, the
// remaining time and the essay text, written to both.

#include <QString>
#include <memory>

#include "core/OpenTableWithRetry.h"
#include "core/SessionState.h"

namespace delivery {

struct EssayRecordValues {
  bool exists = false;   // a record is there
  double testTime = 0;   // TESTTIME, fraction of a day
  QString essay;         // ESSAY, lines joined by CR LF
  QString prompt;        // PROMPT
  bool complete = false; // TESTCOMPLT
};

class EssayRecordTable {
 public:
  // Opens TEMPESSA (ending the program, SessionGo cleared, when it cannot).
  explicit EssayRecordTable(core::SessionState& state);
  ~EssayRecordTable();

  EssayRecordValues read() const;
  // Appends the record of a new writing sample: REGDATE and DATE (TestDate),
  // TP, SSN, CODE, TESTCOMPLT false, PROMPT and TESTTIME.
  void create(const QString& prompt, double testTime);
  // Copies TEMPESSA.DBF and .FPT into the examinee's open-session folder,
  // when it exists, and keeps the copy open.
  void makeOpenSessionCopy();

  // TESTTIME of the record; the copy gets copyTestTime. Throws xbase::Error.
  void saveTime(double testTime, double copyTestTime);
  // ESSAY of the record and the copy (in the tables' code page).
  void saveEssay(const QString& essay);
  void saveEssayToCopy(const QString& essay);
  void setComplete();

  bool hasOpenSessionCopy() const { return m_copy != nullptr; }

 private:
  core::SessionState& m_state;
  std::unique_ptr<core::TableComponent> m_record;
  std::unique_ptr<core::TableComponent> m_copy;
};

}  // namespace delivery
