#pragma once
// The note a visit keeps in the examinee's open-session folder while the data
// of a test that is over are being sent: which test, and for each test log the
// number of records it held just before this test was appended to it. A visit
// resumed after the station died in the middle of the sending sends the rest
// and, by looking only past those numbers, never logs the test a second time
// (an earlier attempt with the same answers stays an attempt of its own).
//
// The note lives beside the checkpoint copies, in a file of its own
// ("TESTSEND.ini"): the registration replaces the folder's ZOLTCPT.ini with
// the college's copy, and the note must survive that. Each write replaces the
// file in one step, so a crash leaves the old note or the new one. Without
// an open-session folder there is nothing to resume, and the note is not kept.

#include <QString>
#include <cstdint>
#include <optional>

#include "core/SessionState.h"

namespace xbase {
class Table;
}

namespace posting {

// The logs a test is appended to after it is over.
enum class TestLog { TestList, DayLog, PeriodLog };

// Whether two test records (test list, logs, TEMPTEST) are the same attempt:
// same ID, code, date, completion, answers and resume point.
bool SameTestAttempt(const xbase::Table& a, const xbase::Table& b);

// Whether the log holds the current record of `test` at a record number above `from`.
bool LogHoldsAttemptAfter(xbase::Table& log, const xbase::Table& test, std::uint32_t from);

class TestSendingJournal {
 public:
  // The examinee's open-session folder from ExamineeSSN.
  explicit TestSendingJournal(const core::SessionState& state);

  // The sending of the test in StationDir's TEMPTEST begins: a note about
  // another test (or none) is replaced by a fresh one; a note about this test
  // (a sending taken up again) is kept with its numbers.
  void begin() const;
  // Whether the note is about this code and date.
  bool isAbout(const QString& code, const QString& date) const;
  // The number of records the log held before the test was appended to it;
  // nothing when the append was not begun.
  std::optional<std::uint32_t> countBefore(TestLog log) const;
  // The folder of the period log the sending began on, "" when not yet.
  QString periodLogFolder() const;
  // Notes the log's count (and, for the period log, its folder) unless a
  // count is noted already.
  void noteCount(TestLog log, std::uint32_t count, const QString& folder = QString()) const;
  // The sending is complete: the note goes.
  void end() const;

 private:
  QString path() const;

  QString m_folder;  // "" when the examinee has no open-session folder
  QString m_stationDir;
};

}  // namespace posting
