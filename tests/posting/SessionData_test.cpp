// Sending the examinee and test data: the session response tables made and
// emptied, filled from the registration record (omit rule, address and
// questionnaire presence), the test logs, returned scores and the writing
// sample.

#include <gtest/gtest.h>

#include "SendingFixture.h"
#include "core/StationTables.h"
#include "platform/FileOps.h"
#include "posting/AddDataForm.h"
#include "posting/RegistrationTables.h"
#include "posting/SessionTables.h"

namespace posting::testing {
namespace {

// The examinee's checkpoint folder, where tests expect copies of the test and essay records. Tests
// that check those copies create the folder first.
const QString kExamineeFolder = QStringLiteral("C:\\QEX\\ZOLTOPEN\\075BCD15\\");  // ID 123456789

// Each test starts with prepared station tables, the examinee's four working tables emptied, no
// checkpoint folder, and empty session tables. This matters because the suite shares one college,
// and records left by an earlier test would otherwise be counted.
class SessionDataTest : public SendingFixture {
 protected:
  void SetUp() override {
    SendingFixture::SetUp();
    state.ExamineeSSN = QStringLiteral("123456789");
    core::PrepareStationTables(state.DataDir, state.StationDir);
    // These four tables are emptied so that registration, test and essay records from earlier
    // tests of the suite cannot reach this test's session tables.
    for (const char* table : {"ZOLTREGL", "TEMPTEST", "ZOLTTSTL", "TEMPESSA"}) EmptyTable(kStation, QString::fromLatin1(table));
    // Removing the folder makes the checkpoint counts start from zero.
    platform::deleteTree(kExamineeFolder);
    TAddDataForm form(state, context);
    // EnsureSessionTables runs first so that any missing session table is made from its template
    // before EmptySessionTables clears every table.
    form.EnsureSessionTables();
    form.EmptySessionTables();
  }

  // Reads every record of a station session table, with trimmed field texts by name. There is no
  // SSN filter, because the session tables store the SSN with dashes.
  std::vector<Row> session(const char* table) const {
    auto t = xbase::Table::open(host(kStation + QString::fromLatin1(table) + QStringLiteral(".DBF")),
                                {xbase::ShareMode::Shared, xbase::AccessMode::ReadOnly});
    std::vector<Row> rows;
    for (bool more = t->first(); more; more = t->next()) {
      Row row;
      for (const xbase::FieldDef& f : t->fields()) row[f.name] = t->getTrimmed(f.name);
      rows.push_back(row);
    }
    return rows;
  }

