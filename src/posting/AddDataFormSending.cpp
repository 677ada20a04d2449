// The sending side of the posting module: the session response tables filled
// from the registration and test records, the test logs, and the merge of the
// session tables into the period masters.

#include <algorithm>

#include "core/OpenTableWithRetry.h"
#include "core/SsnHelpers.h"
#include "core/TableDates.h"
#include "platform/FileOps.h"
#include "posting/AddDataForm.h"
#include "posting/MainAuxPostings.h"
#include "posting/MasterMerge.h"
#include "posting/RegistrationTables.h"
#include "posting/SessionTables.h"
#include "posting/TestSendingJournal.h"

namespace posting {
namespace {

QString text(const xbase::Table& table, const QString& field) {
  return QString::fromStdString(table.getTrimmed(field.toStdString()));
}

// The value as it stands, field types and all; a blank source leaves the
// target blank rather than writing a zero or a false.
void copyValue(const xbase::Table& from, const QString& fromField, xbase::Table& to, const QString& toField) {
  const std::string source = fromField.toStdString();
  if (from.isBlank(source)) return;
  to.setValue(toField.toStdString(), from.getValue(source));
}

void copyValues(const xbase::Table& from, const QStringList& fields, xbase::Table& to) {
  for (const QString& field : fields) copyValue(from, field, to, field);
}

// Unlike copyValue, every question is written even when blank, with the value omitRuleValue gives
// for its trimmed text.
void copyOmitted(const xbase::Table& from, const QStringList& questions, xbase::Table& to, const OmitList& omits) {
  for (const QString& question : questions)
    to.setString(question.toStdString(), omitRuleValue(question, text(from, question), omits).toStdString());
}

// One answer per option: character n of the registration's joined answer
// goes to the field prefix + the n-th letter.
void splitOptions(const xbase::Table& from, const QString& joined, int options, xbase::Table& to) {
  const QString values = QString::fromStdString(from.getString(joined.toStdString()));
  for (int n = 0; n < options; ++n) {
    const QString field = joined + QLatin1Char(static_cast<char>('A' + n));
    to.setString(field.toStdString(), values.mid(n, 1).toStdString());
  }
}

// Both ends included: ("Q", 7, 12) gives Q7 to Q12; first above last gives an empty list.
QStringList numbered(const QString& prefix, int first, int last) {
  QStringList names;
  for (int n = first; n <= last; ++n) names.append(prefix + QString::number(n));
  return names;
}

// Every record posted here gets these two marks, as in AssessmentRecord.cpp.
void markPosted(xbase::Table& table) {
  table.setLogical("DUPLICATE", false);
  table.setLogical("IDENTIFY", true);
}

// The unfilled telephone field holds its mask; an empty one is no telephone
// either (a record without any address must not count as having one).
bool hasAddress(const xbase::Table& registration) {
  // Any one non-blank street, city, state or zip is enough, without looking at the phone.
  for (const char* field : {"STREET", "CITY", "STATE", "ZIP"})
    if (!registration.getTrimmed(field).empty()) return true;
  const std::string phone = registration.getTrimmed("PHONE");
  return !phone.empty() && phone != "(   )   -";
}

// Only Q7 to Q28 and AQ1 to AQ15 are looked at; answers in later AQ fields alone make no QUESTION
// record.
bool hasQuestionnaire(const xbase::Table& registration) {
  for (const QString& field : numbered(QStringLiteral("Q"), 7, 28) + numbered(QStringLiteral("AQ"), 1, 15))
    if (!text(registration, field).isEmpty()) return true;
  return false;
}

// Appends every record of folder + from to folder + to.
void appendTable(const QString& fromFolder, const QString& from, const QString& toFolder, const QString& to) {
  core::TableComponent source = core::OpenTableReadOnly(fromFolder, from);
  core::TableComponent target(toFolder, to);
  core::OpenTableOrTerminate(target);
  target->appendFrom(source.table());
}

// Appends the test record of StationDir to a test log, unless a sending of the
// same test that broke off appended it already (past the count it noted).
void appendAttemptOnce(const core::SessionState& state, const TestSendingJournal& journal, TestLog log,
                       const QString& folder, const QString& name) {
  core::TableComponent test = core::OpenTableReadOnly(state.StationDir, QStringLiteral("TEMPTEST"));
  core::TableComponent target(folder, name);
  core::OpenTableOrTerminate(target);
  if (test->first()) {
    const std::optional<std::uint32_t> before = journal.countBefore(log);
    if (before && LogHoldsAttemptAfter(target.table(), test.table(), *before)) return;
    journal.noteCount(log, target->recordCount(), log == TestLog::PeriodLog ? folder : QString());
  }
  target->appendFrom(test.table());
}

}  // namespace

void TAddDataForm::EnsureSessionTables() {
  for (const QString& name : SessionTableNames()) {
    const QString file = name + QStringLiteral(".DBF");
    // Existing tables are kept with their records; only missing ones are created from the DataDir
    // templates.
    if (!platform::fileExists(m_state.StationDir + file)) CreateFromTemplate(m_state.DataDir, name, m_state.StationDir, file);
  }
}

void TAddDataForm::EmptySessionTables() {
  for (const QString& name : SessionTableNames()) EmptyTable(m_state.StationDir, name);
}

void TAddDataForm::AssembleStudentData(bool asAsked) {
  core::TableComponent registration = core::OpenTableReadOnly(m_state.StationDir, QStringLiteral("ZOLTREGL"));
  // Without a registration record nothing is written, not even STUDENT.
  if (!registration->first()) return;
  const xbase::Table& reg = registration.table();

  if (asAsked && m_state.ShowCourseSelection)
    m_state.CourseCode = QString::fromStdString(reg.getString("AQ37")).left(7).trimmed();
  const OmitList omits = readOmitList();
  const std::string ssn = core::FormatSsn(m_state.ExamineeSSN).toStdString();
  const xbase::Date testDate = core::ToXbaseDate(m_state.TestDate);

  core::TableComponent student(m_state.StationDir, QStringLiteral("STUDENT"));
  core::OpenTableOrTerminate(student);
  student->append();
  student->setString("SSN", ssn);
  copyValues(reg, {QStringLiteral("LNAME"), QStringLiteral("FNAME"), QStringLiteral("MNAME"), QStringLiteral("BIRTHDATE")},
             student.table());
  copyOmitted(reg, numbered(QStringLiteral("Q"), 1, 6), student.table(), omits);
  copyValue(reg, QStringLiteral("AQ38"), student.table(), QStringLiteral("IDNUMBER"));
  student->setDate("TESTDATE", testDate);
  markPosted(student.table());
  student->setLogical("PG_2", false);
  copyValues(reg, {QStringLiteral("VERSION"), QStringLiteral("CONSENT")}, student.table());
  // Q22 also fills MAJOR, and is copied again into QUESTION.
  copyValue(reg, QStringLiteral("Q22"), student.table(), QStringLiteral("MAJOR"));
  copyValues(reg, QStringList{QStringLiteral("EMAIL"), QStringLiteral("CODE"), QStringLiteral("ADDQUES")} +
                      numbered(QStringLiteral("SPECIAL"), 1, 9),
             student.table());
  student->post();

  // Reassembly (asAsked false) writes every part holding data; after the screens only asked parts,
  // or all in AutoPostMode, are written.
  if ((!asAsked || m_state.AskAddress || m_state.AutoPostMode) && hasAddress(reg)) {
    core::TableComponent address(m_state.StationDir, QStringLiteral("ADDRESS"));
    core::OpenTableOrTerminate(address);
    address->append();
    address->setString("SSN", ssn);
    copyValues(reg, {QStringLiteral("STREET"), QStringLiteral("CITY"), QStringLiteral("STATE"), QStringLiteral("ZIP"),
                     QStringLiteral("PHONE")},
               address.table());
    address->setDate("FORMDATE", testDate);
    markPosted(address.table());
    address->post();
  }

  if ((!asAsked || m_state.AskQuestionnaire || m_state.AutoPostMode) && hasQuestionnaire(reg)) {
    core::TableComponent question(m_state.StationDir, QStringLiteral("QUESTION"));
    core::OpenTableOrTerminate(question);
    xbase::Table& q = question.table();
    q.append();
    q.setString("SSN", ssn);
    copyOmitted(reg, numbered(QStringLiteral("Q"), 7, 12), q, omits);
    copyValues(reg, {QStringLiteral("Q13")}, q);
    copyOmitted(reg, numbered(QStringLiteral("Q"), 14, 20), q, omits);
    // Q21 is split into Q21A to Q21U; AQ35 to AQ37 are split into ten fields each, A to J.
    splitOptions(reg, QStringLiteral("Q21"), 21, q);
    copyValues(reg, {QStringLiteral("Q22")}, q);
    copyOmitted(reg, {QStringLiteral("Q23")}, q, omits);
    copyValues(reg, {QStringLiteral("Q24")}, q);
    copyOmitted(reg, numbered(QStringLiteral("Q"), 25, 35) + numbered(QStringLiteral("AQ"), 1, 34), q, omits);
    for (const QString& joined : {QStringLiteral("AQ35"), QStringLiteral("AQ36"), QStringLiteral("AQ37")})
      splitOptions(reg, joined, 10, q);
    q.setDate("FORMDATE", testDate);
    markPosted(q);
    q.post();
  }
}

void TAddDataForm::LogTest() {
  const QString station = m_state.StationDir;
  const TestSendingJournal journal(m_state);
  // Order is station test list, station day log DATA\\ZOLTTSTD, then the period log; each append
  // skips an attempt logged before a break.
  if (m_state.SessionGo) {
    appendAttemptOnce(m_state, journal, TestLog::TestList, station, QStringLiteral("ZOLTTSTL"));
    appendAttemptOnce(m_state, journal, TestLog::DayLog, station + QStringLiteral("DATA\\"), QStringLiteral("ZOLTTSTD"));
  }
  if (m_state.SessionGo) {
    // ZOLTTSTT in RemoteMode, ZOLTTSTM otherwise.
    const QString periodLog = m_state.RemoteMode ? QStringLiteral("ZOLTTSTT") : QStringLiteral("ZOLTTSTM");
    // A sending taken up again logs into the period it began in.
    const QString begunIn = journal.periodLogFolder();
    appendAttemptOnce(m_state, journal, TestLog::PeriodLog, begunIn.isEmpty() ? m_periodMasterFolder : begunIn, periodLog);
  }
  const QString folder = examineeFolder();
  // TEMPTEST and ZOLTTSTL are copied to an existing examinee folder even when SessionGo is 0.
  if (folder.isEmpty() || !platform::folderExists(folder)) return;
  CopyTableFiles(station, folder, QStringLiteral("TEMPTEST"));
  CopyTableFiles(station, folder, QStringLiteral("ZOLTTSTL"));
}

void TAddDataForm::PostReturnedScores() {
  appendTable(m_state.StationDir, QStringLiteral("SCORTEMP"), m_state.StationDir, QStringLiteral("SCORES"));
}

void TAddDataForm::PostWritingSample() {
  appendTable(m_state.StationDir, QStringLiteral("TEMPESSA"), m_state.StationDir, QStringLiteral("ESSAY"));
  const QString folder = examineeFolder();
  if (!folder.isEmpty() && platform::folderExists(folder))
    CopyTableFiles(m_state.StationDir, folder, QStringLiteral("TEMPESSA"), true);
}

void TAddDataForm::MergeIntoMasters(int firstStep, int lastStep, int period) {
  MasterMergeOptions options;
  options.dataDir = m_state.DataDir;
  options.localStation = !m_state.RemoteMode;
  options.updateQuestionnaire = m_updateQuestionnaire;
  options.updateAddress = m_updateAddress;
  MasterMerge merge(options);
  // The step range is clamped to kFirstMergeStep through kLastMergeStep; a range outside it merges
  // nothing.
  for (int step = std::max(firstStep, kFirstMergeStep); step <= std::min(lastStep, kLastMergeStep); ++step) {
    core::TableComponent session = core::OpenTableReadOnly(m_state.StationDir, MergeStepOf(step).session);
    for (bool more = session->first(); more; more = session->next()) {
      // Reset for each record, since step 5 may redirect one record to its auxiliary period.
      int target = period;
      // Step 4 skips score records whose code is not posted under the display options and
      // questionnaire kind.
      if (step == 4 && !ScoreCodeIsPosted(text(session.table(), QStringLiteral("CODE")), m_state.DisplayCptOptions,
                                          m_state.DisplayCompassOptions, m_state.QuestionnaireKind))
        continue;
      if (step == 5) {
        const AuxPostings aux = AuxPostingsFor(m_state.MainAuxList, text(session.table(), QStringLiteral("CODE")));
        // A main code with an auxiliary period also posts a copy to that period and then posts to
        // `period`; an auxiliary-only code posts only to its auxiliary period.
        if (aux.auxiliaryPeriod && aux.main) merge.postAssessmentCopy(session.table(), *aux.auxiliaryPeriod);
        if (aux.auxiliaryPeriod && !aux.main) target = *aux.auxiliaryPeriod;
      }
      merge.post(step, session.table(), target);
    }
  }
}

}  // namespace posting
