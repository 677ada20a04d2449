/*
 * Collects the examinee's records from earlier testing periods. For each period, each master is
 * filtered on the examinee's SSN and copied to the station's scratch table TEMPTABL. That scratch
 * table is then appended to the matching session table, and also to SCORTEMP or ASSETEMP for
 * scores and assessments. Those two scratch tables are recreated empty at the start of each
 * gather, so records accumulate only within one call.
 */
#include "posting/EarlierRecords.h"

#include "core/OpenTableWithRetry.h"
#include "core/PeriodFolders.h"
#include "core/SsnHelpers.h"
#include "core/TestingPeriods.h"
#include "core/TextHelpers.h"
#include "platform/DrivePath.h"
#include "platform/FileOps.h"
#include "xbase/index_set.h"

namespace posting {
namespace {

// A remote station keeps a period only when this folder, followed by the period from StrZero to
// three places, exists.
constexpr const char* kRemoteMasterFolder = "C:\\ZOLTCPT\\ZOLTDATA\\DATA";

struct GatherStep {
  const char* master;
  const char* session;
};
// The order of the steps matters: index 2 (QUESMAST) sets MajorCode, and indexes 3 and 4 also fill
// SCORTEMP and ASSETEMP.
constexpr GatherStep kSteps[] = {{"STUDMAST", "STUDENT"}, {"ADDRMAST", "ADDRESS"}, {"QUESMAST", "QUESTION"},
                                 {"SCORMAST", "SCORES"},  {"ASSEMAST", "ASSESS"}};

void recreateEmpty(const core::SessionState& state, const QString& structureOf, const QString& name) {
  core::TableComponent source = core::OpenTableReadOnly(state.StationDir, structureOf);
  // Only the structure is copied, so the new table starts with no records.
  source->copyStructureTo(platform::hostPath(state.StationDir + name + QStringLiteral(".DBF")).toStdString());
}

void appendTable(const core::SessionState& state, const QString& targetName, const QString& sourceName) {
  core::TableComponent target(state.StationDir, targetName);
  core::OpenTableOrTerminate(target);
  core::TableComponent source = core::OpenTableReadOnly(state.StationDir, sourceName);
  target->appendFrom(source.table());
}

}  // namespace

QList<int> EarlierPeriods(const core::SessionState& state) {
  // ReportCopies[8] gives the number of periods, with a minimum of 1; a value of 3 means the
  // current period plus two others.
  const int wanted = std::max(1, state.ReportCopies[8]);
  QList<int> periods{state.TestingPeriod};
  const core::TestingPeriodDates current = core::TestingPeriodInfo(state.SetDir, state.TestingPeriod);
  const QDate currentBegins = QDate::fromString(current.firstDate, QStringLiteral("MM/dd/yyyy"));
  for (const core::TestingPeriodDates& p : core::RecentTestingPeriods(state.SetDir, 1000, state.TestDate)) {
    if (periods.size() >= wanted) break;
    const QDate begins = QDate::fromString(p.firstDate, QStringLiteral("MM/dd/yyyy"));
    // Periods that begin on or after the current one are skipped; if the current start date does
    // not parse, only the current number is skipped.
    if (p.number == state.TestingPeriod || (currentBegins.isValid() && begins >= currentBegins)) continue;
    periods << p.number;
  }
  if (!state.RemoteMode) return periods;
  // RemoteTestingPeriod can push the list past the wanted count, and the folder check can remove
  // every period, including the current one.
  if (state.RemoteTestingPeriod > 0 && !periods.contains(state.RemoteTestingPeriod)) periods << state.RemoteTestingPeriod;
  QList<int> present;
  for (const int period : periods)
    if (platform::folderExists(QString::fromLatin1(kRemoteMasterFolder) + core::StrZero(period, 3))) present << period;
  return present;
}

void GatherEarlierRecords(core::SessionState& state, std::optional<int> period) {
  const QList<int> periods = period ? QList<int>{*period} : EarlierPeriods(state);
  recreateEmpty(state, QStringLiteral("ASSESS"), QStringLiteral("ASSETEMP"));
  recreateEmpty(state, QStringLiteral("SCORES"), QStringLiteral("SCORTEMP"));
  const std::string filter = "SSN=\"" + core::FormatSsn(state.ExamineeSSN).toStdString() + "\"";
  const QString scratchName = QStringLiteral("TEMPTABL");
  const QString scratchText = state.StationDir + scratchName + QStringLiteral(".DBF");
  for (const int number : periods) {
    for (std::size_t step = 0; step < std::size(kSteps); ++step) {
      core::TableComponent master(core::MasterFolderOf(state, number), QString::fromLatin1(kSteps[step].master));
      // A period without this master skips only this step, not the whole period.
      if (!platform::fileExists(master.fileText())) continue;
      master.options().access = xbase::AccessMode::ReadOnly;
      core::OpenTableOrTerminate(master);
      master->indexes().setFilter(filter);
      platform::deleteFile(state.StationDir + QStringLiteral("TEMP.CDX"));
      master->copyTo(platform::hostPath(scratchText).toStdString());
      // MajorCode is the first four characters of Q22 in the first matching questionnaire record;
      // a later period with such a record overwrites it.
      if (step == 2 && master->first()) state.MajorCode = QString::fromStdString(master->getString("Q22")).left(4);
      // The filter is cleared before the table is closed.
      master->indexes().clearFilter();
      master.close();
      if (step == 3) appendTable(state, QStringLiteral("SCORTEMP"), scratchName);
      if (step == 4) appendTable(state, QStringLiteral("ASSETEMP"), scratchName);
      appendTable(state, QString::fromLatin1(kSteps[step].session), scratchName);
    }
  }
}

}  // namespace posting
