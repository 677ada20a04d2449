// The merge of session records into the period masters: one master record
// per key however often a record is merged, the caller's period, the DATA000
// backups and STUDLOOK, and the copy rules on records already in the masters.

#include "posting/MasterMerge.h"

#include <gtest/gtest.h>

#include "SendingFixture.h"
#include "posting/AddDataForm.h"

namespace posting::testing {
namespace {

class MasterMergeTest : public SendingFixture {
 protected:
  // Builds a MasterMerge on kData, by default a local station with both update switches off. The
  // copy-rule test passes the same flag to both switches.
  static MasterMerge merge(bool local = true, bool updateQuestionnaire = false, bool updateAddress = false) {
    MasterMergeOptions options;
    options.dataDir = kData;
    options.localStation = local;
    options.updateQuestionnaire = updateQuestionnaire;
    options.updateAddress = updateAddress;
    return MasterMerge(options);
  }
  // A session table of its own for every record a test merges.
  QString scratch(const QString& name) {
    // The counter is raised before use, so a test's first table sits in folder 1, the next in
    // folder 2, and no two merged records share a file.
    return QStringLiteral("C:\\SCRATCH\\%1\\%2.DBF").arg(++m_scratchCount).arg(name);
  }
  // A one-row session table named after the step's session table, holding the given fields.
  std::unique_ptr<xbase::Table> record(int step, const Fields& fields) {
    const QString name = MergeStepOf(step).session;
    return sessionTable(scratch(name), name, {fields});
  }

