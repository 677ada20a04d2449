/*
 * Imports one downloaded record into the station folder. ImportAccuplacerRecord prepares the
 * folder, checks SessionGo, and then reads the question table's code lists. It then rewrites
 * SCORTEMP with one row per scored subtest it recognises, and finally appends one ZOLTREGL
 * registration row. Both writes read the examinee values held in the session, which
 * TakeOverDownloadedExaminee copies from the record. ReadQuestionTableLists supplies the two lists
 * that writeQuestionnaireAnswers uses to map the record's answer fields onto registration fields.
 */
#include "autopost/AccuplacerImport.h"

#include "autopost/ReturnedScoreCodes.h"
#include "core/OpenTableWithRetry.h"
#include "core/SsnHelpers.h"
#include "core/TableDates.h"
#include "platform/DrivePath.h"
#include "platform/FileOps.h"
#include "posting/AddDataForm.h"

namespace autopost {
namespace {

// A question table with no more fields than this has no CPTCODE.
constexpr int kFieldsWithoutCptCode = 19;
constexpr int kTopicLetters = 21;  // Q21: one flag per letter "A" to "U"
// Shorter answer values are answer codes, even with an "@" in them.
constexpr int kEmailMinimum = 7;

// QString::toLatin1 replaces any character outside Latin-1 with '?', so such names reach the
// tables altered.
std::string latin(const QString& text) { return text.toLatin1().toStdString(); }
QString text(const xbase::Table& table, const char* field) { return QString::fromStdString(table.getTrimmed(field)); }

// Q21 is kept as 21 flags, "1" where the record names the letter.
QString topicFlags(const QString& letters) {
  // Case-insensitive: "aC" gives "101" followed by eighteen zeros. Letters past U are ignored, and
  // an empty value gives 21 zeros.
  QString flags;
  for (int i = 0; i < kTopicLetters; ++i) flags.append(letters.contains(QChar(u'A' + i), Qt::CaseInsensitive) ? u'1' : u'0');
  return flags;
}

// Question IDs come from the college's table: a name the registration table
// lacks, or a field that holds no text, is left alone.
void setTextField(xbase::Table& table, const QString& name, const QString& value) {
  // An absent name yields no index, and any type other than 'C' is skipped, so the call never
  // fails on a mismatched question ID.
  const std::optional<int> index = table.fieldIndex(latin(name));
  if (!index || table.field(*index).type != 'C') return;
  table.setString(latin(name), latin(value));
}

void writeReturnedScores(const core::SessionState& state, const DownloadedRecord& record) {
  const QString target = state.StationDir + QStringLiteral("SCORTEMP.DBF");
  {
    // The braces end the SCORES component's lifetime before SCORTEMP is opened. The old SCORTEMP
    // is deleted first, so the copied structure starts a table with SCORES' fields and no rows.
    core::TableComponent scores = core::OpenTableReadOnly(state.StationDir, QStringLiteral("SCORES"));
    platform::deleteFile(target);
    scores->copyStructureTo(platform::hostPath(target).toStdString());
  }
  core::TableComponent returned(state.StationDir, QStringLiteral("SCORTEMP"));
  core::OpenTableOrTerminate(returned);
  // Score rows carry the SSN as FormatSsn shapes it, while the registration row gets ExamineeSSN
  // as stored.
  const std::string ssn = latin(core::FormatSsn(state.ExamineeSSN));
  for (const ReturnedSubtest& subtest : record.subtests) {
    const std::optional<QString> code = ReturnedScoreCode(subtest.name);
    // A subtest with no station code or no score adds no row, so SCORTEMP can be left empty.
    if (!code || !subtest.score) continue;
    returned->append();
    returned->setString("CODE", latin(*code));
    returned->setDate("DATE", core::ToXbaseDate(state.TestDate));
    returned->setString("SSN", ssn);
    returned->setInteger("SCORE", StoredReturnedScore(*code, *subtest.score));
    // The standard error and rank are written only when the record carries them; otherwise those
    // fields keep the appended row's defaults.
    if (subtest.standardError) returned->setInteger("CPT_SEM", StoredInTenths(*subtest.standardError));
    if (subtest.percentileRank) returned->setInteger("CPT_RANK", StoredInTenths(*subtest.percentileRank));
    returned->setInteger("TRANSF_SCR", 0);
    returned->setInteger("PERCENTILE", 0);
    returned->setLogical("DUPLICATE", false);
    returned->setLogical("IDENTIFY", true);
    returned->post();
  }
}

void writeQuestionnaireAnswers(xbase::Table& registration, const DownloadedRecord& record,
                               const QuestionTableLists& lists) {
  // Collected so that a response-code match cannot overwrite a question already set from its
  // position.
  QStringList positionedIds;
  for (const PositionedQuestion& question : lists.positioned) {
    positionedIds.append(question.questionId);
    const QString value = record.positionedAnswer(question.position);
    // Only Q21 is turned into flags; every other positioned answer is stored as given.
    setTextField(registration, question.questionId, question.questionId == u"Q21" ? topicFlags(value) : value);
  }
  for (const QString& value : record.answerFields()) {
    if (value.isEmpty()) continue;
    // A value of seven or more characters is either the e-mail address (when it has an '@') or
    // dropped. Shorter ones are matched as codes, so "A@B" is looked up as a code.
    if (value.size() >= kEmailMinimum) {
      if (value.contains(u'@')) setTextField(registration, QStringLiteral("EMAIL"), value);
      continue;
    }
    for (const ResponseCode& response : lists.responseCodes) {
      if (response.code.compare(value, Qt::CaseInsensitive) != 0) continue;
      // The first matching code ends the search even when its question was positioned, so a later
      // duplicate code is never tried.
      if (!positionedIds.contains(response.questionId))
        setTextField(registration, response.questionId, response.value);
      break;
    }
  }
}

void appendRegistration(const core::SessionState& state, const DownloadedRecord& record,
                        const QuestionTableLists& lists) {
  core::TableComponent component(state.StationDir, QStringLiteral("ZOLTREGL"));
  core::OpenTableOrTerminate(component);
  xbase::Table& registration = component.table();
  registration.append();
  // The major is taken only when it is four characters once trimmed, though it is written
  // untrimmed.
  if (state.MajorCode.trimmed().size() == 4) {
    registration.setString("MAJOR", latin(state.MajorCode));
    setTextField(registration, QStringLiteral("Q22"), state.MajorCode);
  }
  const std::pair<const char*, QString> answers[] = {
      {"Q1", record.q1}, {"Q2", record.q2}, {"Q3", record.q3}, {"Q6", record.q6}};
  for (const auto& [field, value] : answers)
    if (value.trimmed().size() == 1) setTextField(registration, QString::fromLatin1(field), value);
  registration.setDate("REGDATE", core::ToXbaseDate(state.TestDate));
  registration.setString("SSN", latin(state.ExamineeSSN));
  registration.setString("SSNCPT", latin(state.ExamineeSSN));
  registration.setString("FNAME", latin(state.FirstName));
  registration.setString("MNAME", latin(state.MiddleInitial));
  registration.setString("LNAME", latin(state.LastName));
  // Only the MM/dd/yyyy form is read; any other leaves BIRTHDATE unset.
  const QDate birth = QDate::fromString(state.BirthDate, QStringLiteral("MM/dd/yyyy"));
  if (birth.isValid()) registration.setDate("BIRTHDATE", core::ToXbaseDate(birth));
  const posting::AddressEntry address = ImportedAddress(record);
  registration.setString("STREET", latin(address.street));
  registration.setString("CITY", latin(address.city));
  registration.setString("STATE", latin(address.state));
  registration.setString("ZIP", latin(address.zip));
  registration.setString("PHONE", latin(address.phone));
  // Runs before post() so the answers go into the same appended record.
  writeQuestionnaireAnswers(registration, record, lists);
  registration.post();
}

}  // namespace

QuestionTableLists ReadQuestionTableLists(const QString& testDir) {
  QuestionTableLists lists;
  core::TableComponent questions(testDir, QStringLiteral("ZOLTQues"), xbase::TableKind::Adt);
  // A missing table is not an error: the lists stay empty.
  if (!platform::fileExists(questions.fileText())) return lists;
  // Set before opening, since the options take effect at open.
  questions.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(questions);
  // Both conditions must hold; a table with over 19 fields but no CPTCODE field also gives empty
  // lists.
  if (questions->fieldCount() <= kFieldsWithoutCptCode || !questions->fieldIndex("CPTCODE")) return lists;
  for (bool more = questions->first(); more; more = questions->next()) {
    const QString id = text(questions.table(), "Q_ID");
    const QString code = text(questions.table(), "CPTCODE");
    const QString response = text(questions.table(), "R_NO");
    const int responseNumber = response.toInt();
    // A non-numeric R_NO reads as 0 and falls to the positioned branch. Q_R_STRING "omit" in any
    // case stores "0" instead of the response number.
    if (responseNumber > 0 && !code.isEmpty()) {
      const bool omit = text(questions.table(), "Q_R_STRING").toUpper() == u"OMIT";
      lists.responseCodes.push_back({id, omit ? QStringLiteral("0") : response, code});
    } else if (responseNumber == 0 && questions->getInteger("QLINE_NO") == 0) {
      bool isNumber = false;
      const int position = code.toInt(&isNumber);
      if (isNumber && position > 0) lists.positioned.push_back({id, position});
    }
  }
  return lists;
}

void TakeOverDownloadedExaminee(core::SessionState& state, const DownloadedRecord& record, const QDate& today) {
  // The record's single identifier fills both the SSN and the ID.
  state.ExamineeSSN = record.examineeId;
  state.ExamineeID = record.examineeId;
  state.LastName = record.lastName;
  state.FirstName = record.firstName;
  state.MiddleInitial = record.middleInitial;
  state.MajorCode = record.majorCode;
  state.BirthDate = record.birthDate;
  state.TestDate = record.testDate.value_or(today);
}

posting::AddressEntry ImportedAddress(const DownloadedRecord& record) {
  // Street and city are uppercased; the state code and phone come from the record's own helpers,
  // as in the import.
  return {record.street.toUpper(), record.city.toUpper(), record.stateCode(), record.zip, record.registrationPhone()};
}

void ImportAccuplacerRecord(posting::TAddDataForm& module, core::SessionState& state, const DownloadedRecord& record) {
  module.PrepareStationFolder();
  // Checked after the folder is prepared; when SessionGo is not 1, nothing is written to SCORTEMP
  // or ZOLTREGL.
  if (state.SessionGo != 1) throw core::ProgramTerminated();
  const QuestionTableLists lists = ReadQuestionTableLists(state.TestDir);
  // Scores are written before the registration row is appended.
  writeReturnedScores(state, record);
  appendRegistration(state, record, lists);
}

}  // namespace autopost
