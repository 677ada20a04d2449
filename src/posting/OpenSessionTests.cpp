/*
 * Finds which tests of a resumed visit are over and which one is unsent. The examinee's
 * open-session folder must exist, but the test list ZOLTTSTL and the test record TEMPTEST are read
 * from StationDir. TestSendingJournal then decides whether the record's test was cut off while
 * being sent.
 */
#include "posting/OpenSessionTests.h"

#include "core/ConversionError.h"
#include "core/OpenTableWithRetry.h"
#include "core/SsnHelpers.h"
#include "platform/FileOps.h"
#include "posting/TestSendingJournal.h"

namespace posting {
namespace {

QString text(const xbase::Table& table, const char* field) { return QString::fromStdString(table.getTrimmed(field)); }

QString examineeFolder(const core::SessionState& state) {
  // A blank OpenDir or SSN, or an SSN that OpenSessionFolderName rejects with ConversionError,
  // gives "", which the caller reads as no folder.
  if (state.OpenDir.isEmpty() || state.ExamineeSSN.trimmed().isEmpty()) return {};
  try {
    return state.OpenDir + core::OpenSessionFolderName(state.ExamineeSSN) + QLatin1Char('\\');
  } catch (const core::ConversionError&) {
    return {};
  }
}

bool tableIn(const QString& folder, const QString& name) {
  return platform::fileExists(folder + name + QStringLiteral(".DBF"));
}

}  // namespace

OpenSessionTests ReadOpenSessionTests(const core::SessionState& state) {
  OpenSessionTests tests;
  const QString folder = examineeFolder(state);
  if (folder.isEmpty() || !platform::folderExists(folder)) return tests;
  const QString ssn = state.ExamineeSSN.trimmed();

  // The registration took both over from the folder; a new examinee's are
  // empty, whatever an old folder may still hold.
  const QString& station = state.StationDir;
  // Stays empty when ZOLTTSTL is absent, which makes `listed` false below.
  std::optional<core::TableComponent> list;
  if (tableIn(station, QStringLiteral("ZOLTTSTL"))) {
    list = core::OpenTableReadOnly(station, QStringLiteral("ZOLTTSTL"));
    // Deleted list records are skipped, and a code listed twice for the examinee is appended
    // twice.
    for (bool more = (*list)->first(); more; more = (*list)->next())
      if (!(*list)->isDeleted() && text(list->table(), "SSN") == ssn) tests.over.append(text(list->table(), "CODE"));
  }
  if (!tableIn(station, QStringLiteral("TEMPTEST"))) return tests;
  core::TableComponent record = core::OpenTableReadOnly(station, QStringLiteral("TEMPTEST"));
  // Only the first TEMPTEST record is looked at; if it belongs to another SSN, there is no unsent
  // test.
  if (!record->first() || text(record.table(), "SSN") != ssn) return tests;

  const QString code = text(record.table(), "CODE");
  const bool sendingBegun = TestSendingJournal(state).isAbout(code, text(record.table(), "DATE"));
  const bool listed = list && LogHoldsAttemptAfter(list->table(), record.table(), 0);
  // A begun sending is enough on its own. A record saved finished counts only when
  // LogHoldsAttemptAfter answers false for the list, which is always the case without ZOLTTSTL.
  if (sendingBegun || (record->getLogical("TESTCOMPLT") && !listed)) {
    tests.unsent = code;
    // The check keeps the unsent code from being added a second time when the list already gave
    // it.
    if (!tests.over.contains(code)) tests.over.append(code);
  }
  return tests;
}

}  // namespace posting