  // Each test gets a new fixture, so the numbering restarts at 1 in every test.
  int m_scratchCount = 0;
};

// The backup copy of a step's master is kept as <master>.ADT in the data directory's DATA000
// folder.
QString backup(const MergeStep& step) { return kData + QStringLiteral("DATA000\\") + step.master + QStringLiteral(".ADT"); }
// A step's master for a period is <master>.DBF in the folder that masters(period) returns.
QString master(const MergeStep& step, int period) { return masters(period) + step.master + QStringLiteral(".DBF"); }

// The smallest record each step accepts: SSN, one field of the step, and the step's date field
// (TESTDATE, FORMDATE or DATE). Steps 4 and up also carry a CODE; the default case serves every
// step past 6.
Fields keyedRecord(int step, const std::string& ssn, xbase::Date date) {
  switch (step) {
    case 1: return {{"SSN", ssn}, {"LNAME", std::string("RIVERA")}, {"FNAME", std::string("ANA")}, {"TESTDATE", date}};
    case 2: return {{"SSN", ssn}, {"STREET", std::string("12 Elm St")}, {"FORMDATE", date}};
    case 3: return {{"SSN", ssn}, {"Q7", std::string("3")}, {"FORMDATE", date}};
    case 4: return {{"SSN", ssn}, {"CODE", std::string("S21")}, {"SCORE", 81.0}, {"DATE", date}};
    case 5: return {{"SSN", ssn}, {"CODE", std::string("AR1")}, {"CORRECT", 12.0}, {"DATE", date}};
    case 6: return {{"SSN", ssn}, {"CODE", std::string("WS1")}, {"ESSAY", std::string("My summer.")}, {"DATE", date}};
    default: return {{"SSN", ssn}, {"CODE", std::string("MA02")}, {"DATE", date}};
  }
}

TEST_F(MasterMergeTest, MergingARecordAgainAddsNoSecondMasterOrBackupRecord) {
  // post returns true only when it appends a new master record. Later posts of the same key return
  // false, both with a fresh MasterMerge each time and with one kept across two posts. In the end
  // the master and the backup each hold exactly one row.
  for (int step = kFirstMergeStep; step <= kLastMergeStep; ++step) {
    SCOPED_TRACE(step);
    const MergeStep& s = MergeStepOf(step);
    // Each step uses its own SSN, e.g. 100-00-0004 for step 4, so the steps cannot see each
    // other's rows.
    const std::string ssn = "100-00-000" + std::to_string(step);
    EXPECT_TRUE(merge().post(step, *record(step, keyedRecord(step, ssn, demoDay())), 2));
    EXPECT_FALSE(merge().post(step, *record(step, keyedRecord(step, ssn, demoDay())), 2));
    MasterMerge oneMerge = merge();  // and again with the masters kept open
    EXPECT_FALSE(oneMerge.post(step, *record(step, keyedRecord(step, ssn, demoDay())), 2));
    EXPECT_FALSE(oneMerge.post(step, *record(step, keyedRecord(step, ssn, demoDay())), 2));
    EXPECT_EQ(recordsOf(master(s, 2), ssn).size(), 1u);
    EXPECT_EQ(recordsOf(backup(s), ssn).size(), 1u);
  }
}

// The backup row must equal the master row field for field, including the essay text and the DATE,
// which reads back in dtos form.
TEST_F(MasterMergeTest, ANewMasterRecordLandsInTheBackupWithEveryField) {
  const std::string ssn = "200-00-0001";
  merge().post(6, *record(6, keyedRecord(6, ssn, demoDay())), 2);
  const std::vector<Row> masterRows = recordsOf(master(MergeStepOf(6), 2), ssn);
  const std::vector<Row> backupRows = recordsOf(backup(MergeStepOf(6)), ssn);
  ASSERT_EQ(masterRows.size(), 1u);
  ASSERT_EQ(backupRows.size(), 1u);
  EXPECT_EQ(masterRows[0], backupRows[0]);
  EXPECT_EQ(masterRows[0].at("ESSAY"), "My summer.");
  EXPECT_EQ(masterRows[0].at("DATE"), demoDay().dtos());
}

TEST_F(MasterMergeTest, TheSameTestOnAnotherDayIsANewRecord) {
  const std::string ssn = "200-00-0002";
  // For steps 4 and up, the date is part of the key: the same code on 2 and 9 March gives two
  // master records.
  for (int step = 4; step <= kLastMergeStep; ++step) {
    SCOPED_TRACE(step);
    EXPECT_TRUE(merge().post(step, *record(step, keyedRecord(step, ssn, day(2026, 3, 2))), 2));
    EXPECT_TRUE(merge().post(step, *record(step, keyedRecord(step, ssn, day(2026, 3, 9))), 2));
    EXPECT_EQ(recordsOf(master(MergeStepOf(step), 2), ssn).size(), 2u);
  }
}

TEST_F(MasterMergeTest, ARecordDatedInAnotherPeriodGoesIntoThePeriodTheCallerGives) {
  const std::string ssn = "200-00-0003";
  const xbase::Date august = day(2026, 8, 3);  // testing period 3 of the demo
  // The record is dated in August, but the master it lands in is the one for the period argument.
  // Posting it again with period 2 adds a row there as well.
  EXPECT_TRUE(merge().post(5, *record(5, keyedRecord(5, ssn, august)), 3));
  EXPECT_EQ(recordsOf(master(MergeStepOf(5), 3), ssn).size(), 1u);
  EXPECT_TRUE(recordsOf(master(MergeStepOf(5), 2), ssn).empty());
  // The period is the caller's: the same record sent for period 2 is a
  // record of period 2.
  EXPECT_TRUE(merge().post(5, *record(5, keyedRecord(5, ssn, august)), 2));
  EXPECT_EQ(recordsOf(master(MergeStepOf(5), 2), ssn).size(), 1u);
}

TEST_F(MasterMergeTest, StudentLookupHoldsOneRecordPerExamineeAndPeriodAndNoneFromClassDiagnostics) {
  const std::string ssn = "300-00-0001";
  const QString lookup = kData + QStringLiteral("STUDLOOK.DBF");
  Fields student = keyedRecord(1, ssn, demoDay());
  // A second post in the same period updates the one STUDLOOK row: the new LNAME and MNAME replace
  // the old, and FNAME is kept. Posting for period 3 adds a second row.
  merge().post(1, *record(1, student), 2);
  student["LNAME"] = std::string("RIVERA-SOTO");
  student["MNAME"] = std::string("M");
  merge().post(1, *record(1, student), 2);
  std::vector<Row> rows = recordsOf(lookup, ssn);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("TP"), "2");
  EXPECT_EQ(rows[0].at("LNAME"), "RIVERA-SOTO");
  EXPECT_EQ(rows[0].at("FNAME"), "ANA");
  EXPECT_EQ(rows[0].at("MNAME"), "M");

