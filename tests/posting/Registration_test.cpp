// The registration record of a visit: a new examinee, a returning one
// prefilled from the period masters, an open session taken over; the
// open-session record, the day log of registrations.

#include <gtest/gtest.h>

#include "RegistrationFixture.h"
#include "core/OpenTableWithRetry.h"
#include "core/TestingPeriods.h"
#include "core/TextHelpers.h"
#include "core/ZoltCptSettings.h"
#include "platform/FileOps.h"
#include "posting/AddDataForm.h"

namespace posting::testing {
namespace {

// Fixture for starting, recording and logging a visit's registration, with the station's current
// registration code R6 and questionnaire version 1.
class RegistrationTest : public RegistrationFixture {
 protected:
  void SetUp() override {
    RegistrationFixture::SetUp();
    const core::ZoltCptSettings station = core::ZoltCptSettings::in(kStation);
    // R6 is what every started registration shows in SPECIAL1, replacing any value from a master
    // or a checkpoint.
    station.set(core::ZoltCptSettings::CurrentRegistrationCode, QStringLiteral("R6"));
    // Version "1" is the form a master's Q35 is compared with; in the returning-examinee test Q35
    // "1" makes the questionnaire count as done.
    station.set(core::ZoltCptSettings::CurrentQuestionnaireVersion, QStringLiteral("1"));
  }

  // Expects exactly one station registration record; with none it answers an empty map, so a later
  // at() throws and the test fails.
  std::map<std::string, std::string> registration() {
    const auto rows = records(kStation + QStringLiteral("ZOLTREGL.DBF"));
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? std::map<std::string, std::string>{} : rows.front();
  }

