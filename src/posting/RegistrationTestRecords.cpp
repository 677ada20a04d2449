// The test record TEMPTEST and the writing-sample record TEMPESSA before each
// test: an interrupted test is taken up again from the examinee folder's
// checkpoint copy, any other starts from a fresh record.

#include "core/OpenTableWithRetry.h"
#include "core/TableDates.h"
#include "platform/FileOps.h"
#include "posting/AddDataForm.h"
#include "posting/RegistrationTables.h"

namespace posting {
namespace {

const QString kTestRecord = QStringLiteral("TEMPTEST");
const QString kWritingSample = QStringLiteral("TEMPESSA");

// The time limit in minutes as the time of day the engines count down:
// t div 60 hours and t mod 60 minutes, as a fraction of a day.
double dayFraction(int minutes) { return (minutes / 60) / 24.0 + (minutes % 60) / 1440.0; }

}  // namespace

bool TAddDataForm::checkpointHolds(const QString& table, const QString& testCode, bool unfinishedOnly) const {
  const QString folder = examineeFolder();
  if (folder.isEmpty() || !platform::fileExists(folder + table + QStringLiteral(".DBF"))) return false;
  core::TableComponent checkpoint = core::OpenTableReadOnly(folder, table);
  const QString code = testCode.trimmed();
  for (bool more = checkpoint->first(); more; more = checkpoint->next()) {
    if (QString::fromLatin1(checkpoint->getTrimmed("CODE")) != code) continue;
    if (!unfinishedOnly || !checkpoint->getLogical("TESTCOMPLT")) return true;
  }
  return false;
}

void TAddDataForm::PrepareTestRecord(const QString& testCode) {
  if (m_state.SessionGo != 1) return;
  const QString folder = examineeFolder();
  if (checkpointHolds(kTestRecord, testCode, true) && CopyTableFiles(folder, m_state.StationDir, kTestRecord)) return;

  EmptyTable(m_state.StationDir, kTestRecord);
  {
    core::TableComponent record(m_state.StationDir, kTestRecord);
    core::OpenTableOrTerminate(record);
    record->append();
    record->setDate("REGDATE", core::ToXbaseDate(m_state.TestDate));
    record->setInteger("TP", m_state.TestingPeriod);
    record->setString("SSN", m_state.ExamineeSSN.toLatin1().toStdString());
    record->setString("CODE", testCode.toLatin1().toStdString());
    record->setDate("DATE", core::ToXbaseDate(m_state.TestDate));
    record->setLogical("TESTCOMPLT", false);
    record->setInteger("TESTLASTNO", 0);
    record->setDouble("TESTTIME", dayFraction(m_state.TestTime));
    record->post();
  }
  if (!folder.isEmpty() && platform::folderExists(folder)) CopyTableFiles(m_state.StationDir, folder, kTestRecord);
}

bool TAddDataForm::IsTestUnfinished(const QString& testCode) {
  return checkpointHolds(kTestRecord, testCode, true) || checkpointHolds(kWritingSample, testCode, true);
}

void TAddDataForm::PrepareWritingSampleRecord(const QString& testCode) {
  if (m_state.SessionGo != 1) return;
  const QString folder = examineeFolder();
  if (checkpointHolds(kWritingSample, testCode, false) &&
      CopyTableFiles(folder, m_state.StationDir, kWritingSample, true))
    return;
  EmptyTable(m_state.StationDir, kWritingSample);
  if (!folder.isEmpty() && platform::folderExists(folder))
    CopyTableFiles(m_state.StationDir, folder, kWritingSample, true);
}

}  // namespace posting