  merge().post(1, *record(1, student), 3);
  rows = recordsOf(lookup, ssn);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].at("TP"), "3");

  // Period 901 still gets its master record, but the STUDLOOK count stays at 2, so no lookup row
  // is written for it.
  EXPECT_TRUE(merge().post(1, *record(1, student), 901));
  EXPECT_EQ(recordsOf(master(MergeStepOf(1), 901), ssn).size(), 1u);
  EXPECT_EQ(recordsOf(lookup, ssn).size(), 2u);
}

TEST_F(MasterMergeTest, ARemoteStationKeepsNoBackupAndNoStudentLookup) {
  const std::string ssn = "300-00-0002";
  // With localStation false, the master is written, but neither the DATA000 backup nor STUDLOOK
  // gets a row.
  EXPECT_TRUE(merge(false).post(1, *record(1, keyedRecord(1, ssn, demoDay())), 2));
  EXPECT_EQ(recordsOf(master(MergeStepOf(1), 2), ssn).size(), 1u);
  EXPECT_TRUE(recordsOf(backup(MergeStepOf(1)), ssn).empty());
  EXPECT_TRUE(recordsOf(kData + QStringLiteral("STUDLOOK.DBF"), ssn).empty());
}

TEST_F(MasterMergeTest, AnAssessmentCopyForAnAuxiliaryPeriodIsAppendedOnceWithoutBackup) {
  const std::string ssn = "300-00-0003";
  // The copy is appended once, and a second post returns false. It leaves the DATA000 backup
  // untouched.
  EXPECT_TRUE(merge().postAssessmentCopy(*record(5, keyedRecord(5, ssn, demoDay())), 3));
  EXPECT_FALSE(merge().postAssessmentCopy(*record(5, keyedRecord(5, ssn, demoDay())), 3));
  EXPECT_EQ(recordsOf(master(MergeStepOf(5), 3), ssn).size(), 1u);
  EXPECT_TRUE(recordsOf(backup(MergeStepOf(5)), ssn).empty());
}

// A record already in the master meets a session record: field by field what
// the master holds afterwards, with the update switch off and on.
struct RuleCase {
  // step picks the master; switchOff and switchOn are the values the master must hold after
  // merging with both update switches off or on.
  int step;
  const char* field;
  const char* inMaster;
  const char* inSession;
  const char* switchOff;
  const char* switchOn;
};

