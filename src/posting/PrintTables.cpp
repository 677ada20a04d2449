/*
 * Rebuilds the session's two print tables in StationDir. ASSE_PRN gets every SCORES and ASSESS
 * record, is cut down to the best attempt per test and day, and is labelled from the period's
 * TESTS. PLAC_PRN gets the PLACE records, labelled from PlacLevl. Both tables are zapped first, so
 * each call replaces the last. When a setup table is missing, lines keep their labels as appended.
 */
#include "posting/PrintTables.h"

#include <vector>

#include "core/OpenTableWithRetry.h"
#include "core/PeriodFolders.h"
#include "core/TextHelpers.h"
#include "platform/DrivePath.h"
#include "platform/FileOps.h"
#include "xbase/index_set.h"

namespace posting {
namespace {

// Within each CODE, the newest DATE comes first, then the most CORRECT, then the highest SCORE.
// The first line of each code and day is therefore its best attempt.
constexpr const char* kBestFirst = "CODE+DESCEND(DTOS(DATE))+DESCEND(STR(CORRECT))+DESCEND(STR(SCORE))";

core::TableComponent openExclusive(const QString& folder, const QString& name) {
  core::TableComponent table(folder, name);
  table.options().share = xbase::ShareMode::Exclusive;
  core::OpenTableOrTerminate(table);
  return table;
}

void appendAll(xbase::Table& target, const QString& folder, const QString& name) {
  core::TableComponent source = core::OpenTableReadOnly(folder, name);
  target.appendFrom(source.table());
}

// One line per test and day: the best attempt, its SCORE taken from CORRECT
// when only CORRECT was counted.
void keepBestAttempts(xbase::Table& prints, const QString& indexHostPath) {
  struct Line {
    std::uint32_t recno;
    std::string code;
    std::string date;
  };
  std::vector<Line> lines;
  // The order name "Temp" goes with the Temp.IDX path that BuildPrintTables passes, so the two
  // must change together.
  prints.indexes().createIdx(indexHostPath.toStdString(), kBestFirst);
  prints.indexes().setOrder("Temp");
  for (bool more = prints.first(); more; more = prints.next())
    lines.push_back({prints.recordNumber(), prints.getTrimmed("CODE"), prints.getString("DATE")});
  // Record numbers are taken in best-first order and the index is closed before any change, so the
  // edits and deletions below do not disturb the walk.
  prints.indexes().close(indexHostPath.toStdString());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    prints.go(lines[i].recno);
    // A repeat is any later line with the same code and date. For example, two C21 attempts on one
    // day with CORRECT 15 and 12 keep only the 15.
    const bool repeat = i > 0 && lines[i].code == lines[i - 1].code && lines[i].date == lines[i - 1].date;
    if (repeat) {
      prints.remove();
      continue;
    }
    // Only kept lines get SCORE from CORRECT, and only when SCORE is 0.
    if (prints.getDouble("CORRECT") > 0 && prints.getDouble("SCORE") == 0) {
      prints.edit();
      prints.setDouble("SCORE", prints.getDouble("CORRECT"));
      prints.post();
    }
  }
  // Removes the repeats deleted above from the file.
  prints.pack();
}

void labelTests(xbase::Table& prints, const QString& setupFolder) {
  core::TableComponent tests(setupFolder, QStringLiteral("TESTS"));
  // An empty table or a period without TESTS leaves the lines unlabelled.
  if (prints.recordCount() == 0 || !platform::fileExists(tests.fileText())) return;
  tests.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(tests);
  tests->indexes().setOrder("Code");
  for (bool more = prints.first(); more; more = prints.next()) {
    const std::string code = prints.getTrimmed("CODE");
    prints.edit();
    if (tests->indexes().seekFields({{"CODE", code}})) {
      prints.setString("TEST", tests->getTrimmed("TEST"));
      prints.setString("TESTABRV", tests->getTrimmed("TESTABRV"));
      prints.setString("FORM", tests->getTrimmed("FORM"));
      // The print order comes from the test's PRN_CORR.
      prints.setDouble("ORDER", tests->getDouble("PRN_CORR"));
      prints.setDouble("NO_ITEMS", tests->getDouble("NO_ITEMS"));
    } else {
      // A code missing from TESTS gets a generic label, so "S21" becomes "Score 21". The min keeps
      // substr in range for an empty code, which gives "Score ".
      prints.setString("TEST", "Score " + code.substr(std::min<std::size_t>(1, code.size()), 2));
      prints.setString("TESTABRV", code);
      prints.setString("FORM", "1");
      prints.setDouble("ORDER", 50);
      prints.setDouble("NO_ITEMS", 0);
    }
    prints.post();
  }
}

void labelPlacements(xbase::Table& prints, const QString& setupFolder) {
  core::TableComponent levels(setupFolder, QStringLiteral("PlacLevl"), xbase::TableKind::Adt);
  if (prints.recordCount() == 0 || !platform::fileExists(levels.fileText())) return;
  levels.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(levels);
  levels->indexes().setOrder("CODE");
  // Without a PRN_PLAC field, every level's order comes from PlacementPrintOrder.
  const bool ownOrder = levels->fieldIndex("PRN_PLAC").has_value();
  for (bool more = prints.first(); more; more = prints.next()) {
    const std::string code = prints.getTrimmed("CODE");
    prints.edit();
    if (levels->indexes().seekFields({{"CODE", code}})) {
      prints.setString("SUBJECTNA", levels->getTrimmed("SUBJECTNA"));
      prints.setString("PLACEMENT", levels->getTrimmed("PLACEMENT"));
      prints.setString("COMMENT", levels->getTrimmed("COMMENT"));
      prints.setDouble("ORDER", ownOrder ? levels->getDouble("PRN_PLAC") : PlacementPrintOrder(QString::fromStdString(code)));
    } else {
      // An unknown level keeps its other fields as appended and sorts with ORDER 0.
      prints.setDouble("ORDER", 0);
    }
    prints.post();
  }
}

}  // namespace

int PlacementPrintOrder(const QString& levelCode) {
  // Only the first letter counts, without regard to case, so "m12" gives 60. An empty code or any
  // other letter gives 50.
  const QChar first = levelCode.isEmpty() ? QChar() : levelCode[0].toUpper();
  if (first == QLatin1Char('L')) return 30;
  if (first == QLatin1Char('R')) return 40;
  if (first == QLatin1Char('M')) return 60;
  return 50;
}

void BuildPrintTables(const core::SessionState& state) {
  const QString setupFolder = core::SetupFolderOf(state, state.TestingPeriod);
  {
    core::TableComponent prints = openExclusive(state.StationDir, QStringLiteral("ASSE_PRN"));
    prints->zap();
    appendAll(prints.table(), state.StationDir, QStringLiteral("SCORES"));
    appendAll(prints.table(), state.StationDir, QStringLiteral("ASSESS"));
    keepBestAttempts(prints.table(), platform::hostPath(state.StationDir + QStringLiteral("Temp.IDX")));
    labelTests(prints.table(), setupFolder);
  }
  core::TableComponent placements = openExclusive(state.StationDir, QStringLiteral("PLAC_PRN"));
  // PLAC_PRN copies PLACE as it stands, so PLACE must already hold this session's placements for
  // them to print.
  placements->zap();
  appendAll(placements.table(), state.StationDir, QStringLiteral("PLACE"));
  labelPlacements(placements.table(), setupFolder);
}

}  // namespace posting
