/*
 * Fills the ZOLTDATA folder in three steps that WriteDataTables runs in order. writeTemplates lays
 * down the empty session, registration, test-record and STUDLOOK tables. writeMasters writes the
 * period master tables once per testing period as tagged .DBF files, then once more in DATA000 as
 * .ADT backups without tags. writeUsers writes the two staff login tables, both ADT files
 * encrypted with the build's user-table password. Every table is produced by WriteTable from a
 * file name, a field list and, where needed, tags, a table kind and a password.
 */
#include "democollege/DemoDataTables.h"

#include "core/BuildSettings.h"
#include "democollege/DemoLayouts.h"
#include "democollege/DemoTable.h"

namespace democollege {
namespace {

QString dbf(const char* name) { return QString::fromLatin1(name) + QStringLiteral(".DBF"); }

void writeTemplates(const DemoFolders& folders) {
  for (const ExamineeTable& t : ExamineeTables()) WriteTable(folders.dataDir(), {dbf(t.session), t.fields});
  // Takes the field list of the sixth examinee table, so ExamineeTables() must hold at least six
  // entries.
  WriteTable(folders.dataDir(), {dbf("ESSAMAST"), ExamineeTables()[5].fields});
  WriteTable(folders.dataDir(), {dbf("ZOLTREGT"), RegistrationFields()});
  WriteTable(folders.dataDir(), {dbf("ZOLTTSTT"), TestRecordFields()});
  WriteTable(folders.dataDir(), {dbf("STUDLOOK"), StudentLookupFields(), {kStudentLookupTag}});
}

// Skips examinee tables without periodMaster. Index tags are passed on only when kind is Cdx.
void writeMasters(const QString& folder, TableKind kind, const QString& extension) {
  for (const ExamineeTable& t : ExamineeTables()) {
    if (!t.periodMaster) continue;
    // The backups are only appended to; the station never seeks in them.
    const std::vector<TagSpec> tags = kind == TableKind::Cdx ? t.masterTags : std::vector<TagSpec>{};
    WriteTable(folder, {QString::fromLatin1(t.master) + extension, t.fields, tags, kind});
  }
  WriteTable(folder, {QStringLiteral("ZOLTREGT") + extension, RegistrationFields(), {}, kind});
  // ZOLTTSTT and ZOLTTSTM share the same test-record layout.
  for (const char* name : {"ZOLTTSTT", "ZOLTTSTM"})
    WriteTable(folder, {QString::fromLatin1(name) + extension, TestRecordFields(), {}, kind});
}

// The three values are in the column order of the first three fields declared in writeUsers, and
// every row is built by this helper.
Row userRow(const DemoUser& user) { return {Text(QString::fromLatin1(user.name)), Text(QString::fromLatin1(user.password)), Number(user.security)}; }

// The local table gets one row per DemoUsers() login. The remote table gets the same rows, each
// followed by the current period's begin and end dates, and then one extra login whose dates are
// those of the past period.
void writeUsers(const DemoFolders& folders, const DemoCalendar& calendar) {
  const QString password = core::BuildSettings().userTablePassword();
  std::vector<Row> local;
  std::vector<Row> remote;
  const QDate begins = calendar.current().begins;
  const QDate ends = calendar.current().ends;
  for (const DemoUser& user : DemoUsers()) {
    local.push_back(userRow(user));
    Row row = userRow(user);
    row.push_back(Day(begins));
    row.push_back(Day(ends));
    remote.push_back(row);
  }
  // A login whose window has closed, so a remote station shows the refusal.
  remote.push_back({Text(QStringLiteral("SUBSTITUTE")), Text(QStringLiteral("SPRING")), Number(1),
                    Day(calendar.past().begins), Day(calendar.past().ends)});
  // Name, PassWord and Security columns. The remote table appends BegDate and EndDate after them,
  // which matches the five values in each remote row.
  const std::string fields = "Name,C,15,0;PassWord,C,15,0;Security,N,3,0;";
  WriteTable(folders.dataDir(), {QStringLiteral("ZoltInfo.adt"), fields, {}, TableKind::Adt, password}, local);
  WriteTable(folders.dataDir(), {QStringLiteral("RemotePW.adt"), fields + "BegDate,D,8,0;EndDate,D,8,0;", {}, TableKind::Adt, password},
             remote);
}

}  // namespace

// Built on the first call and kept for the rest of the program's run.
const std::vector<DemoUser>& DemoUsers() {
  static const std::vector<DemoUser> users = {
      {"PROCTOR", "TESTING", 10},
      {"ADVISOR", "PLACEMENT", 20},
      {"COORDINATOR", "CEDAR", 90},
      {"FORMERSTAFF", "RETIRED", 0},
  };
  return users;
}

// Each testing period from the calendar gets its own master folder. The backup folder is written
// once, after all the periods.
void WriteDataTables(const DemoFolders& folders, const DemoCalendar& calendar) {
  writeTemplates(folders);
  for (const TestingPeriod& period : calendar.periods()) writeMasters(folders.masterDir(period), TableKind::Cdx, QStringLiteral(".DBF"));
  writeMasters(folders.backupDir(), TableKind::Adt, QStringLiteral(".ADT"));
  writeUsers(folders, calendar);
}

}  // namespace democollege