TEST_F(MasterMergeTest, ARecordInTheMasterIsUpdatedByTheCopyRules) {
  const RuleCase cases[] = {
      // Student: names and major always; IDNUMBER, EMAIL, SPECIAL3 blank rule; Q1-Q6 answer rule.
      {1, "LNAME", "OLDNAME", "NEWNAME", "NEWNAME", "NEWNAME"},
      {1, "MAJOR", "BIOL", "", "", ""},
      {1, "IDNUMBER", "", "S100", "S100", "S100"},
      {1, "IDNUMBER", "S100", "S200", "S100", "S200"},
      {1, "IDNUMBER", "S100", "", "S100", "S100"},
      {1, "EMAIL", "a@b.edu", "c@d.edu", "a@b.edu", "c@d.edu"},
      {1, "SPECIAL3", "F1", "", "F1", "F1"},
      {1, "VERSION", "A", "B", "A", "A"},  // no rule: the master keeps its own
      {1, "Q1", "2", "3", "2", "3"},
      {1, "Q2", "", "4", "4", "4"},
      {1, "Q3", "2", "", "2", "2"},
      {1, "Q4", "2", "0", "2", "2"},
      // Address: the blank rule with UpdateAddress.
      {2, "STREET", "12 Elm St", "4 Oak Ave", "12 Elm St", "4 Oak Ave"},
      {2, "STREET", "", "4 Oak Ave", "4 Oak Ave", "4 Oak Ave"},
      {2, "CITY", "Cedar Falls", "", "Cedar Falls", "Cedar Falls"},
      {2, "PHONE", "(319)555-0101", "(   )   -", "(319)555-0101", "(319)555-0101"},
      {2, "PHONE", "(319)555-0101", "(319)555-0199", "(319)555-0101", "(319)555-0199"},
      // Questionnaire: Q22 always; answer, blank and option rules with UpdateQuestionnaire.
      {3, "Q22", "BIOL", "CHEM", "CHEM", "CHEM"},
      {3, "Q7", "2", "3", "2", "3"},
      {3, "Q8", "", "5", "5", "5"},
      {3, "Q9", "2", "", "2", "2"},
      {3, "AQ15", "1", "4", "1", "4"},
      {3, "Q30", "1", "4", "1", "1"},  // outside the merged answers
      {3, "Q13", "1234", "5678", "1234", "5678"},
      {3, "Q24", "9876", "", "9876", "9876"},
      {3, "Q21A", "1", "0", "1", "0"},
      {3, "Q21B", "0", "1", "1", "1"},
      {3, "Q21C", "1", "", "1", "1"},
      {3, "Q21D", "", "0", "0", "0"},
  };
  int examinee = 0;
  for (const RuleCase& c : cases) {
    for (const bool update : {false, true}) {
      SCOPED_TRACE(std::string(c.field) + " master '" + c.inMaster + "' session '" + c.inSession + "' switch " +
                   (update ? "on" : "off"));
      // A new SSN per case and switch, starting at 400-00-1001, so each merge meets only its own
      // master record.
      const std::string ssn = "400-00-" + std::to_string(1000 + ++examinee);
      const MergeStep& s = MergeStepOf(c.step);
      // The master and session records carry the same date in the step's date field, so they match
      // as one key and the post must return false.
      const std::string date = s.dateField.toStdString();
      appendRecord(master(s, 2), {{"SSN", ssn}, {c.field, std::string(c.inMaster)}, {date, demoDay()}});
      const bool appended =
          merge(true, update, update).post(c.step, *record(c.step, {{"SSN", ssn}, {c.field, std::string(c.inSession)}, {date, demoDay()}}), 2);
      EXPECT_FALSE(appended);
      const std::vector<Row> rows = recordsOf(master(s, 2), ssn);
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows[0].at(c.field), update ? c.switchOn : c.switchOff);
    }
  }
}