  // Leaves exactly one registration record, so AssembleStudentData works from these fields alone.
  void registration(const Fields& fields) {
    EmptyTable(kStation, QStringLiteral("ZOLTREGL"));
    appendRecord(kStation + QStringLiteral("ZOLTREGL.DBF"), fields);
  }
};

TEST_F(SessionDataTest, AMissingSessionTableIsMadeFromItsTemplateAndEveryTableIsEmptied) {
  // Removes one session table so that EnsureSessionTables has to remake it; STUDENT and PLAC_PRN
  // get a stray record so that emptying can be seen.
  ASSERT_TRUE(platform::deleteFile(kStation + QStringLiteral("ASSESS.DBF")));
  for (const QString& name : {QStringLiteral("STUDENT"), QStringLiteral("PLAC_PRN")})
    appendRecord(kStation + name + QStringLiteral(".DBF"), {{"SSN", std::string("999-99-9999")}});
  TAddDataForm form(state, context);
  form.EnsureSessionTables();
  auto assess = xbase::Table::open(host(kStation + QStringLiteral("ASSESS.DBF")));
  auto assessTemplate = xbase::Table::open(host(kData + QStringLiteral("ASSESS.DBF")));
  // The remade ASSESS matches the DataDir template field by field, by name and in order.
  ASSERT_EQ(assess->fieldCount(), assessTemplate->fieldCount());
  for (int i = 0; i < assess->fieldCount(); ++i) EXPECT_EQ(assess->field(i).name, assessTemplate->field(i).name);
  // Closes this handle before the form empties the same tables.
  assess.reset();

  form.EmptySessionTables();
  // Every name in SessionTableNames must now be empty, including the two tables seeded above.
  for (const QString& name : SessionTableNames()) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(xbase::Table::open(host(kStation + name + QStringLiteral(".DBF")))->recordCount(), 0u);
  }
}

TEST_F(SessionDataTest, TheRegistrationRecordFillsStudentAddressAndQuestionnaire) {
  // With course selection shown, the course code comes from AQ37: "MATH101X01" gives "MATH101".
  state.ShowCourseSelection = true;
  registration({{"SSN", std::string("123456789")},       {"LNAME", std::string("RIVERA")},
                {"FNAME", std::string("ANA")},           {"MNAME", std::string("M")},
                {"BIRTHDATE", day(1990, 4, 5)},          {"Q1", std::string("2")},
                {"Q5", std::string("7")},                // the omit response of Q5
                {"AQ38", std::string("S12345")},         {"Q22", std::string("BIOL")},
                {"EMAIL", std::string("ana@cvcc.edu")},  {"CODE", std::string("A1")},
                {"CONSENT", true},                       {"SPECIAL1", std::string("1")},
                {"SPECIAL4", 17.0},                      {"SPECIAL5", true},
                {"STREET", std::string("12 Elm St")},    {"PHONE", std::string("(319)555-0101")},
                {"Q7", std::string("3")},                {"Q13", std::string("1234")},
                {"Q21", std::string("101000000000000000001")},
                {"Q25", std::string("6")},               // the omit response of Q25
                {"Q26", std::string("6")},               // an ordinary answer
                {"AQ35", std::string("1100000000")},     {"AQ37", std::string("MATH101X01")}});
  TAddDataForm(state, context).AssembleStudentData();

  EXPECT_EQ(state.CourseCode, QStringLiteral("MATH101"));
  const std::vector<Row> students = session("STUDENT");
  ASSERT_EQ(students.size(), 1u);
  const Row& s = students[0];
  // The nine-digit registration SSN is stored in 3-2-4 form with dashes.
  EXPECT_EQ(s.at("SSN"), "123-45-6789");
  EXPECT_EQ(s.at("LNAME"), "RIVERA");
  EXPECT_EQ(s.at("MNAME"), "M");
  EXPECT_EQ(s.at("BIRTHDATE"), "19900405");
  EXPECT_EQ(s.at("Q1"), "2");
  // Q5's "7" is its omit response and is stored as "0".
  EXPECT_EQ(s.at("Q5"), "0");
  // Some answers go to differently named fields: AQ38 to IDNUMBER and Q22 to MAJOR.
  EXPECT_EQ(s.at("IDNUMBER"), "S12345");
  EXPECT_EQ(s.at("MAJOR"), "BIOL");
  EXPECT_EQ(s.at("EMAIL"), "ana@cvcc.edu");
  EXPECT_EQ(s.at("CODE"), "A1");
  // TESTDATE comes from the session's TestDate, not from the registration record.
  EXPECT_EQ(s.at("TESTDATE"), demoDay().dtos());
  EXPECT_EQ(s.at("CONSENT"), "T");
  // DUPLICATE, IDENTIFY and PG_2 have no registration field; the expected values are set during
  // assembly.
  EXPECT_EQ(s.at("DUPLICATE"), "F");
  EXPECT_EQ(s.at("IDENTIFY"), "T");
  EXPECT_EQ(s.at("PG_2"), "F");
  EXPECT_EQ(s.at("SPECIAL1"), "1");
  // The numeric 17.0 reads back as "17".
  EXPECT_EQ(s.at("SPECIAL4"), "17");
  EXPECT_EQ(s.at("SPECIAL5"), "T");
  EXPECT_EQ(s.at("SPECIAL8"), "");  // blank stays blank

  const std::vector<Row> addresses = session("ADDRESS");
  ASSERT_EQ(addresses.size(), 1u);
  EXPECT_EQ(addresses[0].at("SSN"), "123-45-6789");
  EXPECT_EQ(addresses[0].at("STREET"), "12 Elm St");
  EXPECT_EQ(addresses[0].at("PHONE"), "(319)555-0101");
  EXPECT_EQ(addresses[0].at("FORMDATE"), demoDay().dtos());
  EXPECT_EQ(addresses[0].at("IDENTIFY"), "T");

  const std::vector<Row> questions = session("QUESTION");
  ASSERT_EQ(questions.size(), 1u);
  const Row& q = questions[0];
  EXPECT_EQ(q.at("SSN"), "123-45-6789");
  EXPECT_EQ(q.at("Q7"), "3");
  EXPECT_EQ(q.at("Q13"), "1234");
  EXPECT_EQ(q.at("Q22"), "BIOL");
  // The omit code differs by question: "6" is Q25's omit and becomes "0", while Q26's "6" is an
  // ordinary answer and is kept.
  EXPECT_EQ(q.at("Q25"), "0");
  EXPECT_EQ(q.at("Q26"), "6");
  // A multi-part answer is spread by position over lettered fields. The 21 characters of Q21 fill
  // Q21A to Q21U, so A, B, C and U read 1, 0, 1 and 1.
  EXPECT_EQ(q.at("Q21A") + q.at("Q21B") + q.at("Q21C") + q.at("Q21U"), "1011");
  EXPECT_EQ(q.at("AQ35A") + q.at("AQ35B") + q.at("AQ35C"), "110");
  // AQ37's first and tenth characters, "M" and "1", land in AQ37A and AQ37J. AQ36 was not given,
  // so its fields stay blank.
  EXPECT_EQ(q.at("AQ37A") + q.at("AQ37J"), "M1");
  EXPECT_EQ(q.at("AQ36A"), "");
  EXPECT_EQ(q.at("FORMDATE"), demoDay().dtos());
  EXPECT_EQ(q.at("DUPLICATE"), "F");
  EXPECT_EQ(q.at("IDENTIFY"), "T");
}

// An address is posted when any address field holds something other than the blank phone mask, and
// only when it is asked for or auto-posted. A questionnaire is posted under the same rule; Q28 or
// AQ15 makes it count, while Q29 and AQ16 alone do not.
TEST_F(SessionDataTest, AddressAndQuestionnaireArePostedOnlyWhenPresentAndAskedOrImported) {
  struct Case {
    const char* what;
    Fields fields;
    bool askAddress;
    bool askQuestionnaire;
    bool autoPost;
    bool address;
    bool questionnaire;
  };
  // The telephone entry mask with no digits, which counts as nothing entered.
  const std::string mask = "(   )   -";
  const Case cases[] = {
      {"nothing entered", {{"PHONE", mask}}, true, true, false, false, false},
      {"nothing at all", {}, true, true, false, false, false},
      {"telephone only", {{"PHONE", std::string("(319)555-0101")}}, true, true, false, true, false},
      {"zip only", {{"ZIP", std::string("50613")}, {"PHONE", mask}}, true, true, false, true, false},
      {"address not asked", {{"STREET", std::string("12 Elm St")}}, false, true, false, false, false},
      {"address imported", {{"STREET", std::string("12 Elm St")}}, false, false, true, true, false},
      {"Q28 answered", {{"Q28", std::string("1")}}, true, true, false, false, true},
      {"AQ15 answered", {{"AQ15", std::string("1")}}, true, true, false, false, true},
      {"only Q29 and AQ16", {{"Q29", std::string("1")}, {"AQ16", std::string("1")}}, true, true, false, false, false},
      {"questionnaire not asked", {{"Q7", std::string("1")}}, true, false, false, false, false},
      {"questionnaire imported", {{"Q7", std::string("1")}}, false, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Session tables are emptied for each case because the cases share them.
    TAddDataForm(state, context).EmptySessionTables();
    Fields fields = c.fields;
    fields["SSN"] = std::string("123456789");
    registration(fields);
    state.AskAddress = c.askAddress;
    state.AskQuestionnaire = c.askQuestionnaire;
    state.AutoPostMode = c.autoPost;
    TAddDataForm(state, context).AssembleStudentData();
    // STUDENT gets its record whatever the asking and import flags say.
    EXPECT_EQ(session("STUDENT").size(), 1u);
    EXPECT_EQ(session("ADDRESS").size(), c.address ? 1u : 0u);
    EXPECT_EQ(session("QUESTION").size(), c.questionnaire ? 1u : 0u);
  }
}

// With no registration record, assembly writes no student or address record.
TEST_F(SessionDataTest, AnEmptyRegistrationTableSendsNothing) {
  TAddDataForm(state, context).AssembleStudentData();
  EXPECT_TRUE(session("STUDENT").empty());
  EXPECT_TRUE(session("ADDRESS").empty());
}

class LogTestTest : public SessionDataTest {
 protected:
  // A finished test record for testing period 2 on the demo day; each test uses an SSN of its own
  // because the suite shares the college.
  void testRecord(const std::string& ssn) {
    appendRecord(kStation + QStringLiteral("TEMPTEST.DBF"), {{"SSN", ssn},
                                                              {"CODE", std::string("AR1")},
                                                              {"DATE", demoDay()},
                                                              {"TP", 2.0},
                                                              {"TESTCOMPLT", true},
                                                              {"RESPONSES", std::string("ABCDA")}});
  }
  // Counts a table's records whose SSN field is the given undashed SSN.
  static std::size_t logged(const QString& table, const std::string& ssn) { return recordsOf(table, ssn).size(); }
};

// A local station's finished test reaches the station test list, the station's day log, the period
// 2 master ZOLTTSTM and the checkpoint folder, but not ZOLTTSTT.
TEST_F(LogTestTest, AFinishedTestGoesToTheTestListTheDayLogThePeriodLogAndTheCheckpoint) {
  platform::makeFolders(kExamineeFolder);
  testRecord("123456789");
  TAddDataForm(state, context).LogTest();
  const std::vector<Row> list = recordsOf(kStation + QStringLiteral("ZOLTTSTL.DBF"), "123456789");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].at("RESPONSES"), "ABCDA");
  EXPECT_EQ(list[0].at("TESTCOMPLT"), "T");
  EXPECT_EQ(logged(kStation + QStringLiteral("DATA\\ZOLTTSTD.DBF"), "123456789"), 1u);
  EXPECT_EQ(logged(masters(2) + QStringLiteral("ZOLTTSTM.DBF"), "123456789"), 1u);
  EXPECT_EQ(logged(masters(2) + QStringLiteral("ZOLTTSTT.DBF"), "123456789"), 0u);
  EXPECT_EQ(logged(kExamineeFolder + QStringLiteral("ZOLTTSTL.DBF"), "123456789"), 1u);
  EXPECT_EQ(logged(kExamineeFolder + QStringLiteral("TEMPTEST.DBF"), "123456789"), 1u);
}

