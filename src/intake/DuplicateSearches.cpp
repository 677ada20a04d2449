/*
 * Reads the college's tables to fill the duplicate screens. Each search opens a period's master
 * through OpenTableOrTerminate, seeks on an index tag and walks forward while the key still
 * matches, so one period's rows come in index order. TestList keeps one period's test list open on
 * its CODE tag for turning codes into test names. Missing table files are skipped, not opened.
 * EvaluationLines builds the information text from the session's settings and the searched
 * periods.
 */
#include "intake/DuplicateSearches.h"


#include <QDate>
#include <algorithm>
#include <optional>

#include "core/OpenTableWithRetry.h"
#include "core/PeriodFolders.h"
#include "core/SsnHelpers.h"
#include "core/TableDates.h"
#include "core/TextHelpers.h"
#include "platform/FileOps.h"
#include "xbase/index_set.h"

namespace intake {
namespace {

constexpr int kRowNameWidth = 25;

QString text(const xbase::Table& table, const char* field) {
  return QString::fromLatin1(table.getTrimmed(field));
}

// The master open on its SSN tag at the first record of the ID; nothing when
// its table file is missing.
std::optional<core::TableComponent> openAtId(const QString& folder, const QString& name, const QString& id) {
  core::TableComponent master(folder, name);
  if (!platform::fileExists(master.fileText())) return std::nullopt;
  core::OpenTableOrTerminate(master);
  master->indexes().setOrder("SSN");
  // The seek's result is not checked here; callers use atId to learn whether the current record
  // carries the ID.
  master->indexes().seekFields({{"SSN", xbase::Value(id.toStdString())}});
  return master;
}

// A walk stops at the end of the table or at the first record of another ID.
bool atId(const xbase::Table& table, const QString& id) { return !table.eof() && text(table, "SSN") == id; }

// The period's test list, read once per period.
class TestList {
 public:
  TestList(const core::SessionState& state, int period)
      : m_list(core::SetupFolderOf(state, period), state.UseWirmSetup ? QStringLiteral("TEST") : QStringLiteral("TESTS")) {
    // A missing file leaves m_list unopened, so find answers false for every code.
    if (!platform::fileExists(m_list.fileText())) return;
    core::OpenTableOrTerminate(m_list);
    m_list->indexes().setOrder("CODE");
  }

  // The table on the code's record, or false.
  bool find(const QString& code) {
    if (!m_list.isOpen() || code.isEmpty()) return false;
    // The CODE comparison keeps only an exact match, not the nearest key the seek lands on.
    return m_list->indexes().seek(code.toStdString()) && text(m_list.table(), "CODE") == code;
  }
  QString test() const { return text(m_list.table(), "TEST"); }
  QString form() const { return text(m_list.table(), "FORM"); }

