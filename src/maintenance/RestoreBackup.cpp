/*
 * Restores examinees from the station's backup logs in three steps. BuildRestoreTable reads the
 * registration and test logs, keeps the first registration record of each examinee and period, and
 * writes one row per pair into a fresh scratch table with four index tags. RestoreRows and
 * MarkForRestore are then used by the dialog to list those rows in a chosen order and flag the
 * ones picked. RepostMarkedExaminees reads the flagged rows, rebuilds the station's ZOLTREGL and
 * ZOLTTSTL tables from the logs for each examinee, and runs the closing step's backup re-posting
 * once per flagged row. Damaged log records are counted and skipped rather than stopping the
 * build.
 */
#include "maintenance/RestoreBackup.h"

#include <map>

#include "core/OpenTableWithRetry.h"
#include "core/SsnHelpers.h"
#include "core/TableDates.h"
#include "core/TestingPeriods.h"
#include "maintenance/FolderTable.h"
#include "platform/DrivePath.h"
#include "platform/FileOps.h"
#include "posting/ClosingRun.h"
#include "xbase/error.h"
#include "xbase/index_set.h"

namespace maintenance {
namespace {

constexpr int kTestsWidth = 40;
// The registration record is searched for questionnaire answers in fields Q1 to Q35 and AQ1 to
// AQ38.
constexpr int kQuestionFields = 35;
constexpr int kAuxiliaryQuestionFields = 38;

// These tag names are shared by BuildRestoreTable, which creates the tags, and RestoreRows, which
// chooses among them.
const char* const kTagIdAll = "IDALL";
const char* const kTagIdNotFound = "IDNOTFOUND";
const char* const kTagNameAll = "NAMEALL";
const char* const kTagNameNotFound = "NAMENOTFND";

QString logFolder(const core::SessionState& state) { return state.StationDir + QStringLiteral("DATA\\"); }
std::string host(const QString& driveText) { return platform::hostPath(driveText).toStdString(); }
QString text(const xbase::Table& table, const char* field) { return QString::fromStdString(table.getTrimmed(field)); }

// The logs' "SSN+STR(TP,3)" key.
QString periodKey(const xbase::Table& table) {
  // The SSN is taken untrimmed and the period is right-aligned in three places, so SSN "123456789"
  // with TP 7 gives "123456789" followed by its stored padding and "  7". This matches the index
  // expression SSN+STR(TP,3).
  return QString::fromStdString(table.getString("SSN")) +
         QStringLiteral("%1").arg(table.getInteger("TP"), 3, 10, QLatin1Char(' '));
}

std::vector<xbase::FieldDef> scratchFields() {
  return {{"SSN", 'C', 11},     {"ID", 'C', 11},    {"TP", 'N', 3},       {"TO", 'N', 3},
          {"REGDATE", 'D', 8},  {"LNAME", 'C', 31}, {"FNAME", 'C', 24},   {"MNAME", 'C', 1},
          {"BIRTHDATE", 'D', 8}, {"TESTS", 'C', 40}, {"FOUND", 'L', 1},    {"RESTORE", 'L', 1}};
}

// The test codes of every examinee and period, in log order; damaged records counted.
std::map<QString, QStringList> loggedTests(const core::SessionState& state, int& damaged, bool& logDamaged) {
  std::map<QString, QStringList> tests;
  FolderTable log = OpenFolderTable(logFolder(state), QStringLiteral("ZOLTTSTD"));
  // A missing test log is not reported; only a damaged one sets the flag, and in either case no
  // test codes are returned.
  if (log.state == FolderTableState::Damaged) logDamaged = true;
  if (log.state != FolderTableState::Open) return tests;
  xbase::Table& t = log.table->table();
  for (bool more = t.first(); more; more = t.next()) {
    try {
      tests[periodKey(t)].append(text(t, "CODE"));
    } catch (const xbase::Error&) {
      // A record that cannot be read is counted and skipped, so the remaining codes of the same
      // examinee are still listed.
      ++damaged;
    }
  }
  return tests;
}

void removeScratch(const core::SessionState& state) {
  // Deleting the old table together with its index and memo files means create() and the tag
  // creation below start from nothing.
  for (const char* name : {"Temp.dbf", "Temp.cdx", "Temp.idx", "Temp.fpt"})
    platform::deleteFile(state.StationDir + QString::fromLatin1(name));
}

bool studentKnown(core::TableComponent& lookup, const QString& id, int period) {
  // Needs the lookup ordered on SSNUNIQUE, which BuildRestoreTable sets. The seek uses the
  // formatted ID and the period the registration date belongs to now.
  return lookup->indexes().seekFields({{"SSN", id.toStdString()}, {"TP", static_cast<double>(period)}});
}

bool hasAnswers(const xbase::Table& table) {
  const auto answered = [&table](const QString& name) {
    const std::string field = name.toStdString();
    // Fields missing from this log's layout count as unanswered instead of throwing, so logs with
    // fewer question fields still work.
    return table.fieldIndex(field) && !table.getTrimmed(field).empty();
  };
  for (int n = 1; n <= kQuestionFields; ++n)
    if (answered(QStringLiteral("Q%1").arg(n))) return true;
  for (int n = 1; n <= kAuxiliaryQuestionFields; ++n)
    if (answered(QStringLiteral("AQ%1").arg(n))) return true;
  return false;
}

void copyRecord(const xbase::Table& from, xbase::Table& to) {
  to.append();
  // Copies by field position, so it relies on the target having the source's layout, as
  // copyStructureTo provides.
  for (int i = 0; i < from.fieldCount(); ++i) to.setValue(i, from.getValue(i));
  to.post();
}

// The log's records of one examinee, all periods, into a fresh table of the log's layout.
void copyExamineeRecords(xbase::Table& log, const QString& ssn, const QString& target) {
  // Recreates the target as an empty table, so an examinee with no test records still leaves an
  // empty ZOLTTSTL.
  log.copyStructureTo(host(target));
  auto copy = xbase::Table::open(host(target), {xbase::ShareMode::Exclusive});
  for (bool more = log.first(); more; more = log.next())
    if (text(log, "SSN") == ssn) copyRecord(log, *copy);
}

// Replaces the station's registration record with the one kept of the examinee's logged records.
QDate restoreRegistration(const core::SessionState& state, xbase::Table& log, const QString& ssn) {
  QList<std::uint32_t> records;
  QList<bool> answers;
  for (bool more = log.first(); more; more = log.next()) {
    if (text(log, "SSN") != ssn) continue;
    // Record numbers and answer flags are collected in log order, so an index into answers is also
    // an index into records.
    records.append(log.recno());
    answers.append(hasAnswers(log));
  }
  const QString target = state.StationDir + QStringLiteral("ZOLTREGL.DBF");
  // The target is emptied before the early return, so an examinee with no registration records
  // gets an empty ZOLTREGL and an invalid date.
  log.copyStructureTo(host(target));
  if (records.isEmpty()) return {};
  // With answer flags false, true, false, KeptRegistrationRecord gives 1, so the second logged
  // record is copied.
  log.go(records.at(KeptRegistrationRecord(answers)));
  auto copy = xbase::Table::open(host(target), {xbase::ShareMode::Exclusive});
  copyRecord(log, *copy);
  return core::FromXbaseDate(log.getDate("REGDATE"));
}

}  // namespace

RestoreTableResult BuildRestoreTable(const core::SessionState& state) {
  RestoreTableResult result;
  FolderTable registrations = OpenFolderTable(logFolder(state), QStringLiteral("ZOLTREGD"));
  if (registrations.state == FolderTableState::Missing) {
    result.message = QStringLiteral("There are no backup records on this computer.");
    return result;
  }
  // A missing registration log reads as "no backups", while a damaged one is a separate message;
  // neither builds the scratch table.
  if (registrations.state == FolderTableState::Damaged) {
    result.message = QStringLiteral("The backup of the registrations (DATA\\ZOLTREGD) is damaged and cannot be read.");
    return result;
  }
  int damaged = 0;
  bool testLogDamaged = false;
  const std::map<QString, QStringList> tests = loggedTests(state, damaged, testLogDamaged);
  core::TableComponent lookup = core::OpenTableReadOnly(state.DataDir, QStringLiteral("STUDLOOK"));
  lookup->indexes().setOrder("SSNUNIQUE");

  // One row per examinee and period: the first logged record of each, in key order.
  std::map<QString, RestoreRow> rows;
  xbase::Table& log = registrations.table->table();
  for (bool more = log.first(); more; more = log.next()) {
    try {
      const QString key = periodKey(log);
      // Only the first record of each key in log order fills the row; later ones are skipped
      // before anything is read from them.
      if (rows.count(key)) continue;
      RestoreRow row;
      row.ssn = QString::fromStdString(log.getString("SSN")).trimmed();
      row.id = core::FormatSsn(row.ssn);
      row.periodFrom = static_cast<int>(log.getInteger("TP"));
      row.registered = core::FromXbaseDate(log.getDate("REGDATE"));
      row.lastName = text(log, "LNAME");
      row.firstName = text(log, "FNAME");
      row.middleInitial = text(log, "MNAME");
      row.birthDate = core::FromXbaseDate(log.getDate("BIRTHDATE"));
      // The "to" period is worked out from today's period settings and the registration date, and
      // may differ from the period stored in the log.
      row.periodTo = core::TestingPeriodFor(state.SetDir, false, false, state.RemoteTestingPeriod, state.RemoteMode,
                                            row.registered);
      row.found = studentKnown(lookup, row.id, row.periodTo);
      const auto logged = tests.find(key);
      // Codes are comma-joined in log order and cut to the 40-character TESTS field; for example,
      // 9 five-letter codes make 53 characters and are cut to 40.
      if (logged != tests.end()) row.tests = logged->second.join(QLatin1Char(',')).left(kTestsWidth);
      rows.emplace(key, row);
    } catch (const xbase::Error&) {
      // A failed read anywhere in the record drops the whole row, not just the failing field.
      ++damaged;
    }
  }

  removeScratch(state);
  auto scratch = xbase::Table::create(host(state.StationDir + QString::fromLatin1(kRestoreTable) + QStringLiteral(".dbf")),
                                      scratchFields());
  for (const auto& [key, row] : rows) {
    scratch->append();
    scratch->setString("SSN", row.ssn.toStdString());
    scratch->setString("ID", row.id.toStdString());
    scratch->setInteger("TP", row.periodFrom);
    scratch->setInteger("TO", row.periodTo);
    scratch->setDate("REGDATE", core::ToXbaseDate(row.registered));
    scratch->setString("LNAME", row.lastName.toStdString());
    scratch->setString("FNAME", row.firstName.toStdString());
    scratch->setString("MNAME", row.middleInitial.toStdString());
    scratch->setDate("BIRTHDATE", core::ToXbaseDate(row.birthDate));
    scratch->setString("TESTS", row.tests.toStdString());
    scratch->setLogical("FOUND", row.found);
    // Every row starts unmarked; only MarkForRestore sets the flag.
    scratch->setLogical("RESTORE", false);
    scratch->post();
  }
  const xbase::TagOptions all{{}, true, false};
  // The NOTFOUND tags filter on FOUND, so they index only examinees the lookup did not find, which
  // is what RestoreRows lists when not everything is shown.
  const xbase::TagOptions notFound{".NOT. FOUND", true, false};
  scratch->indexes().createTag(kTagIdAll, "SSN+STR(TP,3)", all);
  scratch->indexes().createTag(kTagIdNotFound, "SSN+STR(TP,3)", notFound);
  scratch->indexes().createTag(kTagNameAll, "LNAME+FNAME+MNAME+STR(TP,3)", all);
  scratch->indexes().createTag(kTagNameNotFound, "LNAME+FNAME+MNAME+STR(TP,3)", notFound);

  result.built = true;
  // The table counts as built even with damaged records; the message is shown as a warning before
  // the list.
  if (damaged > 0)
    result.message = QStringLiteral("%1 damaged record(s) of the backup logs could not be read and are not listed.").arg(damaged);
  if (testLogDamaged)
    result.message = QStringLiteral("The backup of the tests (DATA\\ZOLTTSTD) is damaged and cannot be read; "
                                    "the test codes are not shown.");
  return result;
}

QList<RestoreRow> RestoreRows(const core::SessionState& state, RestoreOrder order, bool showAll) {
  core::TableComponent scratch = core::OpenTableReadOnly(state.StationDir, QString::fromLatin1(kRestoreTable));
  const char* tag = order == RestoreOrder::ById ? (showAll ? kTagIdAll : kTagIdNotFound)
                                                : (showAll ? kTagNameAll : kTagNameNotFound);
  scratch->indexes().setOrder(tag);
  QList<RestoreRow> rows;
  for (bool more = scratch->first(); more; more = scratch->next()) {
    RestoreRow row;
    row.record = scratch->recno();
    row.ssn = text(scratch.table(), "SSN");
    // ID is read untrimmed, unlike the other text fields.
    row.id = QString::fromStdString(scratch->getString("ID"));
    row.periodFrom = static_cast<int>(scratch->getInteger("TP"));
    row.periodTo = static_cast<int>(scratch->getInteger("TO"));
    row.registered = core::FromXbaseDate(scratch->getDate("REGDATE"));
    row.lastName = text(scratch.table(), "LNAME");
    row.firstName = text(scratch.table(), "FNAME");
    row.middleInitial = text(scratch.table(), "MNAME");
    row.birthDate = core::FromXbaseDate(scratch->getDate("BIRTHDATE"));
    row.tests = text(scratch.table(), "TESTS");
    row.found = scratch->getLogical("FOUND");
    row.restore = scratch->getLogical("RESTORE");
    rows.append(row);
  }
  return rows;
}

void MarkForRestore(const core::SessionState& state, const QList<std::uint32_t>& records) {
  core::TableComponent scratch(state.StationDir, QString::fromLatin1(kRestoreTable));
  core::OpenTableOrTerminate(scratch);
  // Record numbers come from RestoreRow::record of the current scratch table; an empty list
  // changes nothing.
  for (std::uint32_t record : records) {
    scratch->go(record);
    scratch->edit();
    scratch->setLogical("RESTORE", true);
    scratch->post();
  }
}

int KeptRegistrationRecord(const QList<bool>& hasAnswers) {
  const qsizetype last = hasAnswers.lastIndexOf(true);
  // Any true gives its last position; all false, for example false, false, gives 0, the first
  // record.
  return last < 0 ? 0 : static_cast<int>(last);
}

int RepostMarkedExaminees(core::SessionContext& session) {
  core::SessionState& state = session.state;
  QStringList chosen;
  {
    // The scratch table is read in this block of its own, so it is closed again before any posting
    // starts.
    core::TableComponent scratch = core::OpenTableReadOnly(state.StationDir, QString::fromLatin1(kRestoreTable));
    for (bool more = scratch->first(); more; more = scratch->next())
      if (scratch->getLogical("RESTORE")) chosen.append(text(scratch.table(), "SSN"));
  }
  for (const QString& ssn : chosen) {
    QDate registered;
    {
      // Both logs are closed at the end of the block, before the closing step runs on the files
      // just written.
      core::TableComponent registrations = core::OpenTableReadOnly(logFolder(state), QStringLiteral("ZOLTREGD"));
      core::TableComponent tests = core::OpenTableReadOnly(logFolder(state), QStringLiteral("ZOLTTSTD"));
      copyExamineeRecords(tests.table(), ssn, state.StationDir + QStringLiteral("ZOLTTSTL.DBF"));
      registered = restoreRegistration(state, registrations.table(), ssn);
    }
    state.ExamineeID = ssn;
    state.ExamineeSSN = ssn;
    state.TestDate = registered;
    // The closing step runs with these state fields set, and the examinee fields are left set to
    // the last one posted.
    state.SessionGo = 1;
    posting::RunClosingStep(session, posting::ClosingKind::BackupReposting);
  }
  // Counts marked scratch rows, so an examinee marked for two periods is posted twice and counted
  // twice.
  return static_cast<int>(chosen.size());
}

}  // namespace maintenance