// In remote mode the period log changes: ZOLTTSTT receives the test and ZOLTTSTM does not.
TEST_F(LogTestTest, ARemoteStationLogsTheTestInThePeriodTestTable) {
  state.RemoteMode = true;
  state.ExamineeSSN = QStringLiteral("223456789");
  testRecord("223456789");
  TAddDataForm(state, context).LogTest();
  EXPECT_EQ(logged(masters(2) + QStringLiteral("ZOLTTSTT.DBF"), "223456789"), 1u);
  EXPECT_EQ(logged(masters(2) + QStringLiteral("ZOLTTSTM.DBF"), "223456789"), 0u);
}

// SessionGo 0 stops every log, yet the TEMPTEST checkpoint copy is still written.
TEST_F(LogTestTest, AStoppedSessionLogsNothingButStillKeepsItsCheckpoint) {
  platform::makeFolders(kExamineeFolder);
  state.SessionGo = 0;
  testRecord("323456789");
  TAddDataForm(state, context).LogTest();
  EXPECT_EQ(logged(kStation + QStringLiteral("ZOLTTSTL.DBF"), "323456789"), 0u);
  EXPECT_EQ(logged(kStation + QStringLiteral("DATA\\ZOLTTSTD.DBF"), "323456789"), 0u);
  EXPECT_EQ(logged(masters(2) + QStringLiteral("ZOLTTSTM.DBF"), "323456789"), 0u);
  EXPECT_EQ(logged(kExamineeFolder + QStringLiteral("TEMPTEST.DBF"), "323456789"), 1u);
}