  // std::map::insert does not replace keys already present, so extra fields can add to the
  // identity fields but never change them.
  void addStudent(const Fields& extra = {}) {
    Fields fields{{"SSN", std::string("123-45-6789")},
                  {"LNAME", std::string("RIVERA")},
                  {"FNAME", std::string("ANA")},
                  {"TESTDATE", day(2025, 11, 3)}};
    fields.insert(extra.begin(), extra.end());
    append(kPeriodMasters + QStringLiteral("STUDMAST.DBF"), fields);
  }
};

// StartRegistration must reset the prior flags set here, copy the CPT file into the station's DATA
// folder, store only its file name in TEMPFILE1, and delete StdidOut.dat.
TEST_F(RegistrationTest, NewExamineeGetsAFreshRecordWithTheIdentity) {
  state.CptFileName = QStringLiteral("C:\\CPT\\HAND0001.TXT");
  platform::makeFolders(QStringLiteral("C:\\CPT"));
  // Opening a temporary QFile for writing creates an empty file, which is closed when the QFile is
  // destroyed at the end of the statement.
  QFile(platform::hostPath(state.CptFileName)).open(QIODevice::WriteOnly);
  QFile(platform::hostPath(kStation + QStringLiteral("StdidOut.dat"))).open(QIODevice::WriteOnly);
  state.NewRegistration = false;
  state.AddressDone = state.QuestionnaireDone = state.EmailDone = true;

  EXPECT_TRUE(TAddDataForm(state, session).StartRegistration());

  const auto record = registration();
  EXPECT_EQ(record.at("SSN"), "123456789");
  EXPECT_EQ(record.at("SSNCPT"), "123456789");
  EXPECT_EQ(record.at("TEMPFILE1"), "HAND0001.TXT");
  EXPECT_EQ(record.at("REGDATE"), "20260310");
  EXPECT_EQ(record.at("TP"), "2");
  // The names are the login's as typed, and the birth date "04/05/1990" is stored as 19900405.
  EXPECT_EQ(record.at("LNAME"), "Rivera");
  EXPECT_EQ(record.at("FNAME"), "Ana");
  EXPECT_EQ(record.at("MNAME"), "M");
  EXPECT_EQ(record.at("BIRTHDATE"), "19900405");
  EXPECT_EQ(record.at("CONSENT"), "T");
  EXPECT_EQ(record.at("ADDRCOMPLT"), "F");
  EXPECT_EQ(record.at("QUESCOMPLT"), "F");
  EXPECT_EQ(record.at("SPECIAL1"), "R6");
  // SPECIAL5 "T" marks a registration not yet logged; LogRegistration later sets it to "F".
  EXPECT_EQ(record.at("SPECIAL5"), "T");
  EXPECT_TRUE(state.NewRegistration);
  EXPECT_FALSE(state.AddressDone);
  EXPECT_FALSE(state.QuestionnaireDone);
  EXPECT_FALSE(state.EmailDone);
  EXPECT_TRUE(exists(kStation + QStringLiteral("DATA\\HAND0001.TXT")));
  EXPECT_FALSE(exists(kStation + QStringLiteral("StdidOut.dat")));
}

// Values of an active ATB session go into SPECIAL3, 4, 6 and 8; the college id "0042" and tester
// id "0007" read back without their leading zeros.
TEST_F(RegistrationTest, NuvikAtbValuesGoIntoTheSpecialFields) {
  state.NuvikAtbActive = true;
  state.AtbCollegeId = QStringLiteral("0042");
  state.AtbTesterId = QStringLiteral("0007");
  state.AtbChoices = QStringLiteral("010203");
  state.AtbTestCode = QStringLiteral("1ATBR");

  ASSERT_TRUE(TAddDataForm(state, session).StartRegistration());

  const auto record = registration();
  EXPECT_EQ(record.at("SPECIAL4"), "42");
  EXPECT_EQ(record.at("SPECIAL8"), "7");
  EXPECT_EQ(record.at("SPECIAL6"), "010203");
  EXPECT_EQ(record.at("SPECIAL3"), "1ATBR");
}

// A student on file makes the registration a returning one: answers and address come from the
// masters, IDNUMBER lands in AQ38, SPECIAL1 takes R6 over "OLD", and Q35 "1" matches version 1, so
// the questionnaire is done at question 1.
TEST_F(RegistrationTest, ReturningExamineeIsPrefilledFromThePeriodMasters) {
  addStudent({{"Q1", std::string("2")}, {"Q5", std::string("0")}, {"EMAIL", std::string("ana@example.org")},
              {"IDNUMBER", std::string("S1234")}, {"SPECIAL1", std::string("OLD")}});
  append(kPeriodMasters + QStringLiteral("ADDRMAST.DBF"),
         {{"SSN", std::string("123-45-6789")}, {"STREET", std::string("12 Elm St")}});
  append(kPeriodMasters + QStringLiteral("QUESMAST.DBF"),
         {{"SSN", std::string("123-45-6789")}, {"Q7", std::string("3")}, {"Q35", std::string("1")}});

  ASSERT_TRUE(TAddDataForm(state, session).StartRegistration());

  const auto record = registration();
  EXPECT_EQ(record.at("Q1"), "2");
  EXPECT_EQ(record.at("Q5"), "7") << "the master's omitted answer comes back as the omit response";
  EXPECT_EQ(record.at("EMAIL"), "ana@example.org");
  EXPECT_EQ(record.at("AQ38"), "S1234");
  EXPECT_EQ(record.at("SPECIAL1"), "R6");
  EXPECT_EQ(record.at("STREET"), "12 Elm St");
  EXPECT_EQ(record.at("Q7"), "3");
  EXPECT_EQ(record.at("QUESCOMPLT"), "T");
  EXPECT_EQ(record.at("QUESLASTNO"), "1");
  // The master's "RIVERA" does not replace the name from the login.
  EXPECT_EQ(record.at("LNAME"), "Rivera") << "the identity is the login's";
  EXPECT_FALSE(state.NewRegistration);
  EXPECT_TRUE(state.AddressDone);
  EXPECT_TRUE(state.QuestionnaireDone);
}

// Without complete reporting, the student on file is ignored: EMAIL stays blank and the
// registration counts as new.
TEST_F(RegistrationTest, WithoutCompleteReportingAStudentOnFileCountsAsNew) {
  state.CompleteReporting = false;
  addStudent({{"EMAIL", std::string("ana@example.org")}});

  ASSERT_TRUE(TAddDataForm(state, session).StartRegistration());

  EXPECT_EQ(registration().at("EMAIL"), "");
  EXPECT_TRUE(state.NewRegistration);
}

// An examinee folder with a registration record and a test checkpoint is an open session to take
// over.
TEST_F(RegistrationTest, AnOpenSessionIsTakenOverWithItsRecordsAndProgress) {
  makeTable(kPeriodMasters + QStringLiteral("ZOLTREGT.DBF"), kExamineeFolder + QStringLiteral("ZOLTREGL.DBF"),
            {{"SSN", std::string("123456789")},
             {"LNAME", std::string("Rivera")},
             {"FNAME", std::string("Ana")},
             {"REGDATE", day(2026, 3, 9)},
             {"ADDRCOMPLT", true},
             {"QUESCOMPLT", false},
             {"EMAIL", std::string("ana@example.org")},
             {"STREET", std::string("12 Elm St")},
             {"SPECIAL1", std::string("OLD")}});
  makeTable(kPeriodMasters + QStringLiteral("ZOLTTSTT.DBF"), kExamineeFolder + QStringLiteral("TEMPTEST.DBF"),
            {{"CODE", std::string("ARD")}, {"TESTLASTNO", 12.0}});
  state.AskAddress = true;
  state.AskQuestionnaire = true;

  // Fields from the checkpoint stay, REGDATE is rewritten from the day before to the demo day,
  // SPECIAL1 becomes R6, and the test checkpoint with its last item 12 is copied to the station.
  ASSERT_TRUE(TAddDataForm(state, session).StartRegistration());

  const auto record = registration();
  EXPECT_EQ(record.at("STREET"), "12 Elm St");
  EXPECT_EQ(record.at("REGDATE"), "20260310") << "the identity fields are rewritten";
  EXPECT_EQ(record.at("SPECIAL1"), "R6");
  EXPECT_EQ(records(kStation + QStringLiteral("TEMPTEST.DBF")).at(0).at("TESTLASTNO"), "12");
  // The progress comes from the record: ADDRCOMPLT "T" gives AddressDone, QUESCOMPLT "F" leaves
  // the questionnaire to do, and with EMAIL filled in EmailDone is set too.
  EXPECT_TRUE(state.AddressDone);
  EXPECT_FALSE(state.QuestionnaireDone);
  EXPECT_TRUE(state.EmailDone);
  EXPECT_TRUE(state.IdScreenDone);
  EXPECT_TRUE(state.DisclosureDone);
  EXPECT_FALSE(state.NewRegistration);
}

// The open session wins even when complete reporting is off, unlike a student found only in the
// masters.
TEST_F(RegistrationTest, AnOpenSessionIsTakenOverEvenWithoutCompleteReporting) {
  state.CompleteReporting = false;
  makeTable(kPeriodMasters + QStringLiteral("ZOLTREGT.DBF"), kExamineeFolder + QStringLiteral("ZOLTREGL.DBF"),
            {{"SSN", std::string("123456789")}, {"STREET", std::string("12 Elm St")}});

  ASSERT_TRUE(TAddDataForm(state, session).StartRegistration());

  EXPECT_EQ(registration().at("STREET"), "12 Elm St");
  EXPECT_FALSE(state.NewRegistration);
}

// Settings are written both on the station and in the system folder C:\WINDOWS.
TEST_F(RegistrationTest, RecordOpenSessionWritesTheFolderSettings) {
  const core::ZoltCptSettings station = core::ZoltCptSettings::in(kStation);
  station.set(core::ZoltCptSettings::StartBranchingProfile, QStringLiteral("MATHCHOS.CPR"));
  station.set(core::ZoltCptSettings::StartTestingOptions, QStringLiteral("KEYBOARD.COP"));
  platform::makeFolders(QStringLiteral("C:\\WINDOWS"));
  // The system copy also names a branching profile, so the outcome below shows which copy wins.
  core::ZoltCptSettings::in(QStringLiteral("C:\\WINDOWS\\"))
      .set(core::ZoltCptSettings::StartBranchingProfile, QStringLiteral("FROMWINDOWS.CPR"));
  core::ZoltCptSettings::in(QStringLiteral("C:\\WINDOWS\\"))
      .set(core::ZoltCptSettings::StopBetweenExaminees, false);

  // The examinee folder's settings start from the system copy (StopBetweenExaminees false) and
  // take the station's profile and options over it, with StatusActive set to 1.
  TAddDataForm(state, session).RecordOpenSession();

  const core::ZoltCptSettings checkpoint = core::ZoltCptSettings::in(kExamineeFolder);
  EXPECT_EQ(checkpoint.get(core::ZoltCptSettings::StartBranchingProfile), QStringLiteral("MATHCHOS.CPR"));
  EXPECT_EQ(checkpoint.get(core::ZoltCptSettings::StartTestingOptions), QStringLiteral("KEYBOARD.COP"));
  EXPECT_EQ(checkpoint.get(core::ZoltCptSettings::StatusActive), 1);
  EXPECT_FALSE(checkpoint.get(core::ZoltCptSettings::StopBetweenExaminees)) << "the system copy is the starting point";
}

TEST_F(RegistrationTest, LogRegistrationClearsTheNewMarkLogsAndCheckpoints) {
  // The log is counted after StartRegistration, so only what LogRegistration adds is measured;
  // RecordOpenSession makes the examinee folder for the checkpoint.
  ASSERT_TRUE(TAddDataForm(state, session).StartRegistration());
  const auto before = records(kStation + QStringLiteral("DATA\\ZOLTREGD.DBF")).size();
  TAddDataForm(state, session).RecordOpenSession();

  // Logging appends one record with the examinee's id to the day log DATA\ZOLTREGD.DBF, clears the
  // new mark, and copies the record, with the mark cleared, to the examinee folder.
  TAddDataForm(state, session).LogRegistration();

  EXPECT_EQ(registration().at("SPECIAL5"), "F");
  const auto log = records(kStation + QStringLiteral("DATA\\ZOLTREGD.DBF"));
  ASSERT_EQ(log.size(), before + 1);
  EXPECT_EQ(log.back().at("SSN"), "123456789");
  const auto checkpoint = records(kExamineeFolder + QStringLiteral("ZOLTREGL.DBF"));
  ASSERT_EQ(checkpoint.size(), 1u);
  EXPECT_EQ(checkpoint.front().at("SPECIAL5"), "F");
}

TEST_F(RegistrationTest, LogRegistrationOfAStoppedVisitOnlyCheckpoints) {
  ASSERT_TRUE(TAddDataForm(state, session).StartRegistration());
  TAddDataForm(state, session).RecordOpenSession();
  const auto before = records(kStation + QStringLiteral("DATA\\ZOLTREGD.DBF")).size();
  // Stopping the visit after the session was recorded: LogRegistration must then leave the log and
  // the new mark alone and still write the checkpoint.
  state.SessionGo = 0;

  TAddDataForm(state, session).LogRegistration();

  EXPECT_EQ(records(kStation + QStringLiteral("DATA\\ZOLTREGD.DBF")).size(), before);
  EXPECT_EQ(registration().at("SPECIAL5"), "T");
  EXPECT_EQ(records(kExamineeFolder + QStringLiteral("ZOLTREGL.DBF")).size(), 1u);
}

}  // namespace
}  // namespace posting::testing

