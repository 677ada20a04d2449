#pragma once
// TAddDataForm: the posting module of a visit. The session driver creates one
// for each call and frees it afterwards; it is never shown. It keeps the
// examinee's registration and test records in StationDir, their checkpoint
// copies in the examinee's open-session folder, the day logs and the session
// response tables, and merges the session records into the period masters
// without ever creating a second master record for the same examinee, test and
// date.
//
// Failures: tables are opened through OpenTableWithRetry; where the station
// cannot go on (the administrator gave up on a table, refused the testing
// period, a station folder that cannot be made) the operation throws
// core::ProgramTerminated after its message. Other table and file errors
// surface as the engine's exceptions for the caller's error box.

#include <QDate>
#include <QString>
#include <QStringList>

#include "core/SessionContext.h"
#include "core/SessionState.h"
#include "posting/CopyRules.h"

namespace xbase {
class Table;
}

namespace posting {

struct PrefillSettings;

class TAddDataForm {
 public:
  // Reads ZOLT_TA.ini in WorkDir [Test Options] "Post Updates from Duplicate
  // Questionnaire" and "... Address", and sets the period master folder from
  // TestingPeriod. REQUIRES: both outlive the module.
  TAddDataForm(core::SessionState& state, core::SessionContext& session);

  // The examinee's open-session folder: OpenDir + the 8 hexadecimal digits of
  // ExamineeSSN and a backslash; empty when the ID does not convert.
  QString examineeFolder() const;
  // DataDir + "DATA" + the period in three digits + "\".
  QString masterFolderOf(int period) const;
  const QString& periodMasterFolder() const { return m_periodMasterFolder; }

  // --- Registration, at the examinee start and before each test ---
  bool CheckTestingPeriod(const QDate& date);
  void CheckActiveOpenSession();
  void CheckDuplicateName(int periods);
  bool StartRegistration();
  void CheckRetests(int periods, const QString& testCode);
  void RecordOpenSession();
  void LogRegistration();
  void PrepareTestRecord(const QString& testCode);
  bool IsTestUnfinished(const QString& testCode);
  void PrepareWritingSampleRecord(const QString& testCode);

  // --- Station folder and the examinee's options ---
  void PrepareStationFolder();
  void SelectExamineeOptions();

  // --- Sending the examinee and test data ---
  void EnsureSessionTables();
  void EmptySessionTables();
  // asAsked false (the closing step's reassembly): the address and the
  // questionnaire whenever present, whatever the options asked, and CourseCode
  // left as it is.
  void AssembleStudentData(bool asAsked = true);
  void LogTest();
  void PostAssessment();
  void PostReturnedScores();
  void PostWritingSample();
  void MergeIntoMasters(int firstStep, int lastStep, int period);

 private:
  // ZOLTQues in TestDir: every question with an omit response.
  OmitList readOmitList() const;

  // Registration helpers (AddDataFormRegistration.cpp).
  enum class RegistrationSource { New, Returning, OpenSession };
  QStringList recentMasterFolders(int periods) const;
  RegistrationSource findRegistrationSource();
  void checkSameIdentity(const xbase::Table& stored, const char* dateField, const QString& folder,
                         const QString& tableName, bool fromOpenSession);
  void takeOverOpenSession(const QString& registrationCode);
  void registerExaminee(bool returning, const PrefillSettings& settings);
  void writeIdentity(xbase::Table& registration) const;
  void writeAtbValues(xbase::Table& registration) const;
  // Test records (RegistrationTestRecords.cpp): the checkpoint copy of the
  // examinee folder when it holds the code and passes the check.
  bool checkpointHolds(const QString& table, const QString& testCode, bool unfinishedOnly) const;

  core::SessionState& m_state;
  core::SessionContext& m_session;
  bool m_updateQuestionnaire = false;
  bool m_updateAddress = false;
  QString m_periodMasterFolder;
};

}  // namespace posting
