#pragma once
// One examinee's results record as the online-test service delivers it: a text
// of fields ended by TAB, CR or "|" (LF is skipped, text after the last
// separator is not a field). The field count selects the layout: with 96
// fields or more the subtest blocks and the answer fields sit two fields
// later, and with more than 96 there are 50 answer fields instead of 25.
//
// The parser only reads: it takes the identity, address, answer codes and
// returned scores out into a DownloadedRecord and leaves the question-table
// lookups and the posting to the import. Input from outside is bounded: a
// record that does not have the shape of one of the layouts is refused with
// a reason, never read in part.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace autopost {

struct ReturnedSubtest {
  QString name;  // upper case, as the score-code table is keyed
  std::optional<double> score;            // absent when the field is no number ("N/A")
  std::optional<double> standardError;
  std::optional<double> percentileRank;
};

struct DownloadedRecord {
  QStringList fields;  // every field, numbered from 0
  int layoutShift = 0;       // 2 when the record has 96 fields or more
  int answerFieldCount = 25; // 50 when it has more than 96

  QString examineeId;     // first 9 characters, upper case
  QString lastName;       // upper case, at most 30
  QString firstName;      // upper case, at most 20
  QString middleInitial;  // upper case, at most 1
  QString majorCode;      // at most 4
  QString birthDate;      // "MM/DD/YYYY" as rebuilt from "YYYY-MM-DD"; may be no date
  std::optional<QDate> testDate;  // absent when the text is no valid date: the import uses today

  // The address as it came, for the intake's address step.
  QString street;
  QString city;
  QString state;
  QString zip;
  QString telephone;

  // Answer codes turned into the station's questionnaire codes; blank leaves
  // the question alone.
  QString q1;
  QString q2;
  QString q3;
  QString q6;

  std::vector<ReturnedSubtest> subtests;  // the 11 blocks, in record order

  // Field 68 + shift + position: the answer to a positioned question; blank
  // when the record has no such field.
  QString positionedAnswer(int position) const;
  // The answer-code fields 69 + shift ... 68 + shift + answerFieldCount.
  QStringList answerFields() const;
  // The registration's two-letter state code.
  QString stateCode() const;
  // The registration's telephone text, "(nnn)nnn-nnnn" or "(   )nnn-nnnn".
  QString registrationPhone() const;

  QString field(int index) const { return index >= 0 && index < fields.size() ? fields.at(index) : QString(); }
};

enum class RecordError {
  NoFields,      // empty, or no separator at all
  NotText,       // control characters other than TAB, CR and LF: not a text record
  TooLarge,      // more bytes than any record of the layouts can hold
  FieldTooLong,  // one field longer than any field of the layouts
  FieldCount,    // fewer fields than the smallest layout, or far more than the largest
};

struct RecordParse {
  std::optional<DownloadedRecord> record;
  RecordError error = RecordError::NoFields;  // meaningful only without a record
  QString message;                             // for the administrator's log
};

// Bounds on what the parser accepts.
inline constexpr int kMinRecordFields = 95;
inline constexpr int kMaxRecordFields = 160;
inline constexpr int kMaxFieldLength = 255;
inline constexpr qint64 kMaxRecordBytes = 64 * 1024;

// schFlag16: the college setup's answer-coding flag (2 selects the second
// coding and the Q6 field).
RecordParse parseDownloadedRecord(const QByteArray& bytes, int schFlag16);

// The fields as the separators cut them, without any bound (for the parser
// and its tests).
QStringList splitRecordFields(const QString& text);

}  // namespace autopost
