#pragma once
// Taking a downloaded record over into the station: the examinee's identity
// into the session values, the returned scores into SCORTEMP (sent to SCORES
// by the unattended session once the registration is made) and the
// registration record ZOLTREGL with the address, the questionnaire answers
// and the e-mail address the record carries.

#include <QDate>
#include <QString>
#include <vector>

#include "autopost/DownloadedRecord.h"
#include "core/SessionState.h"
#include "posting/RegistrationEntries.h"

namespace posting {
class TAddDataForm;
}  // namespace posting

namespace autopost {

// What the question table ZOLTQues says of the record's answer fields.
struct ResponseCode {
  QString questionId;  // Q_ID
  QString value;       // the response number, "0" for the omit response
  QString code;        // CPTCODE, trimmed
};
struct PositionedQuestion {
  QString questionId;
  int position = 0;  // the record's answer field 68 + shift + position
};
struct QuestionTableLists {
  std::vector<ResponseCode> responseCodes;
  std::vector<PositionedQuestion> positioned;
};

// Reads ZOLTQues in testDir; empty lists when there is no table or it has no
// more than 19 fields (a table without CPTCODE).
QuestionTableLists ReadQuestionTableLists(const QString& testDir);

// Sets ExamineeSSN, ExamineeID, the names, MajorCode, BirthDate and TestDate
// (today when the record's test date is no date).
void TakeOverDownloadedExaminee(core::SessionState& state, const DownloadedRecord& record, const QDate& today);

// The address as the unseen address step records it: the same state code and
// telephone text as the import writes, so that the step does not overwrite a
// "New York" stored as NY with its first two letters.
posting::AddressEntry ImportedAddress(const DownloadedRecord& record);

// Writes SCORTEMP afresh with the returned scores the station keeps and
// appends the examinee's registration record to ZOLTREGL in StationDir.
// REQUIRES: the session tables exist (the mode made them) and are emptied.
// Throws core::ProgramTerminated when the station folder cannot be prepared.
void ImportAccuplacerRecord(posting::TAddDataForm& module, core::SessionState& state, const DownloadedRecord& record);

}  // namespace autopost
