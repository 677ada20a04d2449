/*
 * Keeps the TEMPESSA record of a writing sample in the station folder and, once made, a copy in
 * the examinee's open-session folder. create appends the record and makeOpenSessionCopy copies the
 * closed files and opens the copy. Saves made after that call go to the first record of the
 * station table and then to the copy. If either table cannot be opened, SessionGo is cleared and
 * the program ends.
 */
#include "delivery/EssayRecordTable.h"

#include <functional>

#include "core/SsnHelpers.h"
#include "delivery/OpenSessionCopy.h"
#include "delivery/WritingCodePage.h"

namespace delivery {
namespace {

const QString kTable = QStringLiteral("TEMPESSA");

// Throws core::ProgramTerminated after clearing SessionGo, so a caller never goes on with a table
// that failed to open.
void openOrTerminate(core::SessionState& state, core::TableComponent& table) {
  if (core::OpenTableWithRetry(table)) return;
  state.SessionGo = 0;
  throw core::ProgramTerminated();
}

xbase::Date dateOf(const QDate& date) { return xbase::Date::fromYmd(date.year(), date.month(), date.day()); }

// Writes only the first record. A null component, meaning no copy yet, or an empty table leaves
// the write undone without error.
void writeField(core::TableComponent* component, const std::function<void(xbase::Table&)>& write) {
  if (!component) return;
  xbase::Table& table = component->table();
  if (!table.first()) return;
  table.edit();
  write(table);
  table.post();
}

}  // namespace

EssayRecordTable::EssayRecordTable(core::SessionState& state)
    : m_state(state), m_record(std::make_unique<core::TableComponent>(state.StationDir, kTable)) {
  openOrTerminate(state, *m_record);
}

EssayRecordTable::~EssayRecordTable() = default;

EssayRecordValues EssayRecordTable::read() const {
  xbase::Table& table = m_record->table();
  table.refresh();
  EssayRecordValues values;
  // With no record, the returned values keep exists false, zero time and an empty essay.
  if (!table.first()) return values;
  values.exists = true;
  values.testTime = table.getDouble("TESTTIME");
  values.essay = fromCodePage(QByteArray::fromStdString(table.getMemo("ESSAY")));
  // PROMPT is read trimmed, as Latin-1, the same encoding create uses to write it.
  values.prompt = QString::fromLatin1(QByteArray::fromStdString(table.getTrimmed("PROMPT")));
  values.complete = table.getLogical("TESTCOMPLT");
  return values;
}

void EssayRecordTable::create(const QString& prompt, double testTime) {
  xbase::Table& table = m_record->table();
  table.append();
  // An invalid TestDate leaves REGDATE and DATE unset.
  if (m_state.TestDate.isValid()) {
    table.setDate("REGDATE", dateOf(m_state.TestDate));
    table.setDate("DATE", dateOf(m_state.TestDate));
  }
  table.setInteger("TP", m_state.TestingPeriod);
  table.setString("SSN", core::FormatSsn(m_state.ExamineeSSN).toStdString());
  table.setString("CODE", m_state.TestCode.toLatin1().toStdString());
  table.setLogical("TESTCOMPLT", false);
  table.setString("PROMPT", prompt.toLatin1().toStdString());
  table.setDouble("TESTTIME", testTime);
  table.post();
}

void EssayRecordTable::makeOpenSessionCopy() {
  // The files are copied closed, so the copy holds everything posted.
  m_record->close();
  // The station table is reopened whether or not the copy was made. An empty folder name means no
  // copy, and m_copy stays null, so later saves skip it.
  const QString folder = MakeOpenSessionCopy(m_state, {kTable + QStringLiteral(".DBF"), kTable + QStringLiteral(".FPT")});
  openOrTerminate(m_state, *m_record);
  if (folder.isEmpty()) return;
  m_copy = std::make_unique<core::TableComponent>(folder, kTable);
  openOrTerminate(m_state, *m_copy);
}

// The station record and the copy each get their own time, and the copy is skipped while none
// exists.
void EssayRecordTable::saveTime(double testTime, double copyTestTime) {
  writeField(m_record.get(), [testTime](xbase::Table& t) { t.setDouble("TESTTIME", testTime); });
  writeField(m_copy.get(), [copyTestTime](xbase::Table& t) { t.setDouble("TESTTIME", copyTestTime); });
}

void EssayRecordTable::saveEssay(const QString& essay) {
  const std::string bytes = toCodePage(essay).toStdString();
  writeField(m_record.get(), [&bytes](xbase::Table& t) { t.setMemo("ESSAY", bytes); });
  writeField(m_copy.get(), [&bytes](xbase::Table& t) { t.setMemo("ESSAY", bytes); });
}

// Writes only the copy, leaving the station record's ESSAY as it was.
void EssayRecordTable::saveEssayToCopy(const QString& essay) {
  const std::string bytes = toCodePage(essay).toStdString();
  writeField(m_copy.get(), [&bytes](xbase::Table& t) { t.setMemo("ESSAY", bytes); });
}

void EssayRecordTable::setComplete() {
  writeField(m_record.get(), [](xbase::Table& t) { t.setLogical("TESTCOMPLT", true); });
  writeField(m_copy.get(), [](xbase::Table& t) { t.setLogical("TESTCOMPLT", true); });
}

}  // namespace delivery