TEST_F(MasterMergeTest, OnlyTheReportedScoreCodesArePosted) {
  struct Case {
    const char* code;
    bool cpt;
    bool compass;
    int questionnaireKind;
    bool posted;
  };
  // In these cases S21, S28 and S39 post only with cpt set, and S71 and S80 only with compass set.
  // S16 and S90 post with questionnaire kind 4 but not with kind 3. S20, S29, S70, S81 and S15
  // never post. "S21 " shows that trailing blanks are ignored.
  const Case cases[] = {
      {"S21", true, false, 0, true},   {"S28", true, false, 0, true},   {"S39", true, false, 0, true},
      {"S20", true, false, 0, false},  {"S29", true, false, 0, false},  {"S21", false, true, 0, false},
      {"S71", false, true, 0, true},   {"S80", false, true, 0, true},   {"S81", false, true, 0, false},
      {"S70", false, true, 0, false},  {"S71", true, false, 0, false},  {"S16", false, false, 4, true},
      {"S90", false, false, 4, true},  {"S15", false, false, 4, false}, {"S16", false, false, 3, false},
      {"S21 ", true, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(ScoreCodeIsPosted(QString::fromLatin1(c.code), c.cpt, c.compass, c.questionnaireKind), c.posted);
  }
}

// The posting module's merge walks the station's session tables.
class MergeIntoMastersTest : public SendingFixture {
 protected:
  // The station's session tables are created if missing and emptied, so the only rows merged are
  // those a test appends.
  void SetUp() override {
    SendingFixture::SetUp();
    TAddDataForm form(state, context);
    form.EnsureSessionTables();
    form.EmptySessionTables();
  }
};

TEST_F(MergeIntoMastersTest, StepFourPostsOnlyTheReportedScoreCodes) {
  state.DisplayCptOptions = true;
  const std::string ssn = "500-00-0001";
  for (const char* code : {"S21", "S39", "S71", "S05"})
    appendRecord(kStation + QStringLiteral("SCORES.DBF"), {{"SSN", ssn}, {"CODE", std::string(code)}, {"DATE", demoDay()}});
  // The arguments run from step 4 to step 4 for period 2. Of the four codes, only S21 and S39 must
  // reach SCORMAST, and in that order.
  TAddDataForm(state, context).MergeIntoMasters(4, 4, 2);
  std::vector<std::string> codes;
  for (const Row& row : recordsOf(masters(2) + QStringLiteral("SCORMAST.DBF"), ssn)) codes.push_back(row.at("CODE"));
  EXPECT_EQ(codes, (std::vector<std::string>{"S21", "S39"}));
}

TEST_F(MergeIntoMastersTest, StepFiveFollowsTheMainAndAuxiliaryPostingsOfEachTest) {
  state.MainAuxList = {QStringLiteral("AR1003"), QStringLiteral("EA1000"), QStringLiteral("EA1003"), QStringLiteral("IA1000")};
  const std::string ssn = "500-00-0002";
  for (const char* code : {"AR1", "EA1", "IA1", "WR1"})
    appendRecord(kStation + QStringLiteral("ASSESS.DBF"), {{"SSN", ssn}, {"CODE", std::string(code)}, {"DATE", demoDay()}});
  // Before these calls, the four codes are placed against MainAuxList: AR1 is expected only in
  // period 3, EA1 in periods 3 and 2, and IA1 and WR1 only in period 2.
  TAddDataForm(state, context).MergeIntoMasters(5, 5, 2);
  TAddDataForm(state, context).MergeIntoMasters(5, 5, 2);  // a second sending adds nothing

  // Collects CODE from the key's rows in table order.
  const auto codesIn = [&](const QString& table) {
    std::vector<std::string> codes;
    for (const Row& row : recordsOf(table, ssn)) codes.push_back(row.at("CODE"));
    return codes;
  };
  // Only auxiliary: that period alone. Main and auxiliary: both, the
  // auxiliary one without backup. Main or not listed: the given period.
  EXPECT_EQ(codesIn(masters(3) + QStringLiteral("ASSEMAST.DBF")), (std::vector<std::string>{"AR1", "EA1"}));
  EXPECT_EQ(codesIn(masters(2) + QStringLiteral("ASSEMAST.DBF")), (std::vector<std::string>{"EA1", "IA1", "WR1"}));
  // The backup holds each code once although the step ran twice, including AR1, whose only master
  // is period 3.
  EXPECT_EQ(codesIn(kData + QStringLiteral("DATA000\\ASSEMAST.ADT")), (std::vector<std::string>{"AR1", "EA1", "IA1", "WR1"}));
}

TEST_F(MergeIntoMastersTest, TheExamineeStepsMergeStudentAddressAndQuestionnaireOnce) {
  const std::string ssn = "500-00-0003";
  appendRecord(kStation + QStringLiteral("STUDENT.DBF"), keyedRecord(1, ssn, demoDay()));
  appendRecord(kStation + QStringLiteral("ADDRESS.DBF"), keyedRecord(2, ssn, demoDay()));
  appendRecord(kStation + QStringLiteral("QUESTION.DBF"), keyedRecord(3, ssn, demoDay()));
  // Steps 1 to 3 are merged twice for period 2. Each master and backup must still hold one row,
  // and STUDLOOK one row for the examinee.
  TAddDataForm(state, context).MergeIntoMasters(1, 3, 2);
  TAddDataForm(state, context).MergeIntoMasters(1, 3, 2);
  for (int step = 1; step <= 3; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(recordsOf(master(MergeStepOf(step), 2), ssn).size(), 1u);
    EXPECT_EQ(recordsOf(backup(MergeStepOf(step)), ssn).size(), 1u);
  }
  EXPECT_EQ(recordsOf(kData + QStringLiteral("STUDLOOK.DBF"), ssn).size(), 1u);
}

}  // namespace
}  // namespace posting::testing
