/*
 * Builds the maintenance views of open sessions: one tab-separated row per session for the list,
 * and a line-by-line review of one session. Each part opens its own table through OpenFolderTable,
 * so a missing or damaged table becomes a line of text rather than an error. The review runs in
 * order: registration first, then, unless it stopped there, the completed tests and then the test
 * and essay in progress. ReviewLines carries state across these steps, so the Completed heading
 * appears once.
 */
#include "maintenance/OpenSessionFolders.h"

#include <QSet>
#include <cmath>

#include "core/FolderHelpers.h"
#include "core/SsnHelpers.h"
#include "core/TableDates.h"
#include "core/TextHelpers.h"
#include "core/ZoltCptSettings.h"
#include "maintenance/FolderTable.h"
#include "platform/FileOps.h"
#include "xbase/error.h"

namespace maintenance {
namespace {

const QString kDamagedRegistration = QStringLiteral("(registration record damaged)");
const QString kFirstCompleted = QStringLiteral("Completed: \t");
const QString kLaterCompleted = QStringLiteral("           \t\t");
const QString kCurrent = QStringLiteral("Current: \t\t");
const QString kContinued = QStringLiteral("         \t\t");
constexpr core::TextSetting kCurrentLabel{core::ZoltCptSettings::kCurrentBranchingProfile, {"Label ", ""}};  // + n

QString text(const xbase::Table& table, const char* field) { return QString::fromStdString(table.getTrimmed(field)); }

QString fullName(const xbase::Table& registration) {
  return text(registration, "LNAME") + QStringLiteral(", ") + text(registration, "FNAME") + QStringLiteral(" ") +
         text(registration, "MNAME");
}

// A day fraction as "hh:mm:ss".
QString clockText(double dayFraction) {
  // The fraction is rounded to whole seconds: 0.5 gives 43200 seconds, shown as 12:00:00. Hours
  // are not wrapped at 24.
  const auto seconds = static_cast<int>(std::lround(dayFraction * 86400.0));
  return QStringLiteral("%1:%2:%3")
      .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
      .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The file name part of a drive text.
QString fileNamePart(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1); }

struct ReviewSettings {
  QString profile;
  QString options;
  // Starts at 2, so a folder without settings shows the status Unknown.
  int active = 2;
  bool address = false;
  bool questions = false;
  QStringList codes;
  QStringList labels;

  // The code with its label when it is one of the profile's.
  QString named(const QString& code) const {
    // Codes are matched exactly; the stored codes are trimmed, and text() trims the code it reads.
    const qsizetype at = codes.indexOf(code);
    return at < 0 ? code : labels.value(at) + QStringLiteral(" (") + code + QStringLiteral(")");
  }
};

// Codes and labels are appended in step, so the same index names both.
ReviewSettings readReviewSettings(const QString& folder) {
  ReviewSettings r;
  const core::ZoltCptSettings settings = core::ZoltCptSettings::in(folder);
  r.profile = settings.get(core::ZoltCptSettings::StartBranchingProfile);
  r.options = settings.get(core::ZoltCptSettings::StartTestingOptions);
  r.active = settings.get(core::ZoltCptSettings::StatusActiveForReview);
  r.address = settings.get(core::ZoltCptSettings::CurrentAddress);
  r.questions = settings.get(core::ZoltCptSettings::CurrentQuestions);
  const int count = settings.get(core::ZoltCptSettings::CurrentNumberOfTests);
  for (int n = 1; n <= count; ++n) {
    r.codes.append(settings.get(core::ZoltCptSettings::CurrentCode, n).trimmed());
    r.labels.append(settings.get(kCurrentLabel, n).trimmed());
  }
  return r;
}

// Collects the review's lines; "Completed" heads only the first completed line.
class ReviewLines {
 public:
  void completed(const QString& what) {
    // Later completed lines use a blank prefix with the same tabs, so they line up under the
    // heading.
    m_lines.append((m_anyCompleted ? kLaterCompleted : kFirstCompleted) + what);
    m_anyCompleted = true;
  }
  void add(const QString& line) { m_lines.append(line); }
  bool anyCompleted() const { return m_anyCompleted; }
  QStringList take() { return std::move(m_lines); }

