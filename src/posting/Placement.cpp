/*
 * Places the examinee by the period's criteria. The setup PCritTmp.adt is copied into StationDir
 * and its one record is filled with the session's best scores and questionnaire answers. Each
 * PlacLevl level's PlacCrit condition lines then run as an SQL query over that copy. The highest
 * qualifying level per subject is kept, and PLACE is rewritten with those levels. The copy must be
 * filled and closed before the queries run.
 */
#include "posting/Placement.h"

#include <algorithm>
#include <map>

#include "core/MessageBoxes.h"
#include "core/OpenTableWithRetry.h"
#include "core/PeriodFolders.h"
#include "core/SsnHelpers.h"
#include "core/TextHelpers.h"
#include "platform/Clock.h"
#include "platform/DrivePath.h"
#include "platform/FileOps.h"
#include "xbase/error.h"
#include "xbase/index_set.h"
#include "xbase/sql.h"

namespace posting {
namespace {

core::TableComponent openShared(const QString& folder, const QString& name,
                                xbase::TableKind kind = xbase::TableKind::Cdx) {
  core::TableComponent table(folder, name, kind);
  core::OpenTableOrTerminate(table);
  return table;
}

std::string fieldText(const xbase::Table& table, const std::string& name) {
  return table.fieldIndex(name) ? table.getTrimmed(name) : std::string();
}

// Fills the one record of the placement inputs from the session tables.
void fillInputs(const core::SessionState& state, xbase::Table& inputs) {
  core::TableComponent student = openShared(state.StationDir, QStringLiteral("STUDENT"));
  core::TableComponent question = openShared(state.StationDir, QStringLiteral("QUESTION"));
  core::TableComponent assess = openShared(state.StationDir, QStringLiteral("ASSESS"));
  core::TableComponent scores = openShared(state.StationDir, QStringLiteral("SCORES"));
  // Answers come from the first STUDENT and QUESTION record only.
  student->first();
  question->first();
  // The copied PCritTmp record is edited when there is one, and an empty copy gets a new record.
  // Either way, the values it starts with are the floor for the maxima below.
  if (!inputs.first()) inputs.append();
  else inputs.edit();
  for (int i = 0; i < inputs.fieldCount(); ++i) {
    const std::string name = inputs.field(i).name;
    const QString upper = QString::fromStdString(name).toUpper();
    // The field name picks the source: Q.. and AQ.. are answers, S.. are score codes, and any
    // other name is a test-attempt field. Q1 to Q6 are read from STUDENT, the other answers from
    // QUESTION.
    if (upper.startsWith(QLatin1Char('Q')) || upper.startsWith(QLatin1String("AQ"))) {
      const bool fromStudent = QStringList{"Q1", "Q2", "Q3", "Q4", "Q5", "Q6"}.contains(upper);
      const xbase::Table& source = fromStudent ? student.table() : question.table();
      // An empty source table leaves the field as it was. A source without the field writes "",
      // because fieldText answers "" for it.
      if (!source.eof()) inputs.setString(name, fieldText(source, name));
      continue;
    }
    if (upper.startsWith(QLatin1Char('S'))) {
      // Takes the highest SCORE of the SCORES rows whose CODE equals the field name. For example,
      // S21 rows of 12 and 17 give 17 when the field held 0; a higher start value stays.
      for (bool more = scores->first(); more; more = scores->next())
        if (QString::fromStdString(scores->getTrimmed("CODE")).compare(upper, Qt::CaseInsensitive) == 0 &&
            scores->getDouble("SCORE") >= inputs.getDouble(name))
          inputs.setDouble(name, scores->getDouble("SCORE"));
      continue;
    }
    // Test code, an underscore, then the assessment field: the best of the attempts.
    const QString code = upper.left(3);
    const std::string field = upper.mid(4, 10).toStdString();
    // A field that ASSESS lacks keeps its start value.
    if (!assess->fieldIndex(field)) continue;
    for (bool more = assess->first(); more; more = assess->next())
      if (QString::fromStdString(assess->getTrimmed("CODE")).compare(code, Qt::CaseInsensitive) == 0 &&
          assess->getDouble(field) >= inputs.getDouble(name))
        inputs.setDouble(name, assess->getDouble(field));
  }
  inputs.post();
}

// The levels whose criteria select the inputs' record.
QStringList qualifyingLevels(const core::SessionState& state, const QString& setupFolder) {
  QStringList qualifying;
  core::TableComponent levels = openShared(setupFolder, QStringLiteral("PlacLevl"), xbase::TableKind::Adt);
  core::TableComponent criteria = openShared(setupFolder, QStringLiteral("PlacCrit"), xbase::TableKind::Adt);
  criteria->indexes().setOrder("CodeOrder");
  const std::string stationFolder = platform::hostPath(state.StationDir).toStdString();
  for (bool more = levels->first(); more; more = levels->next()) {
    const QString code = QString::fromStdString(levels->getTrimmed("CODE"));
    QStringList lines;
    // The tag leads with CODE: a seek on the padded code finds its first line.
    const int width = criteria->field(*criteria->fieldIndex("CODE")).length;
    for (bool found = criteria->indexes().seek(core::PadRight(code, width).toStdString()); found && !criteria->eof();
         found = criteria->next()) {
      // Stops at the first line of another code, so only this level's run of lines is taken.
      if (QString::fromStdString(criteria->getTrimmed("CODE")) != code) break;
      lines << QString::fromStdString(criteria->getTrimmed("SQLCond")).toUpper();
    }
    // A level with no criteria lines never qualifies.
    if (lines.isEmpty()) continue;
    // The lines are joined as they stand, so each must carry its own AND/OR connective. Because
    // the query runs in StationDir, it reads the filled copy of PCRITTMP.
    const QString query = QStringLiteral("SELECT * FROM PCRITTMP\nWHERE\n") + lines.join(QLatin1Char('\n'));
    try {
      // Any selected row qualifies the level. A query the engine rejects shows the message, and
      // that level is skipped.
      if (xbase::runFolderQuery(stationFolder, query.toStdString()).rowCount() > 0) qualifying << code;
    } catch (const xbase::Error&) {
      core::MessageBoxes::information(QStringLiteral("Criteria for ") + code + QStringLiteral(" are illogical."));
    }
  }
  return qualifying;
}

void refillPlace(const core::SessionState& state, const QStringList& codes) {
  core::TableComponent place(state.StationDir, QStringLiteral("PLACE"));
  // Exclusive use is taken for the zap, which empties the table before the new codes go in.
  place.options().share = xbase::ShareMode::Exclusive;
  core::OpenTableOrTerminate(place);
  place->zap();
  // The date is read once, so every record written by one call carries the same day.
  const QDate today = platform::Clock::current().now().date();
  for (const QString& code : codes) {
    place->append();
    place->setString("SSN", core::FormatSsn(state.ExamineeSSN).toStdString());
    place->setString("CODE", code.toStdString());
    place->setDate("DATE", xbase::Date::fromYmd(today.year(), today.month(), today.day()));
    place->post();
  }
}

}  // namespace

QStringList HighestLevelPerSubject(QStringList qualifying) {
  // The sort is stable and case-insensitive, so codes that differ only in case keep their input
  // order.
  std::stable_sort(qualifying.begin(), qualifying.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  QStringList kept;
  for (const QString& code : qualifying) {
    // Drops the previous code of the same subject, so the last and highest-sorting one remains;
    // for example, EN1, MA1, MA2, MA3 becomes EN1, MA3.
    if (!kept.isEmpty() && kept.last().left(2).compare(code.left(2), Qt::CaseInsensitive) == 0) kept.removeLast();
    kept << code;
  }
  return kept;
}

QStringList PlaceByCriteria(const core::SessionState& state) {
  const QString setupFolder = core::SetupFolderOf(state, state.TestingPeriod);
  core::TableComponent source(setupFolder, QStringLiteral("PCritTmp"), xbase::TableKind::Adt);
  // Without the setup file, neither PLACE nor the station copy is touched.
  if (!platform::fileExists(source.fileText())) return {};
  source.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(source);
  const QString copyText = state.StationDir + QStringLiteral("PCritTmp.adt");
  // The inputs are filled in a copy in StationDir; the setup table itself is only read.
  source->copyTo(platform::hostPath(copyText).toStdString());
  source.close();
  {
    core::TableComponent inputs(state.StationDir, QStringLiteral("PCritTmp"), xbase::TableKind::Adt);
    core::OpenTableOrTerminate(inputs);
    fillInputs(state, inputs.table());
  }
  const QStringList placements = HighestLevelPerSubject(qualifyingLevels(state, setupFolder));
  refillPlace(state, placements);
  return placements;
}

}  // namespace posting
