/*
 * Opens the test record, creates it when the table is empty, and mirrors it into the examinee's
 * open-session folder when MakeOpenSessionCopy returns one. Reads come from the main record only;
 * each save writes the main record, then the copy.
 */
#include "delivery/ResponseRecordTable.h"

#include "core/SsnHelpers.h"
#include "delivery/OpenSessionCopy.h"

namespace delivery {
namespace {

// A table that still fails after OpenTableWithRetry clears SessionGo and throws ProgramTerminated,
// so the constructor never finishes with an unopened table.
void openOrTerminate(core::SessionState& state, core::TableComponent& table) {
  if (core::OpenTableWithRetry(table)) return;
  state.SessionGo = 0;
  throw core::ProgramTerminated();
}

void createRecord(const core::SessionState& state, xbase::Table& table) {
  table.append();
  auto setIfPresent = [&table](const char* name, auto&& set) {
    // A field is written only when fieldIndex answers non-zero for its name; DATE also needs a
    // valid TestDate, and TESTCOMPLT starts false.
    if (table.fieldIndex(name)) set(name);
  };
  setIfPresent("ID", [&](const char* n) { table.setString(n, core::FormatSsn(state.ExamineeSSN).toStdString()); });
  if (state.TestDate.isValid())
    setIfPresent("DATE", [&](const char* n) {
      table.setDate(n, xbase::Date::fromYmd(state.TestDate.year(), state.TestDate.month(), state.TestDate.day()));
    });
  setIfPresent("TESTCODE", [&](const char* n) { table.setString(n, state.TestCode.toStdString()); });
  setIfPresent("CODE", [&](const char* n) { table.setString(n, state.TestCode.toStdString()); });
  setIfPresent("TEST_NO", [&](const char* n) { table.setInteger(n, state.TestNumber); });
  setIfPresent("TESTCOMPLT", [&](const char* n) { table.setLogical(n, false); });
  table.post();
}

}  // namespace

ResponseRecordTable::ResponseRecordTable(core::SessionState& state, const QString& tableName)
    : m_record(std::make_unique<core::TableComponent>(state.StationDir, tableName)) {
  openOrTerminate(state, *m_record);
  if (!(*m_record)->first()) {
    createRecord(state, m_record->table());
    (*m_record)->first();
  }
  // The copy is taken after the record exists, so it never lacks one.
  m_record->close();
  // The record is closed while the copy is made, then reopened on its first record; an empty
  // folder means no copy is kept.
  const QString folder = MakeOpenSessionCopy(state, {tableName + QStringLiteral(".DBF")});
  openOrTerminate(state, *m_record);
  (*m_record)->first();
  if (!folder.isEmpty()) {
    m_copy = std::make_unique<core::TableComponent>(folder, tableName);
    openOrTerminate(state, *m_copy);
    (*m_copy)->first();
  }
}

ResponseRecordTable::~ResponseRecordTable() = default;

SavedTestValues ResponseRecordTable::read() const {
  xbase::Table& table = m_record->table();
  table.refresh();
  return {QString::fromStdString(table.getString("RESPONSES")), static_cast<int>(table.getInteger("TESTLASTNO")), table.getDouble("TESTTIME")};
}

void ResponseRecordTable::write(core::TableComponent& component, const SavedTestValues& values, bool complete) {
  xbase::Table& table = component.table();
  table.edit();
  table.setString("RESPONSES", values.responses.toStdString());
  table.setInteger("TESTLASTNO", values.lastNumber);
  table.setDouble("TESTTIME", values.testTime);
  // TESTCOMPLT is only ever set to true here, never cleared.
  if (complete) table.setLogical("TESTCOMPLT", true);
  table.post();
}

void ResponseRecordTable::save(const SavedTestValues& values, bool complete) {
  write(*m_record, values, complete);
  // If writing the record throws, the copy is not written.
  if (m_copy) write(*m_copy, values, complete);
}

void ResponseRecordTable::saveBeforeTest(const SavedTestValues& values, double fullTestTime) {
  write(*m_record, values, false);
  // The copy gets empty responses, last number 0 and the full time.
  if (m_copy) write(*m_copy, {QString(), 0, fullTestTime}, false);
}

}  // namespace delivery