 private:
  QStringList m_lines;
  bool m_anyCompleted = false;
};

// The registration part; false when the review ends with it.
bool reviewRegistration(const QString& folder, const ReviewSettings& settings, ReviewLines& lines) {
  FolderTable registration = OpenFolderTable(folder, QStringLiteral("ZOLTREGL"));
  try {
    // A table with no first record counts as Missing and gives the same "no information" line as
    // an absent file.
    if (registration.state == FolderTableState::Open && !registration.table->table().first())
      registration.state = FolderTableState::Missing;
    if (registration.state == FolderTableState::Missing) {
      lines.add(QStringLiteral("no information available"));
      // Missing still answers true, so the test parts of the review run.
      return true;
    }
    if (registration.state == FolderTableState::Open) {
      const xbase::Table& r = registration.table->table();
      lines.add(QStringLiteral("Name: \t\t") + fullName(r));
      lines.add(QStringLiteral("ID: \t\t") + core::FormatSsn(QString::fromStdString(r.getString("SSN"))));
      lines.add(QStringLiteral("Date: \t\t") + core::TableDateText(r, "REGDATE"));
      lines.add(QStringLiteral("Status: \t\t") + OpenSessionStatusWord(settings.active));
      lines.add(QString());
      lines.add(QStringLiteral("Branching Profile: \t") + fileNamePart(settings.profile));
      lines.add(QStringLiteral("Testing Options: \t") + fileNamePart(settings.options));
      lines.add(QString());
      // Address and questionnaire are checked only when the profile includes them. The first
      // incomplete one is shown as Current and answers false, so no test lines follow.
      if (settings.address) {
        if (!r.getLogical("ADDRCOMPLT")) {
          lines.add(kCurrent + QStringLiteral("Address"));
          return false;
        }
        lines.completed(QStringLiteral("Address"));
      }
      if (settings.questions) {
        if (!r.getLogical("QUESCOMPLT")) {
          lines.add(QString());
          lines.add(kCurrent + QStringLiteral("Questionnaire"));
          lines.add(kContinued + QStringLiteral("Last question answered: ") +
                    QString::number(r.getInteger("QUESLASTNO")));
          return false;
        }
        lines.completed(QStringLiteral("Questionnaire"));
      }
      return true;
    }
  } catch (const xbase::Error&) {
  }
  // Reached for a Damaged open and for any table error while reading; the review still goes on.
  lines.add(QStringLiteral("The registration record (ZOLTREGL) is damaged and cannot be read."));
  return true;
}

void reviewCompletedTests(const QString& folder, const ReviewSettings& settings, ReviewLines& lines) {
  FolderTable tests = OpenFolderTable(folder, QStringLiteral("ZOLTTSTL"));
  // A missing tests table adds no line at all.
  if (tests.state == FolderTableState::Missing) return;
  try {
    if (tests.state == FolderTableState::Open) {
      xbase::Table& t = tests.table->table();
      bool any = t.first();
      // "None" is added only when the table is empty and nothing is yet listed under Completed.
      if (!any && !lines.anyCompleted()) lines.completed(QStringLiteral("None"));
      for (; any; any = t.next()) lines.completed(settings.named(text(t, "CODE")));
      return;
    }
  } catch (const xbase::Error&) {
  }
  lines.add(QStringLiteral("The list of completed tests (ZOLTTSTL) is damaged and cannot be read."));
}

void reviewCurrent(const QString& folder, const QString& name, bool withLastItem, const ReviewSettings& settings,
                   ReviewLines& lines) {
  FolderTable record = OpenFolderTable(folder, name);
  if (record.state == FolderTableState::Missing) return;
  try {
    if (record.state == FolderTableState::Open) {
      xbase::Table& t = record.table->table();
      // An empty record, or one marked complete, adds nothing, so only an unfinished test appears
      // as Current.
      if (!t.first() || t.getLogical("TESTCOMPLT")) return;
      lines.add(QString());
      lines.add(kCurrent + settings.named(text(t, "CODE")));
      if (withLastItem)
        lines.add(kContinued + QStringLiteral("Last item Attempted: ") + QString::number(t.getInteger("TESTLASTNO")));
      const double remaining = t.getDouble("TESTTIME");
      // A zero or negative remaining time is left out.
      if (remaining > 0) lines.add(kContinued + QStringLiteral("Time Remaining: ") + clockText(remaining));
      return;
    }
  } catch (const xbase::Error&) {
  }
  // Reached for a Damaged open or a read error.
  lines.add(QString());
  lines.add(QStringLiteral("The record of the test in progress (") + name + QStringLiteral(") is damaged and cannot be read."));
}

}  // namespace

QString OpenSessionStatusWord(int active) {
  if (active == 1) return QStringLiteral("Active");
  if (active == 0) return QStringLiteral("Inactive");
  return QStringLiteral("Unknown");
}

QString OpenSessionFolder(const core::SessionState& state, const QString& id) {
  // The folder text ends in a backslash, the form OpenFolderTable expects.
  return state.OpenDir + core::OpenSessionFolderName(id) + QStringLiteral("\\");
}

OpenSessionRow OpenSessionRowFor(const core::SessionState& state, const QString& id) {
  const QString folder = OpenSessionFolder(state, id);
  const QString status =
      OpenSessionStatusWord(core::ZoltCptSettings::in(folder).get(core::ZoltCptSettings::StatusActiveForReview));
  const QString tab = QStringLiteral("\t");
  FolderTable registration = OpenFolderTable(folder, QStringLiteral("ZOLTREGL"));
  try {
    // With a readable first record, the row shows the name, the formatted ID and the date, trimmed
    // as a whole, then the status.
    if (registration.state == FolderTableState::Open && registration.table->table().first()) {
      const xbase::Table& r = registration.table->table();
      const QString shown = fullName(r) + tab + core::FormatSsn(QString::fromStdString(r.getString("SSN"))) + tab +
                            core::TableDateText(r, "REGDATE");
      return {id, core::AllTrim(shown) + tab + status};
    }
  } catch (const xbase::Error&) {
    // A read error after opening is treated as Damaged, so the row shows the damaged marker.
    registration.state = FolderTableState::Damaged;
  }
  // Otherwise the ID column shows the formatted folder id, the name is empty for Missing or the
  // marker for Damaged, and the date column is empty.
  const QString name = registration.state == FolderTableState::Damaged ? kDamagedRegistration : QString();
  return {id, name + tab + core::FormatSsn(id) + tab + tab + status};
}

QList<OpenSessionRow> ListOpenSessionRows(const core::SessionState& state) {
  QList<OpenSessionRow> rows;
  QSet<QString> seen;
  for (const QString& id : core::ListOpenSessions(state.WorkDir)) {
    // An id listed twice gets one row, kept at its first place.
    if (seen.contains(id)) continue;
    seen.insert(id);
    rows.append(OpenSessionRowFor(state, id));
  }
  return rows;
}

QStringList ReviewOpenSession(const core::SessionState& state, const QString& id) {
  const QString folder = OpenSessionFolder(state, id);
  ReviewLines lines;
  ReviewSettings settings;
  // Without the folder the defaults stand: status Unknown, no address or questionnaire step, and
  // no test labels.
  if (platform::folderExists(folder)) settings = readReviewSettings(folder);
  // False means the registration named a current step, so the test parts are skipped.
  if (reviewRegistration(folder, settings, lines)) {
    reviewCompletedTests(folder, settings, lines);
    // The test in progress also shows its last item; the essay shows only its code and remaining
    // time.
    reviewCurrent(folder, QStringLiteral("TEMPTEST"), true, settings, lines);
    reviewCurrent(folder, QStringLiteral("TEMPESSA"), false, settings, lines);
  }
  return lines.take();
}

}  // namespace maintenance
