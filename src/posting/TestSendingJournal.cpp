/*
 * Keeps a small settings file in the examinee's open-session folder. It names the test being sent
 * (code and date from TEMPTEST) and, for each log, the record count taken before the append. The
 * constructor resolves the folder once. begin writes a fresh section unless the note already
 * concerns this test; noteCount stores each log's count only the first time; countBefore and
 * periodLogFolder read the values back; end deletes the file. Every method does nothing, or
 * answers empty, when the folder is unknown or the file is absent, so begin must run before
 * noteCount can store anything.
 */
#include "posting/TestSendingJournal.h"

#include "core/ConversionError.h"
#include "core/OpenTableWithRetry.h"
#include "core/SettingsFile.h"
#include "core/SsnHelpers.h"
#include "platform/FileOps.h"
#include "platform/ProfileFile.h"
#include "xbase/table.h"

namespace posting {
namespace {

const QString kFileName = QStringLiteral("TESTSEND.ini");
const QString kSection = QStringLiteral("Test Data");
const QString kCode = QStringLiteral("Code");
const QString kDate = QStringLiteral("Date");
const QString kPeriodLogFolder = QStringLiteral("Period Log Folder");

// A record that differs in any one of these fields counts as another attempt.
const char* const kAttemptFields[] = {"SSN", "CODE", "DATE", "TESTCOMPLT", "TESTLASTNO", "RESPONSES"};

QString countKey(TestLog log) {
  switch (log) {
    case TestLog::TestList:
      return QStringLiteral("Test List Records");
    case TestLog::DayLog:
      return QStringLiteral("Day Log Records");
    case TestLog::PeriodLog:
      return QStringLiteral("Period Log Records");
  }
  // Reached only for a value outside the enum; it yields an empty key.
  return {};
}

}  // namespace

bool SameTestAttempt(const xbase::Table& a, const xbase::Table& b) {
  for (const char* field : kAttemptFields)
    if (a.getTrimmed(field) != b.getTrimmed(field)) return false;
  return true;
}

bool LogHoldsAttemptAfter(xbase::Table& log, const xbase::Table& test, std::uint32_t from) {
  const std::uint32_t count = log.recordCount();
  // Records 1 to from existed before the append and are skipped. With from 40 and 42 records, only
  // records 41 and 42 are checked; with from equal to the count, nothing is checked and the answer
  // is false. The log's current record is left moved.
  for (std::uint32_t recno = from + 1; recno <= count; ++recno) {
    log.go(recno);
    // Deleted records never count as the attempt.
    if (!log.isDeleted() && SameTestAttempt(log, test)) return true;
  }
  return false;
}

TestSendingJournal::TestSendingJournal(const core::SessionState& state) : m_stationDir(state.StationDir) {
  // Without an open folder or an ID, m_folder stays empty and every other method does nothing.
  if (state.OpenDir.isEmpty() || state.ExamineeSSN.trimmed().isEmpty()) return;
  try {
    m_folder = state.OpenDir + core::OpenSessionFolderName(state.ExamineeSSN) + QLatin1Char('\\');
  } catch (const core::ConversionError&) {
    return;  // an ID that is no number has no open-session folder
  }
  // A folder that is not on disk is treated the same as no folder.
  if (!platform::folderExists(m_folder)) m_folder.clear();
}

QString TestSendingJournal::path() const { return core::SettingsFile::pathIn(m_folder, kFileName); }

void TestSendingJournal::begin() const {
  if (m_folder.isEmpty()) return;
  QString code;
  QString date;
  {
    core::TableComponent record = core::OpenTableReadOnly(m_stationDir, QStringLiteral("TEMPTEST"));
    // An empty TEMPTEST writes no note.
    if (!record->first()) return;
    code = QString::fromStdString(record->getTrimmed("CODE"));
    date = QString::fromStdString(record->getTrimmed("DATE"));
  }
  // A note about the same code and date keeps its counts, so a resumed sending still looks only
  // past them.
  if (isAbout(code, date)) return;
  // The section becomes just the code and date, so counts left from another test are not reused.
  platform::ProfileFile(path()).replaceSection(kSection, {{kCode, code}, {kDate, date}});
}

bool TestSendingJournal::isAbout(const QString& code, const QString& date) const {
  if (m_folder.isEmpty() || !platform::fileExists(m_folder + kFileName)) return false;
  const platform::ProfileFile::Contents note = platform::ProfileFile(path()).contents();
  return note.readString(kSection, kCode) == code && note.readString(kSection, kDate) == date;
}

std::optional<std::uint32_t> TestSendingJournal::countBefore(TestLog log) const {
  if (m_folder.isEmpty() || !platform::fileExists(m_folder + kFileName)) return std::nullopt;
  bool number = false;
  const std::uint32_t count = platform::ProfileFile(path()).readString(kSection, countKey(log)).toUInt(&number);
  // A missing or non-numeric value gives nothing, which keeps "not noted" apart from a stored 0.
  return number ? std::optional<std::uint32_t>(count) : std::nullopt;
}

QString TestSendingJournal::periodLogFolder() const {
  if (m_folder.isEmpty() || !platform::fileExists(m_folder + kFileName)) return {};
  return platform::ProfileFile(path()).readString(kSection, kPeriodLogFolder);
}

void TestSendingJournal::noteCount(TestLog log, std::uint32_t count, const QString& folder) const {
  // A count that is already noted is never overwritten, so a resumed run keeps the count taken
  // before the append and not one that includes the test.
  if (m_folder.isEmpty() || !platform::fileExists(m_folder + kFileName) || countBefore(log)) return;
  const platform::ProfileFile note(path());
  // The folder is written only when one is given, as it is for the period log.
  if (!folder.isEmpty()) note.writeString(kSection, kPeriodLogFolder, folder);
  note.writeString(kSection, countKey(log), QString::number(count));
}

void TestSendingJournal::end() const {
  if (!m_folder.isEmpty()) platform::deleteFile(m_folder + kFileName);
}

}  // namespace posting
