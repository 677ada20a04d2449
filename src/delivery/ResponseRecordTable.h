#pragma once
// The test record of the test in progress (TEMPTEST in StationDir) and its
// open-session copy, as the test screens read and save it. Every save writes
// the same values to both.

#include <QString>
#include <memory>

#include "core/OpenTableWithRetry.h"
#include "core/SessionState.h"

namespace delivery {

struct SavedTestValues {
  QString responses;   // as stored (not padded)
  int lastNumber = 0;  // TESTLASTNO
  double testTime = 0; // TESTTIME, fraction of a day
};

class ResponseRecordTable {
 public:
  // Opens tableName in state.StationDir and, when the examinee's open-session
  // folder exists, copies tableName + ".DBF" there and opens the copy. A table
  // that cannot be opened ends the program (core::ProgramTerminated, SessionGo
  // cleared). An empty record table gets its record (ID, DATE, TESTCODE,
  // CODE, TEST_NO of the current test).
  explicit ResponseRecordTable(core::SessionState& state, const QString& tableName = QStringLiteral("TEMPTEST"));
  ~ResponseRecordTable();

  SavedTestValues read() const;
  // Writes RESPONSES, TESTLASTNO, TESTTIME (and TESTCOMPLT = true when
  // complete) to the record, then to the copy. Throws xbase::Error.
  void save(const SavedTestValues& values, bool complete = false);
  // Before the test pages (a tutorial page): the record keeps the values,
  // while the copy keeps no responses and the full time, so that a visit
  // resumed elsewhere starts the tutorial again with the whole time.
  // Throws xbase::Error.
  void saveBeforeTest(const SavedTestValues& values, double fullTestTime);

  bool hasOpenSessionCopy() const { return m_copy != nullptr; }

 private:
  static void write(core::TableComponent& table, const SavedTestValues& values, bool complete);

  std::unique_ptr<core::TableComponent> m_record;
  std::unique_ptr<core::TableComponent> m_copy;
};

}  // namespace delivery