 private:
  core::TableComponent m_list;
};

QString testName(TestList& list, const QString& code) {
  // An unknown code shows a single blank in the test column.
  if (!list.find(code)) return QStringLiteral(" ");
  if (code.startsWith(QLatin1Char('S'))) return list.test();
  return list.test() + QLatin1Char(' ') + list.form();
}

// The number is the code after its first character; for example, "S25" with 123 gives "12.3",
// while "S30" with 123 gives " 123".
QString scoreValue(const QString& code, double score) {
  const int number = code.mid(1).toInt();
  const bool tenths = code.size() == 3 && code.startsWith(QLatin1Char('S')) && number >= 21 && number <= 28;
  return tenths ? QString::asprintf("%4.1f", score / 10.0) : QString::asprintf("%4.0f", score);
}

}  // namespace

QString PeriodDescription(const core::TestingPeriodDates& period) {
  return QStringLiteral("  ") + period.label + QStringLiteral(" (") + period.firstDate + QStringLiteral(" - ") +
         period.lastDate + QLatin1Char(')');
}

QString DashedExamineeId(const core::SessionState& state) { return core::RightTrim(core::FormatSsn(state.ExamineeSSN)); }

RecordIdentity StoredIdentity(const core::SessionState& state, const FoundRecord& record) {
  // The ID is filled even when no record is found, so a lost record still shows the login's dashed
  // ID with blank names.
  RecordIdentity identity{{}, {}, {}, DashedExamineeId(state)};
  core::TableComponent table(record.folder, record.table);
  if (!platform::fileExists(table.fileText())) return identity;
  core::OpenTableOrTerminate(table);
  if (record.fromOpenSession) {
    // The open-session table is taken at its first record with no ID match; an empty table leaves
    // the names blank at the eof test below.
    table->first();
  } else {
    table->indexes().setOrder("SSN");
    table->indexes().seekFields({{"SSN", xbase::Value(identity.id.toStdString())}});
    if (!atId(table.table(), identity.id)) return identity;
  }
  if (table->eof()) return identity;
  identity.lastName = text(table.table(), "LNAME");
  identity.firstName = text(table.table(), "FNAME");
  identity.middleInitial = text(table.table(), "MNAME");
  return identity;
}

QString LoginName(const core::SessionState& state) {
  return state.LastName + QStringLiteral(", ") + state.FirstName + QLatin1Char(' ') + state.MiddleInitial;
}

QString SameNameRow::text() const {
  return name + QLatin1Char('\t') + id + QLatin1Char('\t') + birthDate + QLatin1Char('\t') + period;
}

QList<SameNameRow> SameNameRows(const core::SessionState& state, const QList<core::TestingPeriodDates>& periods) {
  QList<SameNameRow> rows;
  // The names are trimmed and uppercased once; each record's names are uppercased for the
  // comparison in the loop.
  const QString lastName = state.LastName.trimmed().toUpper();
  const QString firstName = state.FirstName.trimmed().toUpper();
  for (const core::TestingPeriodDates& period : periods) {
    core::TableComponent master(core::MasterFolderOf(state, period.number), QStringLiteral("STUDMAST"));
    if (!platform::fileExists(master.fileText())) continue;
    core::OpenTableOrTerminate(master);
    xbase::Table& table = master.table();
    table.indexes().setOrder("LNAME");
    // The tag's key is UPPER(LNAME+FNAME): the last name padded to its width, then the first name.
    const int lastNameWidth = table.field(*table.fieldIndex("LNAME")).length;
    table.indexes().seek((core::PadRight(lastName, lastNameWidth) + firstName).toLatin1().toStdString());
    // The seek can land past every match, so both names are checked again on each record and the
    // walk ends at the first difference.
    for (; !table.eof() && text(table, "LNAME").toUpper() == lastName && text(table, "FNAME").toUpper() == firstName;
         table.next()) {
      const QString name = text(table, "LNAME") + QStringLiteral(", ") + text(table, "FNAME") + QLatin1Char(' ') +
                           text(table, "MNAME");
      // Rows carry the period number so a chosen row can later be rewritten in its own period
      // folder.
      rows.append({core::PadRight(name, kRowNameWidth), text(table, "SSN"), core::TableDateText(table, "BIRTHDATE"),
                   PeriodDescription(period), period.number});
    }
  }
  return rows;
}

QStringList TestScoreRows(const core::SessionState& state, const QList<core::TestingPeriodDates>& periods) {
  QStringList rows;
  const QString id = DashedExamineeId(state);
  for (const core::TestingPeriodDates& period : periods) {
    const QString folder = core::MasterFolderOf(state, period.number);
    TestList tests(state, period.number);
    // The lambda captures tests by reference, so one TestList serves both masters of the period.
    const auto row = [&](const xbase::Table& table, const QString& value) {
      const QString code = text(table, "CODE");
      return core::TableDateText(table, "DATE") + QLatin1Char('\t') + testName(tests, code) + QLatin1Char('\t') + code +
             QLatin1Char('\t') + value;
    };
    if (auto assessments = openAtId(folder, QStringLiteral("ASSEMAST"), id)) {
      for (xbase::Table& table = assessments->table(); atId(table, id); table.next()) {
        // ASSEMAST rows show the CORRECT count as a whole number.
        rows.append(row(table, QString::asprintf("%4.0f", table.getDouble("CORRECT"))));
      }
    }
    if (auto scores = openAtId(folder, QStringLiteral("SCORMAST"), id)) {
      for (xbase::Table& table = scores->table(); atId(table, id); table.next()) {
        rows.append(row(table, scoreValue(text(table, "CODE"), table.getDouble("SCORE"))));
      }
    }
  }
  // The rows sort as plain strings across all periods, so the order follows the characters of the
  // leading date text.
  std::sort(rows.begin(), rows.end());
  return rows;
}

QStringList EvaluationLines(const core::SessionState& state, const QList<core::TestingPeriodDates>& periods,
                            bool retest, const QString& testCode) {
  QStringList lines = {QStringLiteral("Testing Options: ") + state.TestingOptionsFile,
                       QStringLiteral("Branching Profile: ") + state.BranchingProfileFile, QString(),
                       QStringLiteral("Testing Periods Searched: "),
                       QStringLiteral("------------------------------------- ")};
  for (const core::TestingPeriodDates& period : periods) lines.append(PeriodDescription(period));
  // Outside the retest screen, the lines end with the searched periods.
  if (!retest) return lines;

  std::optional<TestList> newest;
  // Test names come only from the first period's list; with no periods, every name reads "Not
  // specified".
  if (!periods.isEmpty()) newest.emplace(state, periods.first().number);
  const auto codeLine = [&](qsizetype index) {
    const QString code = state.RetestCodes[index];
    const QString name = newest && newest->find(code) ? newest->test() : QStringLiteral("Not specified");
    return QStringLiteral("  Test: ") + name + QStringLiteral(" - ") + code + QStringLiteral(", Allowed: ") +
           state.RetestNumbers.value(index);
  };
  const QString none = QStringLiteral("Duplicate record search: None");
  if (!testCode.isEmpty()) {
    const qsizetype index = state.RetestCodes.indexOf(testCode);
    // A chosen code that is not among RetestCodes reports no search.
    if (index < 0) {
      lines.append(none);
    } else {
      lines << QString() << QStringLiteral("Selected test searched for: ")
            << QStringLiteral("----------------------------- ") << codeLine(index);
    }
  } else if (state.RetestCodes.isEmpty()) {
    lines.append(none);
  } else {
    lines << QString() << QStringLiteral("Duplicate tests searched for: ")
          << QStringLiteral("----------------------------- ");
    for (qsizetype i = 0; i < state.RetestCodes.size(); ++i) lines.append(codeLine(i));
  }
  return lines;
}

}  // namespace intake
