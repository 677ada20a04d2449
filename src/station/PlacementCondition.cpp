/*
 * Decides whether a profile's placement condition lets the current examinee take a test. The
 * profile's rows of SetDir's Condition table are copied into an exclusive StationDir table indexed
 * by code and line order. Their distinct value definitions become the fields of a one-record
 * PCONDTMP table. That record is filled from the session tables STUDENT, QUESTION, SCORES and
 * ASSESS. The test's condition lines then run as the WHERE clause of a query over StationDir. A
 * missing table, no definitions or a failed table creation let the test be given; no lines or a
 * failing query refuse it.
 */
#include "station/PlacementCondition.h"

#include <QCursor>
#include <QGuiApplication>
#include <algorithm>

#include "core/MessageBoxes.h"
#include "core/OpenTableWithRetry.h"
#include "platform/DrivePath.h"
#include "platform/FileOps.h"
#include "xbase/error.h"
#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/sql.h"
#include "xbase/table.h"

namespace station {
namespace {

const QString kConditionTable = QStringLiteral("Condition");
const QString kCondTemp = QStringLiteral("CondTemp");
const QString kValuesTable = QStringLiteral("PCONDTMP");
const char* const kCodeOrder = "CodeOrder";

// Shows the wait cursor for its lifetime; without an application object it does nothing, and
// copying is deleted so the cursor is restored exactly once.
class HourGlass {
 public:
  HourGlass() {
    if (QGuiApplication::instance()) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~HourGlass() {
    if (QGuiApplication::instance()) QGuiApplication::restoreOverrideCursor();
  }
  HourGlass(const HourGlass&) = delete;
  HourGlass& operator=(const HourGlass&) = delete;
};

std::string hostFile(const QString& folder, const QString& name) { return platform::hostPath(folder + name).toStdString(); }

QString trimmed(const xbase::Table& table, const char* field) { return QString::fromStdString(table.getTrimmed(field)); }

// The condition rows of the profile, copied to StationDir + "CondTemp" and
// ordered by code and line order.
std::unique_ptr<xbase::Table> copyProfileConditions(const core::SessionState& state, const QString& profileFile) {
  core::TableComponent condition(state.SetDir, kConditionTable, xbase::TableKind::Adt);
  core::OpenTableOrTerminate(condition);
  const std::string copyPath = hostFile(state.StationDir, kCondTemp + QStringLiteral(".adt"));
  // The copy gets the table's structure only; any index file left from an earlier copy is removed
  // before the index tag is built anew below.
  condition->copyStructureTo(copyPath);
  platform::deleteFile(state.StationDir + kCondTemp + QStringLiteral(".adi"));
  xbase::OpenOptions exclusive;
  exclusive.share = xbase::ShareMode::Exclusive;
  auto copy = xbase::Table::open(copyPath, exclusive);
  const QString profile = profileFile.trimmed();
  for (bool more = condition->first(); more; more = condition->next()) {
    // Rows match on the profile file name, trimmed and ignoring case.
    if (trimmed(condition.table(), "CPT_PRO").compare(profile, Qt::CaseInsensitive) != 0) continue;
    copy->append();
    // Fields are copied by position, which holds because the copy has the same structure.
    for (int f = 0; f < condition->fieldCount(); ++f) copy->setValue(f, condition->getValue(f));
    copy->post();
  }
  condition.close();
  const auto order = copy->fieldIndex("Order");
  // The key is Code plus Order right-aligned to the field's width, so with width 3 an order of 7
  // becomes "  7" and sorts before " 10"; without an Order field the key is Code alone.
  const std::string orderKey =
      order ? "STR(Order," + std::to_string(copy->field(*order).length) + ")" : std::string("\"\"");
  copy->indexes().createTag(kCodeOrder, "Code+" + orderKey);
  copy->indexes().setOrder(kCodeOrder);
  return copy;
}

// The distinct value definitions, in order of first appearance, each ended by ";".
QString valueDefinitions(xbase::Table& conditions) {
  QStringList seen;
  QString definitions;
  // Duplicates compare by exact text and empty definitions are skipped: rows "A", "B", "A", ""
  // give "A;B;".
  for (bool more = conditions.first(); more; more = conditions.next()) {
    const QString definition = trimmed(conditions, "VarField");
    if (definition.isEmpty() || seen.contains(definition)) continue;
    seen.append(definition);
    definitions += definition + QLatin1Char(';');
  }
  return definitions;
}

bool isNumericField(const xbase::FieldDef& field) { return field.kind() == xbase::FieldKind::Numeric; }

// A missing field counts as 0, and character text that does not parse as a number also yields 0.
double numberOf(const xbase::Table& table, const std::string& field) {
  const auto index = table.fieldIndex(field);
  if (!index) return 0;
  if (isNumericField(table.field(*index))) return table.getDouble(field);
  return QString::fromStdString(table.getTrimmed(field)).toDouble();
}

// The value of one field of the source's current record into the values table.
void copyField(xbase::Table& values, const std::string& name, const xbase::Table& source) {
  const auto sourceIndex = source.fieldIndex(name);
  if (!sourceIndex) return;
  const xbase::FieldDef& target = values.field(*values.fieldIndex(name));
  // Numeric targets take a number even from a character source, character targets take trimmed
  // text, and other kinds take the raw value.
  if (isNumericField(target))
    values.setDouble(name, numberOf(source, name));
  else if (target.kind() == xbase::FieldKind::Character)
    values.setString(name, source.getTrimmed(name));
  else
    values.setValue(name, source.getValue(name));
}

// A session response table of StationDir, when there is one.
std::unique_ptr<core::TableComponent> openSessionTable(const core::SessionState& state, const QString& name) {
  // Without the .DBF file the caller leaves the matching fields blank.
  if (!platform::fileExists(state.StationDir + name + QStringLiteral(".DBF"))) return nullptr;
  auto table = std::make_unique<core::TableComponent>(state.StationDir, name);
  core::OpenTableOrTerminate(*table);
  return table;
}

void fillFromCurrentRecord(const core::SessionState& state, const QString& tableName, xbase::Table& values,
                           const std::vector<std::string>& fields) {
  if (fields.empty()) return;
  const auto source = openSessionTable(state, tableName);
  // Only the first record is read; an empty table leaves the fields blank.
  if (!source || !(*source)->first()) return;
  for (const std::string& field : fields) copyField(values, field, source->table());
}

// The greatest value of `field` among the records of `code`, per values field.
struct BestOf {
  std::string valuesField;
  QString code;
  std::string sourceField;
};

void fillBest(const core::SessionState& state, const QString& tableName, xbase::Table& values,
              const std::vector<BestOf>& fields) {
  if (fields.empty()) return;
  const auto source = openSessionTable(state, tableName);
  if (!source) return;
  for (bool more = (*source)->first(); more; more = (*source)->next()) {
    const QString code = trimmed(source->table(), "CODE");
    for (const BestOf& best : fields) {
      // Records of another code, or without the source field, are skipped.
      if (code.compare(best.code, Qt::CaseInsensitive) != 0 || !(*source)->fieldIndex(best.sourceField)) continue;
      const double value = numberOf(source->table(), best.sourceField);
      // The largest value across records wins: SCORES rows of one code with 40 and 55 leave 55.
      if (value >= values.getDouble(best.valuesField)) values.setDouble(best.valuesField, value);
    }
  }
}

void fillExamineeValues(const core::SessionState& state, xbase::Table& values) {
  std::vector<std::string> studentFields;
  std::vector<std::string> questionFields;
  std::vector<BestOf> scoreFields;
  std::vector<BestOf> assessmentFields;
  for (const xbase::FieldDef& field : values.fields()) {
    const QString name = QString::fromStdString(field.name).toUpper();
    switch (ConditionValueSourceOf(name)) {
      case ConditionValueSource::Student:
        studentFields.push_back(field.name);
        break;
      case ConditionValueSource::Question:
        questionFields.push_back(field.name);
        break;
      case ConditionValueSource::Score:
        // A score field's own name is the code looked for in SCORES, read from its SCORE column.
        scoreFields.push_back({field.name, name, "SCORE"});
        break;
      case ConditionValueSource::Assessment:
        // An assessment field name splits into code and column: "ABC_LEVEL" looks for code "ABC"
        // in ASSESS and reads its LEVEL field.
        assessmentFields.push_back({field.name, name.left(3), name.mid(4, 10).toStdString()});
        break;
    }
  }
  // One record is appended, and it is posted only after all four sources have filled it.
  values.append();
  fillFromCurrentRecord(state, QStringLiteral("STUDENT"), values, studentFields);
  fillFromCurrentRecord(state, QStringLiteral("QUESTION"), values, questionFields);
  fillBest(state, QStringLiteral("SCORES"), values, scoreFields);
  fillBest(state, QStringLiteral("ASSESS"), values, assessmentFields);
  values.post();
}

QStringList conditionLinesOf(xbase::Table& conditions, const QString& testCode) {
  QStringList lines;
  const QString code = testCode.trimmed();
  // The rows come in Code+Order index order, so a test's lines keep their line order.
  for (bool more = conditions.first(); more; more = conditions.next())
    if (trimmed(conditions, "Code").compare(code, Qt::CaseInsensitive) == 0) lines.append(trimmed(conditions, "SQLCond"));
  return lines;
}

}  // namespace

ConditionValueSource ConditionValueSourceOf(const QString& fieldName) {
  static const QStringList studentFields = {QStringLiteral("Q1"), QStringLiteral("Q2"), QStringLiteral("Q3"),
                                            QStringLiteral("Q4"), QStringLiteral("Q5"), QStringLiteral("Q6")};
  const QString name = fieldName.trimmed().toUpper();
  // The checks run in order: Q1 to Q6 come from STUDENT, any other Q or AQ name (Q7, AQ1) from
  // QUESTION, S names from SCORES, and everything else from ASSESS.
  if (studentFields.contains(name)) return ConditionValueSource::Student;
  if (name.startsWith(QLatin1Char('Q')) || name.startsWith(QLatin1String("AQ"))) return ConditionValueSource::Question;
  if (name.startsWith(QLatin1Char('S'))) return ConditionValueSource::Score;
  return ConditionValueSource::Assessment;
}

ConditionQuery BuildConditionQuery(const QStringList& conditionLines) {
  ConditionQuery query;
  QStringList lines = {QStringLiteral("SELECT * FROM PCONDTMP"), QStringLiteral("WHERE")};
  for (const QString& line : conditionLines) {
    // Lines are upper-cased; ["s1 >= 50"] gives "SELECT * FROM PCONDTMP", "WHERE" and "S1 >= 50"
    // on three lines.
    lines.append(line.toUpper());
    // One "<> 0" line anywhere inverts the result: the test is then given only when no row
    // matches.
    if (lines.last().contains(QLatin1String("<> 0"))) query.givenWhenNoMatch = true;
  }
  query.text = lines.join(QLatin1Char('\n'));
  return query;
}

bool EvaluatePlacementCondition(const core::SessionState& state, const QString& profileFile, const QString& testCode,
                                const SessionRecordsGather& gather) {
  HourGlass hourGlass;
  // Without a Condition table there is nothing to check, so the test is given.
  if (!platform::fileExists(state.SetDir + kConditionTable + QStringLiteral(".adt"))) return true;
  auto conditions = copyProfileConditions(state, profileFile);
  const QString definitions = valueDefinitions(*conditions);
  if (definitions.isEmpty()) return true;

  std::unique_ptr<xbase::Table> values;
  try {
    values = xbase::Table::create(hostFile(state.StationDir, kValuesTable + QStringLiteral(".ADT")),
                                  xbase::parseFieldList(definitions.toStdString()));
  } catch (const xbase::Error&) {
    core::MessageBoxes::error(QStringLiteral("Unable to create Placement Condition Table"));
    // The error is reported but the test is still given.
    return true;
  }
  // The caller's gather runs first so the session tables hold the current period's records before
  // they are read.
  if (gather) gather(state.TestingPeriod);
  fillExamineeValues(state, *values);
  // The values table is closed before the folder query opens PCONDTMP.
  values.reset();

  const QStringList lines = conditionLinesOf(*conditions, testCode);
  conditions.reset();
  // A test with no condition lines in this profile is refused.
  if (lines.isEmpty()) return false;
  const ConditionQuery query = BuildConditionQuery(lines);
  try {
    const xbase::SqlResult result =
        xbase::runFolderQuery(platform::hostPath(state.StationDir).toStdString(), query.text.toStdString());
    // Normally a matching row gives the test; with an inverted query, its absence does.
    return query.givenWhenNoMatch ? result.rowCount() == 0 : result.rowCount() > 0;
  } catch (const xbase::Error&) {
    // A query the SQL engine rejects is reported and the test is refused.
    core::MessageBoxes::error(QStringLiteral("Criteria for ") + testCode + QStringLiteral(" are illogical."));
    return false;
  }
}

}  // namespace station
