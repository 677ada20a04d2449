// The registration side of the posting module: the testing-period check, the
// duplicate and retest checks, the registration record (new, returning or an
// open session taken over) and its checkpoint and day log.

#include <QFileInfo>

#include "core/Interaction.h"
#include "core/MessageBoxes.h"
#include "core/OpenTableWithRetry.h"
#include "core/PeriodFolders.h"
#include "core/SsnHelpers.h"
#include "core/TableDates.h"
#include "core/TestingPeriods.h"
#include "core/TextHelpers.h"
#include "core/ZoltCptSettings.h"
#include "platform/Clock.h"
#include "platform/FileOps.h"
#include "posting/AddDataForm.h"
#include "posting/RegistrationSearches.h"
#include "posting/RegistrationTables.h"
#include "posting/ReturningExamineePrefill.h"
#include "xbase/index_set.h"

namespace posting {
namespace {

// Shown when the administrator declines a retry in CheckTestingPeriod; SessionGo is then set to 0,
// which later steps read as a stopped visit.
const QString kCancelled = QStringLiteral("Cancelled.  ZOLT Data for this session is not stored.");
// The registration table's name, used both in StationDir and in the examinee's open-session
// folder; checks for the file add ".DBF" themselves.
const QString kRegistration = QStringLiteral("ZOLTREGL");
// Copied into the examinee folder as its checkpoint by RecordOpenSession, and only when it exists.
const QString kCptSettingsCopy = QStringLiteral("C:\\WINDOWS\\ZOLTCPT.INI");

const char* const kWirmBatchFiles[] = {"Batchitm.asc", "BatchMen.asc", "BatchSeq.asc", "Flags.asc",
                                       "LevelCrt.asc", "PageDef.asc",  "PlaceCrt.asc", "Placemnt.asc",
                                       "Tests.asc",    "RedoBat.asc"};
const char* const kWirmRedoBatchFiles[] = {"redobat.asc", "redobatc.asc", "redobats.asc"};
const char* const kWirmSetupTables[] = {"HSCODE.DBF",  "MAJORCOD.DBF", "TRANCODE.DBF", "STATECOD.DBF",
                                        "LEVELS.DBF",  "TEST.DBF",     "TESTCONF.DBF", "SUBSCONF.DBF",
                                        "MESSAGES.DBF", "REDOBAT.DBF", "SETUPSCH.DBF"};

// Whether a WIRM college's setup folder of the period is complete: the batch
// files, one of the redo batch files, and the setup tables. A folder that does
// not exist passes.
bool wirmSetupComplete(const QString& setupFolder) {
  if (!platform::folderExists(setupFolder)) return true;
  // File names are joined to setupFolder with no separator, so the folder text must already end in
  // one.
  for (const char* file : kWirmBatchFiles)
    if (!platform::fileExists(setupFolder + QString::fromLatin1(file))) return false;
  // Any one of the three redo files is enough; the || stops probing once one is found.
  bool redo = false;
  for (const char* file : kWirmRedoBatchFiles) redo = redo || platform::fileExists(setupFolder + QString::fromLatin1(file));
  if (!redo) return false;
  for (const char* file : kWirmSetupTables)
    if (!platform::fileExists(setupFolder + QString::fromLatin1(file))) return false;
  return true;
}

QString text(const xbase::Table& table, const char* field) { return QString::fromLatin1(table.getTrimmed(field)); }

// BirthDate is kept as "mm/dd/yyyy".
xbase::Date birthDate(const QString& text) {
  // Text not in "MM/dd/yyyy" form gives an invalid QDate, which is passed on to ToXbaseDate as is.
  return core::ToXbaseDate(QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy")));
}

// The file name part of a drive text.
QString fileNamePart(const QString& driveText) {
  // Backslashes become slashes so QFileInfo splits a Windows path on any platform, e.g.
  // "X:\\dir\\name.ext" gives "name.ext".
  return QFileInfo(QString(driveText).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
}

// QString::toLatin1 turns characters outside Latin-1 into '?', so such names reach the tables
// altered.
std::string latin(const QString& value) { return value.toLatin1().toStdString(); }

// The stored record an examinee's login is compared with.
struct StoredIdentity {
  // What the same-ID-other-name interrupt shows; the two name fields are kept apart because only
  // they are compared.
  core::FoundRecord record;
  QString lastName;
  QString firstName;
};

StoredIdentity storedIdentity(const xbase::Table& table, const char* dateField, const QString& folder,
                              const QString& tableName, bool fromOpenSession) {
  StoredIdentity stored;
  stored.lastName = text(table, "LNAME");
  stored.firstName = text(table, "FNAME");
  // The shown name reads "LNAME, FNAME MNAME", passed through core::SubText with 1 and 50; the
  // middle name takes no part in the comparison.
  stored.record.name = core::SubText(stored.lastName + QStringLiteral(", ") + stored.firstName + QLatin1Char(' ') +
                                         text(table, "MNAME"),
                                     1, 50);
  // The date field differs by source: REGDATE for an open session, TESTDATE for the period master.
  stored.record.date = core::TableDateText(table, dateField);
  stored.record.folder = folder;
  stored.record.table = tableName;
  stored.record.fromOpenSession = fromOpenSession;
  return stored;
}

}  // namespace

// Loops until the date lies in a testing period whose setup passes, or the administrator cancels.
// Each pass looks the period up again, so setup fixed while the question is open counts on the
// next try. Period number 0 means no period holds the date; the WIRM folder check runs only with
// UseWirmSetup.
bool TAddDataForm::CheckTestingPeriod(const QDate& date) {
  for (;;) {
    const core::TestingPeriodDates period =
        core::TestingPeriodByDate(m_state.SetDir, m_state.RemoteTestingPeriod, m_state.RemoteMode, date);
    QString question;
    if (period.number == 0) {
      question = QStringLiteral("The test date ") + date.toString(QStringLiteral("MM/dd/yyyy")) +
                 QStringLiteral(" is not within a testing period date range.") + QStringLiteral("\r\n") +
                 QStringLiteral("OK to retry?");
    } else if (m_state.UseWirmSetup &&
               !wirmSetupComplete(core::SetupFolderOf(m_state, period.number))) {
      question = QStringLiteral("The setup for the testing period for this date is not complete.\r\nOK to retry?");
    } else {
      return true;
    }
    // The session is held for the administrator before the question, as the examinee cannot answer
    // it.
    core::Interaction::current().holdForAdministrator(m_session);
    if (core::MessageBoxes::confirm(question, core::MessageButtons::OkCancel) != core::MessageAnswer::Ok) {
      core::MessageBoxes::information(kCancelled);
      m_state.SessionGo = 0;
      return false;
    }
  }
}

// Reports a probable active session when the examinee folder's checkpoint has StatusActive above
// 0, the value RecordOpenSession writes as 1. No folder, no checkpoint file or a value of 0 or
// less returns without a word.
void TAddDataForm::CheckActiveOpenSession() {
  const QString folder = examineeFolder();
  if (folder.isEmpty() || !platform::fileExists(folder + QString::fromLatin1(core::ZoltCptSettings::kFileName)))
    return;
  if (core::ZoltCptSettings::in(folder).get(core::ZoltCptSettings::StatusActive) <= 0) return;
  core::DuplicateInterrupt request{core::DuplicateKind::ActiveSession, {}, {}, {}, 0};
  request.firstLine = QStringLiteral("Probable Active Record with same ID");
  core::Interaction::current().interrupt(request, m_session);
}

// One master folder per period that RecentTestingPeriods returns for the clock's current date, in
// that order.
QStringList TAddDataForm::recentMasterFolders(int periods) const {
  QStringList folders;
  for (const core::TestingPeriodDates& period :
       core::RecentTestingPeriods(m_state.SetDir, periods, platform::Clock::current().now().date()))
    folders.append(masterFolderOf(period.number));
  return folders;
}

// Runs only while the examinee has no folder yet (empty path or missing folder); an ID with an
// open-session folder is not checked for name duplicates. The SSN is formatted as the masters
// store it.
void TAddDataForm::CheckDuplicateName(int periods) {
  const QString folder = examineeFolder();
  if (!folder.isEmpty() && platform::folderExists(folder)) return;
  if (!SameNameOtherIdFound(recentMasterFolders(periods), m_state.LastName, m_state.FirstName,
                            core::FormatSsn(m_state.ExamineeSSN)))
    return;
  core::DuplicateInterrupt request{core::DuplicateKind::SameNameOtherId, {}, {}, {}, periods};
  core::Interaction::current().interrupt(request, m_session);
}

// Nothing is counted when no retest codes are set, or when no test code is given and the examinee
// folder already exists; the interrupt carries the test code and period count for its screen.
void TAddDataForm::CheckRetests(int periods, const QString& testCode) {
  if (m_state.RetestCodes.isEmpty()) return;
  const QString folder = examineeFolder();
  if (testCode.trimmed().isEmpty() && !folder.isEmpty() && platform::folderExists(folder)) return;
  const QList<RetestCount> counts =
      CountRetests(recentMasterFolders(periods), core::FormatSsn(m_state.ExamineeSSN), m_state, testCode);
  if (!RetestLimitReached(counts)) return;
  core::DuplicateInterrupt request{core::DuplicateKind::RetestLimit, {}, {}, testCode, periods};
  core::Interaction::current().interrupt(request, m_session);
}

// Stored names come in trimmed by text(); the session's names are trimmed here and both sides
// upper-cased, so "smith " matches "SMITH". A match returns quietly, a mismatch raises
// SameIdOtherName with the stored record.
void TAddDataForm::checkSameIdentity(const xbase::Table& stored, const char* dateField, const QString& folder,
                                     const QString& tableName, bool fromOpenSession) {
  const StoredIdentity identity = storedIdentity(stored, dateField, folder, tableName, fromOpenSession);
  if (identity.lastName.toUpper() == m_state.LastName.trimmed().toUpper() &&
      identity.firstName.toUpper() == m_state.FirstName.trimmed().toUpper())
    return;
  core::DuplicateInterrupt request{core::DuplicateKind::SameIdOtherName, {}, identity.record, {}, 0};
  core::Interaction::current().interrupt(request, m_session);
}

// Without CompleteReporting every examinee is New. An open-session registration file wins over the
// period master; its identity is checked only when the table holds a record, yet OpenSession is
// returned either way. Otherwise STUDMAST of the period master is sought by formatted SSN: found
// means Returning, not found New.
TAddDataForm::RegistrationSource TAddDataForm::findRegistrationSource() {
  if (!m_state.CompleteReporting) return RegistrationSource::New;
  const QString folder = examineeFolder();
  if (!folder.isEmpty() && platform::fileExists(folder + kRegistration + QStringLiteral(".DBF"))) {
    core::TableComponent openSession = core::OpenTableReadOnly(folder, kRegistration);
    if (openSession->first()) checkSameIdentity(openSession.table(), "REGDATE", folder, kRegistration, true);
    return RegistrationSource::OpenSession;
  }
  core::TableComponent student = core::OpenTableReadOnly(m_periodMasterFolder, QStringLiteral("STUDMAST"));
  // The SSN order must be set before seekFields so the seek runs on that index.
  student->indexes().setOrder("SSN");
  if (!student->indexes().seekFields({{"SSN", latin(core::FormatSsn(m_state.ExamineeSSN))}}))
    return RegistrationSource::New;
  checkSameIdentity(student.table(), "TESTDATE", m_periodMasterFolder, QStringLiteral("STUDMAST"), false);
  return RegistrationSource::Returning;
}

// Shared by every path, and written last over any prefilled or taken-over values, so the record
// always carries the current session's identity; only the name part of the CPT file is stored.
void TAddDataForm::writeIdentity(xbase::Table& registration) const {
  registration.setString("SSN", latin(m_state.ExamineeSSN));
  registration.setString("SSNCPT", latin(m_state.ExamineeID));
  registration.setString("TEMPFILE1", latin(fileNamePart(m_state.CptFileName)));
  registration.setString("TEMPFILE2", "");
  registration.setString("TEMPFILE3", "");
  registration.setDate("REGDATE", core::ToXbaseDate(m_state.TestDate));
  registration.setInteger("TP", m_state.TestingPeriod);
  registration.setString("FNAME", latin(m_state.FirstName));
  registration.setString("MNAME", latin(m_state.MiddleInitial));
  registration.setString("LNAME", latin(m_state.LastName));
  registration.setDate("BIRTHDATE", birthDate(m_state.BirthDate));
}

// Only with NuvikAtbActive; the ids go through trimmed().toInt(), so a non-numeric id is stored as
// 0.
void TAddDataForm::writeAtbValues(xbase::Table& registration) const {
  if (!m_state.NuvikAtbActive) return;
  registration.setInteger("SPECIAL4", m_state.AtbCollegeId.trimmed().toInt());
  registration.setInteger("SPECIAL8", m_state.AtbTesterId.trimmed().toInt());
  registration.setString("SPECIAL6", latin(m_state.AtbChoices));
  registration.setString("SPECIAL3", latin(m_state.AtbTestCode));
}

void TAddDataForm::takeOverOpenSession(const QString& registrationCode) {
  const QString folder = examineeFolder();
  const QString& station = m_state.StationDir;
  // The four session tables are copied from the examinee folder into StationDir before the
  // registration is reopened there.
  CopyTableFiles(folder, station, kRegistration);
  CopyTableFiles(folder, station, QStringLiteral("ZOLTTSTL"));
  CopyTableFiles(folder, station, QStringLiteral("TEMPTEST"));
  CopyTableFiles(folder, station, QStringLiteral("TEMPESSA"), true);

  core::TableComponent registration(station, kRegistration);
  core::OpenTableOrTerminate(registration);
  // An empty copied table gets a fresh record so the writes below have one to land on.
  if (!registration->first()) registration->append();
  m_state.AddressDone = registration->getLogical("ADDRCOMPLT");
  m_state.QuestionnaireDone = registration->getLogical("QUESCOMPLT");
  m_state.EmailDone = !text(registration.table(), "EMAIL").isEmpty();
  // ID and disclosure screens count as done only when an asked intake screen was finished:
  // AskAddress true with AddressDone true skips both; if neither address nor questionnaire is
  // asked, both are shown again whatever the flags hold.
  const bool intakeUnderWay = (m_state.AskAddress && m_state.AddressDone) ||
                              (m_state.AskQuestionnaire && m_state.QuestionnaireDone);
  m_state.IdScreenDone = intakeUnderWay;
  m_state.DisclosureDone = intakeUnderWay;
  m_state.NewRegistration = false;
  writeIdentity(registration.table());
  registration->setString("SPECIAL1", latin(registrationCode));
  writeAtbValues(registration.table());
  registration->post();
}

void TAddDataForm::registerExaminee(bool returning, const PrefillSettings& settings) {
  core::TableComponent registration(m_state.StationDir, kRegistration);
  core::OpenTableOrTerminate(registration);
  // The automatic download wrote the examinee's record before the session.
  const bool imported = m_state.AutoPostMode && registration->first();
  if (imported)
    registration->edit();
  else
    registration->append();

  m_state.DisclosureDone = false;
  m_state.IdScreenDone = false;
  // An e-mail address the record brought counts as given: the e-mail screen
  // would otherwise show it empty and save the empty field over it.
  m_state.EmailDone = imported && !text(registration.table(), "EMAIL").isEmpty();
  if (returning) {
    // The returning examinee's earlier answers are filled in from the period master, and its
    // result says which intake screens are already done.
    const PrefillResult prefill = PrefillReturningExaminee(registration.table(), m_periodMasterFolder,
                                                           core::FormatSsn(m_state.ExamineeSSN), settings,
                                                           readOmitList());
    m_state.AddressDone = prefill.addressDone;
    m_state.QuestionnaireDone = prefill.questionnaireDone;
    m_state.NewRegistration = false;
  } else {
    registration->setLogical("ADDRCOMPLT", false);
    registration->setLogical("QUESCOMPLT", false);
    registration->setInteger("QUESLASTNO", 0);
    registration->setLogical("CONSENT", true);
    registration->setString("SPECIAL1", latin(settings.registrationCode));
    writeAtbValues(registration.table());
    // Set for a new registration and cleared by LogRegistration once the session goes on.
    registration->setLogical("SPECIAL5", true);
    m_state.AddressDone = false;
    m_state.QuestionnaireDone = false;
    m_state.NewRegistration = true;
  }
  writeIdentity(registration.table());
  registration->post();
}

bool TAddDataForm::StartRegistration() {
  const core::ZoltCptSettings stationSettings = core::ZoltCptSettings::in(m_state.StationDir);
  PrefillSettings settings;
  settings.registrationCode = stationSettings.get(core::ZoltCptSettings::CurrentRegistrationCode);
  settings.questionnaireForm = stationSettings.get(core::ZoltCptSettings::CurrentQuestionnaireVersion);

  if (!m_state.AutoPostMode) {
    // PrepareStationFolder may change SessionGo; any value but 1 ends the program by exception
    // rather than a false return.
    PrepareStationFolder();
    if (m_state.SessionGo != 1) throw core::ProgramTerminated();
  }

  if (!m_state.CptFileName.isEmpty() && platform::fileExists(m_state.CptFileName)) {
    const QString name = fileNamePart(m_state.CptFileName);
    // The CPT file is copied into the station's DATA subfolder under its own name.
    platform::copyFile(m_state.CptFileName, m_state.StationDir + QStringLiteral("DATA\\") + name);
  }
  // A StdidOut.dat left in the station folder is removed before the new registration.
  platform::deleteFile(m_state.StationDir + QStringLiteral("StdidOut.dat"));

  RegistrationSource source = findRegistrationSource();
  // The duplicate-ID screen may have stopped the visit or changed the ID, and
  // with it the open-session folder.
  if (m_state.SessionGo != 1) return false;
  const QString folder = examineeFolder();
  // Checked again after the interrupts: if the ID was changed to one with no open-session folder,
  // an OpenSession source falls back to New (not Returning, even if the new ID has a master
  // record); a folder that appeared makes the visit take it over.
  const bool openSession =
      !folder.isEmpty() && platform::fileExists(folder + kRegistration + QStringLiteral(".DBF"));
  if (openSession)
    source = RegistrationSource::OpenSession;
  else if (source == RegistrationSource::OpenSession)
    source = RegistrationSource::New;

  if (source == RegistrationSource::OpenSession)
    takeOverOpenSession(settings.registrationCode);
  else
    registerExaminee(source == RegistrationSource::Returning, settings);
  // The write steps can also end the visit, so the result is SessionGo rather than true.
  return m_state.SessionGo == 1;
}

void TAddDataForm::RecordOpenSession() {
  const QString folder = examineeFolder();
  if (folder.isEmpty()) return;
  if (!platform::folderExists(folder)) platform::makeFolders(folder);
  // Profile and options are read from the station before the copy, so the copied file's values are
  // replaced with the station's ones below.
  const core::ZoltCptSettings station = core::ZoltCptSettings::in(m_state.StationDir);
  const QString profile = station.get(core::ZoltCptSettings::StartBranchingProfile);
  const QString options = station.get(core::ZoltCptSettings::StartTestingOptions);
  if (platform::fileExists(kCptSettingsCopy))
    platform::copyFile(kCptSettingsCopy, folder + QString::fromLatin1(core::ZoltCptSettings::kFileName));
  const core::ZoltCptSettings checkpoint = core::ZoltCptSettings::in(folder);
  checkpoint.set(core::ZoltCptSettings::StartBranchingProfile, profile);
  checkpoint.set(core::ZoltCptSettings::StartTestingOptions, options);
  // StatusActive 1 is what CheckActiveOpenSession reads to report a session in progress with this
  // ID.
  checkpoint.set(core::ZoltCptSettings::StatusActive, 1);
}

void TAddDataForm::LogRegistration() {
  const QString& station = m_state.StationDir;
  if (!platform::fileExists(station + kRegistration + QStringLiteral(".DBF"))) return;
  // SPECIAL5 is cleared only when the session goes on; a stopped visit keeps the mark set at
  // registration.
  if (m_state.SessionGo == 1) {
    core::TableComponent registration(station, kRegistration);
    core::OpenTableOrTerminate(registration);
    if (registration->first()) {
      registration->setLogical("SPECIAL5", false);
      registration->post();
    }
  }
  const QString folder = examineeFolder();
  // The registration is copied back to an existing examinee folder whatever SessionGo holds, so a
  // stopped session can still be taken over.
  if (!folder.isEmpty() && platform::folderExists(folder)) CopyTableFiles(station, folder, kRegistration);
  if (m_state.SessionGo != 1) return;
  core::TableComponent registration = core::OpenTableReadOnly(station, kRegistration);
  core::TableComponent dayLog(station, QStringLiteral("DATA\\ZOLTREGD"));
  core::OpenTableOrTerminate(dayLog);
  // Only a session that goes on reaches the day log DATA\\ZOLTREGD of the station.
  dayLog->appendFrom(registration.table());
}

}  // namespace posting
