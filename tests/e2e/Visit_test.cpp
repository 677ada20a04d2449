// Whole visits through the robot on a fresh demo college.

#include <QFile>

#include "VisitFixture.h"
#include "VisitScripts.h"
#include "core/ZoltCptSettings.h"
#include "platform/FileOps.h"

namespace e2e {
namespace {

const Examinee kAnn{QStringLiteral("SMITH"), QStringLiteral("ANN"), QStringLiteral("B"), QStringLiteral("123456789"),
                    QStringLiteral("01021990")};
const QString kAnnId = QStringLiteral("123-45-6789");

// At a message page the administrator stops the visit and keeps it open.
QString administratorTerminatesAtPage(const QString& combination) {
  return QStringLiteral("wait TMessageForm\n") + administratorCombination(combination) +
         QStringLiteral("expect-message \"Terminate session?\" Yes\nwait TMainForm\n");
}

class VisitTest : public VisitFixture {
 protected:
  int masterRecords() const { return countRecords(periodFolder() + QStringLiteral("/STUDMAST.DBF"), "SSN", kAnnId); }
  int lookupRecords() const { return countRecords(dataDir() + QStringLiteral("/STUDLOOK.DBF"), "SSN", kAnnId); }
  int backupRecords() const { return countRecords(dataDir() + QStringLiteral("/DATA000/STUDMAST.ADT"), "SSN", kAnnId); }
  int dayLogRecords() const {
    return countRecords(onC(QStringLiteral("ZOLTCPT/DATA/ZOLTREGD.DBF")), "LNAME", kAnn.lastName);
  }
  QString openFolder() const { return openSessionFolder(kAnn.id); }
  int openSessionActive() const {
    return core::ZoltCptSettings(openFolder() + QStringLiteral("/ZOLTCPT.ini")).get(core::ZoltCptSettings::StatusActive);
  }
};

TEST_F(VisitTest, ANewExamineeIsRegisteredOnceAndLeavesNoOpenSession) {
  const StationRun run = play(kAdministratorStart, QStringLiteral("timeout 30\n") + newExamineeVisit(kAnn, combination()));
  expectFinished(run);
  EXPECT_EQ(masterRecords(), 1);
  EXPECT_EQ(lookupRecords(), 1);
  EXPECT_EQ(backupRecords(), 1);
  EXPECT_GE(dayLogRecords(), 1);
  EXPECT_FALSE(QDir(openFolder()).exists());
  EXPECT_TRUE(run.state.NewRegistration);
  EXPECT_EQ(run.state.SessionGo, 0);  // the administrator released the finish page
  EXPECT_FALSE(run.ended);
  // The profile's reading test was begun and quit: one attempt everywhere.
  for (const char* log : {"ZOLTCPT/ZOLTTSTL.DBF", "ZOLTCPT/DATA/ZOLTTSTD.DBF", "QEX/ZOLTDATA/DATA002/ZOLTTSTM.DBF",
                          "QEX/ZOLTDATA/DATA002/ASSEMAST.DBF"})
    EXPECT_EQ(countRecords(onC(QString::fromLatin1(log)), "CODE", QStringLiteral("RCA")), 1) << log;
}

TEST_F(VisitTest, AReturningExamineeIsPrefilledFromTheMastersAndGainsNoSecondMasterRecord) {
  // The second visit skips the intake pages of a new registration, and the
  // address and questionnaire the masters hold already.
  const QString secondVisit = startTesting() + nameAndIdScreens(kAnn) + confirmIdentity() + nextPage() /* welcome */ +
                              privacyIdAndEmail() + readingTestAndClosing() +
                              administratorReleasesFinishPage(combination());
  const StationRun run =
      play(kAdministratorStart, QStringLiteral("timeout 30\n") + newExamineeVisit(kAnn, combination()) + secondVisit);
  expectFinished(run);
  EXPECT_FALSE(run.state.NewRegistration);
  EXPECT_EQ(masterRecords(), 1);
  EXPECT_EQ(lookupRecords(), 1);
  EXPECT_FALSE(QDir(openFolder()).exists());
}

TEST_F(VisitTest, AVisitBrokenOffKeepsItsOpenSessionInactiveAndIsResumedAtTheNextVisit) {
  const QString brokenOff = startTesting() + nameAndIdScreens(kAnn) + confirmIdentity() + nextPage() /* welcome */ +
                            administratorTerminatesAtPage(combination());
  StationRun run = play(kAdministratorStart, QStringLiteral("timeout 30\n") + brokenOff);
  expectFinished(run);
  ASSERT_TRUE(QDir(openFolder()).exists());
  EXPECT_EQ(openSessionActive(), 0);
  EXPECT_TRUE(QFile::exists(openFolder() + QStringLiteral("/ZOLTREGL.DBF")));

  // The next visit takes the open session over: no new registration, and
  // the session folder goes once the visit is complete.
  const QString resumed = startTesting() + nameAndIdScreens(kAnn) + confirmIdentity() + nextPage() /* welcome */ +
                          registrationAndQuestionnaire() + readingTestAndClosing() +
                          administratorReleasesFinishPage(combination());
  run = play(kAdministratorStart, QStringLiteral("timeout 30\n") + resumed);
  expectFinished(run);
  EXPECT_FALSE(run.state.NewRegistration);
  EXPECT_FALSE(QDir(openFolder()).exists());
  EXPECT_EQ(masterRecords(), 1);
}

TEST_F(VisitTest, NotCorrectAtTheVerificationBringsTheLoginScreensBackFilled) {
  const QString script =
      QStringLiteral("timeout 30\n") + startTesting() + nameAndIdScreens(kAnn) +
      QStringLiteral(
          "wait TNameOkForm\n"
          "key Space\n"
          "wait TNameForm\n"
          "expect-text edLastName \"SMITH\"\n"
          "expect-text edFirstName \"ANN\"\n"
          "expect-text edMiddleName \"B\"\n"
          "clear edFirstName\n"
          "type edFirstName \"ANNE\"\n"
          "key Return\n"  // to the middle initial
          "key Return\n"
          "wait TSSNForm\n"
          "expect-text edSSN \"123-45-6789\"\n"
          "expect-text edBD \"01/02/1990\"\n"
          "key Return\n"  // to the birth date
          "key Return\n"
          "wait TNameOkForm\n"
          "expect-text lblFirstNameValue \"ANNE\"\n"
          "key Return\n") +
      nextPage() /* welcome */ + administratorTerminatesAtPage(combination());
  const StationRun run = play(kAdministratorStart, script);
  expectFinished(run);
  EXPECT_EQ(run.state.FirstName, QStringLiteral("ANNE"));
  EXPECT_EQ(run.state.LastName, QStringLiteral("SMITH"));
  EXPECT_FALSE(run.state.ReenterLogin);
}

TEST_F(VisitTest, ASevenParameterStartRunsOneExamineeAndEndsTheProgram) {
  // The identity comes from the command line: the verification screen only.
  const QString script = QStringLiteral("timeout 30\n") + confirmIdentity() + nextPage() /* before the intake */ +
                         registrationAndQuestionnaire() + nextPage() /* after the intake */ + readingTestAndClosing() +
                         nextPage() /* the finish page: the examinee may leave */;
  const StationRun run =
      play({kAnn.id, kAnn.lastName, kAnn.firstName, kAnn.middleInitial, QStringLiteral("01/02/1990"),
            QStringLiteral("READING.CPR"), QStringLiteral("STANDARD.COP")},
           script);
  expectFinished(run);
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(masterRecords(), 1);
  EXPECT_FALSE(QDir(openFolder()).exists());
}

}  // namespace
}  // namespace e2e