namespace posting::testing {
namespace {

class TestingPeriodCheckTest : public RegistrationFixture {};

// A date inside a testing period passes without any message or hold screen.
TEST_F(TestingPeriodCheckTest, ADateInAPeriodPassesQuietly) {
  EXPECT_TRUE(TAddDataForm(state, session).CheckTestingPeriod(kDemoDay));
  EXPECT_EQ(boxes.shown().size(), 0);
  EXPECT_EQ(boxes.holds(), 0);
}

TEST_F(TestingPeriodCheckTest, ADateOutsideEveryPeriodIsRetriedUntilCancelled) {
  // The answers are used in order: OK to the first question, Cancel to the second.
  boxes.answerNext(core::MessageAnswer::Ok);
  boxes.answerNext(core::MessageAnswer::Cancel);

  // The date 01/02/2020 falls in no testing period, so the check fails after the retry was
  // refused.
  EXPECT_FALSE(TAddDataForm(state, session).CheckTestingPeriod(QDate(2020, 1, 2)));

  const QString question =
      QStringLiteral("The test date 01/02/2020 is not within a testing period date range.\r\nOK to retry?");
  // The question is asked once per try, twice in all, and the cancel message follows, shown with
  // the date as MM/DD/YYYY.
  EXPECT_EQ(boxes.shownTexts(), (QStringList{question, question,
                                             QStringLiteral("Cancelled.  ZOLT Data for this session is not stored.")}));
  EXPECT_EQ(boxes.holds(), 2) << "the hold screen comes before each question";
  EXPECT_EQ(state.SessionGo, 0);
}

// With UseWirmSetup on, the check also wants the period setup folder to hold all the files of a
// WIRM college's setup.
class WirmSetupCheckTest : public RegistrationFixture {
 protected:
  void SetUp() override {
    RegistrationFixture::SetUp();
    state.UseWirmSetup = true;
  }
  // The setup folder of the period the demo day falls in.
  static QString setupFolder() {
    // The period is looked up by the demo day in the same ZOLTSET folder the check reads, so the
    // folder built here is the one it inspects.
    const int period = core::TestingPeriodByDate(QStringLiteral("C:\\QEX\\ZOLTSET\\"), 0, false, kDemoDay).number;
    return QStringLiteral("C:\\QEX\\ZOLTSET\\SETUP") + core::StrZero(period, 3) + QLatin1Char('\\');
  }
  // Every batch file and setup table a WIRM college's period setup holds.
  static void completeSetup() {
    // Eleven .asc batch files and six setup tables, seventeen files in all.
    for (const char* file : {"Batchitm.asc", "BatchMen.asc", "BatchSeq.asc", "Flags.asc", "LevelCrt.asc",
                             "PageDef.asc", "PlaceCrt.asc", "Placemnt.asc", "Tests.asc", "RedoBat.asc",
                             "redobatc.asc", "LEVELS.DBF", "TEST.DBF", "SUBSCONF.DBF", "MESSAGES.DBF", "REDOBAT.DBF",
                             "SETUPSCH.DBF"}) {
      const QString text = setupFolder() + QString::fromLatin1(file);
      // Only missing files are created, empty; files the demo college wrote are left as they are.
      if (!platform::fileExists(text)) QFile(platform::hostPath(text)).open(QIODevice::WriteOnly);
      ASSERT_TRUE(platform::fileExists(text)) << file;
    }
  }
};

// One Cancel is queued: the incomplete setup is asked about once, refused, and the visit stops.
TEST_F(WirmSetupCheckTest, AnIncompleteSetupIsReportedAndMayBeRefused) {
  boxes.answerNext(core::MessageAnswer::Cancel);

  EXPECT_FALSE(TAddDataForm(state, session).CheckTestingPeriod(kDemoDay));

  EXPECT_EQ(boxes.shownTexts(),
            (QStringList{QStringLiteral("The setup for the testing period for this date is not complete.\r\nOK to retry?"),
                         QStringLiteral("Cancelled.  ZOLT Data for this session is not stored.")}));
  EXPECT_EQ(state.SessionGo, 0);
}

TEST_F(WirmSetupCheckTest, ACompleteSetupPasses) {
  completeSetup();
  // The queued Cancel is never used, which shows that no question was asked.
  boxes.answerNext(core::MessageAnswer::Cancel);
  EXPECT_TRUE(TAddDataForm(state, session).CheckTestingPeriod(kDemoDay));
  EXPECT_EQ(boxes.shown().size(), 0);
}

TEST_F(WirmSetupCheckTest, OneMissingSetupTableIsEnough) {
  completeSetup();
  // Deleting only SETUPSCH.DBF from a complete setup makes the check fail.
  platform::deleteFile(setupFolder() + QStringLiteral("SETUPSCH.DBF"));
  boxes.answerNext(core::MessageAnswer::Cancel);
  EXPECT_FALSE(TAddDataForm(state, session).CheckTestingPeriod(kDemoDay));
}

}  // namespace
}  // namespace posting::testing