TEST_F(SessionDataTest, ReturnedScoresGoIntoTheSessionScores) {
  const QString scorTemp = kStation + QStringLiteral("SCORTEMP.DBF");
  // SCORTEMP is built with the SCORES template's structure and holds two returned scores.
  sessionTable(scorTemp, QStringLiteral("SCORES"),
               {{{"SSN", std::string("123-45-6789")}, {"CODE", std::string("S21")}, {"SCORE", 77.0}, {"DATE", demoDay()}},
                {{"SSN", std::string("123-45-6789")}, {"CODE", std::string("S22")}, {"SCORE", 64.0}, {"DATE", demoDay()}}});
  TAddDataForm(state, context).PostReturnedScores();
  const std::vector<Row> scores = session("SCORES");
  ASSERT_EQ(scores.size(), 2u);
  EXPECT_EQ(scores[0].at("CODE"), "S21");
  // The session SCORES keeps the returned order, and the numeric 64.0 reads back as "64".
  EXPECT_EQ(scores[1].at("SCORE"), "64");
}

TEST_F(SessionDataTest, TheWritingSampleGoesIntoTheSessionEssayWithItsTextAndCheckpoint) {
  platform::makeFolders(kExamineeFolder);
  // The essay record's SSN is dashed here, unlike the undashed SSN of the test records above.
  appendRecord(kStation + QStringLiteral("TEMPESSA.DBF"), {{"SSN", std::string("123-45-6789")},
                                                            {"CODE", std::string("WS1")},
                                                            {"DATE", demoDay()},
                                                            {"PROMPT", std::string("2")},
                                                            {"ESSAY", std::string("Line one.\r\nLine two.")}});
  TAddDataForm(state, context).PostWritingSample();
  const std::vector<Row> essays = session("ESSAY");
  ASSERT_EQ(essays.size(), 1u);
  // The essay text, CR-LF line break included, reaches both the session ESSAY and the checkpoint
  // copy unchanged.
  EXPECT_EQ(essays[0].at("ESSAY"), "Line one.\r\nLine two.");
  EXPECT_EQ(essays[0].at("PROMPT"), "2");
  const std::vector<Row> checkpoint = recordsOf(kExamineeFolder + QStringLiteral("TEMPESSA.DBF"), "123-45-6789");
  ASSERT_EQ(checkpoint.size(), 1u);
  EXPECT_EQ(checkpoint[0].at("ESSAY"), "Line one.\r\nLine two.");
}

// The rows of SessionTableNameTable follow SessionTableNames one for one. SessionTableRow finds a
// row regardless of case and returns nullptr for a name that is not a session table, such as the
// master STUDMAST.
TEST(SessionTablesTest, TheNameTablePairsEverySessionTableInWalkingOrder) {
  const std::vector<SessionTableNameRow>& rows = SessionTableNameTable();
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(SessionTableNames().size()));
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].session, SessionTableNames()[static_cast<int>(i)]);
  ASSERT_NE(SessionTableRow(QStringLiteral("question")), nullptr);
  EXPECT_EQ(SessionTableRow(QStringLiteral("question"))->master, QStringLiteral("QUESMAST"));
  EXPECT_EQ(SessionTableRow(QStringLiteral("QUESTION"))->exportFile, QStringLiteral("RQUEST"));
  EXPECT_EQ(SessionTableRow(QStringLiteral("PLACE"))->importFile, QStringLiteral("PLACER"));
  EXPECT_EQ(SessionTableRow(QStringLiteral("STUDMAST")), nullptr);
}

}  // namespace
}  // namespace posting::testing
