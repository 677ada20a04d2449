/*
 * Tests the import of a downloaded examinee record. The bytes are parsed into a record, its
 * identity is taken over into the session state, and the import writes the returned scores to
 * SCORTEMP and the registration to ZOLTREGL; the tests then read these back field by field.
 * record() builds the bytes from a field count and values by field number, and fields not given
 * keep its defaults.
 */
#include "autopost/AccuplacerImport.h"

#include <gtest/gtest.h>

#include "autopost/RecordFixture.h"
#include "posting/AddDataForm.h"
#include "posting/RegistrationFixture.h"

namespace autopost {
namespace {

using posting::testing::kDemoDay;
using posting::testing::kStation;
using testing::record;

// The demo college's station in auto-post mode with its session tables made
// and emptied, as the mode leaves them before each record.
class AccuplacerImportTest : public posting::testing::RegistrationFixture {
 protected:
  // Auto-post mode is switched on before the session tables are made, and the tables are emptied
  // so every test starts with no rows.
  void SetUp() override {
    RegistrationFixture::SetUp();
    state.AutoPostMode = true;
    posting::TAddDataForm module(state, session);
    module.EnsureSessionTables();
    module.EmptySessionTables();
  }

  // schFlag16 is passed on to the parser. A failed parse fails the test with the parser's message
  // and returns a default record, so the later checks fail rather than crash.
  DownloadedRecord parsed(const QByteArray& bytes, int schFlag16 = 0) {
    RecordParse parse = parseDownloadedRecord(bytes, schFlag16);
    EXPECT_TRUE(parse.record) << parse.message.toStdString();
    return parse.record.value_or(DownloadedRecord{});
  }

  // The takeover runs before the import, so the state already holds the examinee and the test date
  // that the score rows carry.
  void import(const DownloadedRecord& r) {
    TakeOverDownloadedExaminee(state, r, kDemoDay);
    posting::TAddDataForm module(state, session);
    ImportAccuplacerRecord(module, state, r);
  }

  std::vector<std::map<std::string, std::string>> returnedScores() { return records(kStation + "SCORTEMP.DBF"); }
  std::map<std::string, std::string> registration() {
    const auto rows = records(kStation + "ZOLTREGL.DBF");
    // Exactly one row is expected. When there is none, an empty map is returned, and the at()
    // calls on it throw, which gtest reports as a failure.
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? std::map<std::string, std::string>{} : rows.front();
  }
};

// Subtest block i of a 96-field record starts at field 23 + 4i.
QMap<int, QString> block(int i, const char* name, const char* score, const char* error, const char* rank) {
  // Block 1 starts at field 27, and block 11 covers fields 67 to 70, just ahead of the answer
  // fields that begin at 71.
  const int first = 23 + 4 * i;
  return {{first, QString::fromLatin1(name)},
          {first + 1, QString::fromLatin1(score)},
          {first + 2, QString::fromLatin1(error)},
          {first + 3, QString::fromLatin1(rank)}};
}

// Scores, errors and ranks are kept in tenths: 7.25 becomes 73, 0.4 becomes 4, 55 becomes 550 and
// 84 becomes 840. Blank values stay blank. An N/A score and a subtest that the station does not
// keep give no row, and a lower-case name still matches, which leaves three rows in block order.
TEST_F(AccuplacerImportTest, ReturnedScoresTheStationKeepsGoToScortempInTenthsWithTheRecordsTestDate) {
  QMap<int, QString> fields;
  fields.insert(block(1, "ESL LISTENING", "7.25", "0.4", "55"));
  fields.insert(block(2, "WRITEPLACER ESL", "5", "", ""));
  fields.insert(block(3, "ARITHMETIC", "N/A", "2", "3"));         // no score: no record
  fields.insert(block(4, "TYPING SPEED", "40", "1", "50"));       // a subtest the station does not keep
  fields.insert(block(11, "reading comprehension", "84", "4.1", "72"));  // the last block, in lower case
  import(parsed(record(96, fields)));

  const auto rows = returnedScores();
  ASSERT_EQ(rows.size(), 3u);
  const struct {
    const char* code;
    const char* score;
    const char* sem;
    const char* rank;
  } expected[] = {{"S39", "73", "4", "550"}, {"S30", "5", "", ""}, {"S21", "840", "41", "720"}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].code);
    EXPECT_EQ(rows[i].at("CODE"), expected[i].code);
    EXPECT_EQ(rows[i].at("SCORE"), expected[i].score);
    EXPECT_EQ(rows[i].at("CPT_SEM"), expected[i].sem);
    EXPECT_EQ(rows[i].at("CPT_RANK"), expected[i].rank);
    EXPECT_EQ(rows[i].at("SSN"), "900-12-3456");
    EXPECT_EQ(rows[i].at("DATE"), "20240112");  // the record's test date, not today
    EXPECT_EQ(rows[i].at("IDENTIFY"), "T");
    EXPECT_EQ(rows[i].at("DUPLICATE"), "F");
  }
}

TEST_F(AccuplacerImportTest, AnotherRecordReplacesTheReturnedScoresOfTheOneBefore) {
  import(parsed(record(96, block(1, "ARITHMETIC", "60", "5", "40"))));
  // Setting SessionGo and emptying the session tables repeats what happens between two records, so
  // only the second record's score remains afterwards.
  state.SessionGo = 1;
  posting::TAddDataForm(state, session).EmptySessionTables();
  import(parsed(record(96, block(1, "ELEMENTARY ALGEBRA", "70", "5", "40"))));
  const auto rows = returnedScores();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.front().at("CODE"), "S24");
}

TEST_F(AccuplacerImportTest, TheRegistrationRecordHoldsIdentityAddressAnswerCodesAndEmail) {
  // 97 fields: the answer fields start at 71, positions 1 to 3 are Q13, Q22 and Q21.
  import(parsed(record(97, {{8, "new york"},
                            {10, "555 0199"},
                            {12, "2300"},
                            {15, "1"},
                            {16, "6"},
                            {18, "0"},
                            {71, "3101"},
                            {72, "2300"},
                            {73, "ACU"},
                            {74, "MALG2"},
                            {75, "mlast1"},  // letter case ignored
                            {76, "a@b.c"},   // short: looked up as a code, no e-mail
                            {77, "TRYES"},   // no such code: nothing
                            {78, "temperance.okafor@example.net"}})));
  // Values not given in the map, such as the name, birth date and street, come from record()'s
  // defaults. The SSN has no dashes here, while the score rows carry it with dashes.
  const auto reg = registration();
  EXPECT_EQ(reg.at("SSN"), "900123456");
  EXPECT_EQ(reg.at("SSNCPT"), "900123456");
  EXPECT_EQ(reg.at("LNAME"), "OKAFOR");
  EXPECT_EQ(reg.at("FNAME"), "TEMPERANCE");
  EXPECT_EQ(reg.at("MNAME"), "L");
  EXPECT_EQ(reg.at("BIRTHDATE"), "20010917");
  EXPECT_EQ(reg.at("REGDATE"), "20240112");
  EXPECT_EQ(reg.at("STREET"), "12 ORCHARD ROW");
  EXPECT_EQ(reg.at("CITY"), "MILLBROOK");
  EXPECT_EQ(reg.at("STATE"), "NY");
  EXPECT_EQ(reg.at("ZIP"), "43001");
  // A phone number without an area code gets three blanks inside the parentheses; in the next
  // test, (614) 555-0142 keeps its code and loses the space.
  EXPECT_EQ(reg.at("PHONE"), "(   )555-0199");
  EXPECT_EQ(reg.at("MAJOR"), "2300");
  EXPECT_EQ(reg.at("Q22"), "2300");
  EXPECT_EQ(reg.at("Q13"), "3101");
  EXPECT_EQ(reg.at("Q21"), "101000000000000000001");
  EXPECT_EQ(reg.at("Q1"), "5");
  EXPECT_EQ(reg.at("Q2"), "1");
  EXPECT_EQ(reg.at("Q3"), "1");
  EXPECT_EQ(reg.at("Q6"), "");  // only with the second coding
  EXPECT_EQ(reg.at("Q7"), "5");
  EXPECT_EQ(reg.at("Q8"), "2");
  EXPECT_EQ(reg.at("EMAIL"), "temperance.okafor@example.net");
}

TEST_F(AccuplacerImportTest, ARecordWithoutAMajorOrAnswerCodesLeavesThoseFieldsAlone) {
  import(parsed(record(95, {{8, "California"}, {10, "(614) 555-0142"}, {12, "23"}, {16, "9"}})));
  const auto reg = registration();
  EXPECT_EQ(reg.at("STATE"), "CA");
  EXPECT_EQ(reg.at("PHONE"), "(614)555-0142");
  EXPECT_EQ(reg.at("MAJOR"), "");
  EXPECT_EQ(reg.at("Q1"), "");
  EXPECT_EQ(reg.at("EMAIL"), "");
}

TEST_F(AccuplacerImportTest, TheQuestionTableGivesTheResponseCodesAndThePositionedQuestions) {
  // As the expected list shows, the positioned questions come back ordered by question id, not by
  // position; of the response codes, only those of Q9 are compared.
  const QuestionTableLists lists = ReadQuestionTableLists(state.TestDir);
  QStringList positioned;
  for (const PositionedQuestion& q : lists.positioned) positioned << q.questionId + u'@' + QString::number(q.position);
  EXPECT_EQ(positioned, (QStringList{"Q13@1", "Q21@3", "Q22@2"}));
  QStringList codes;
  for (const ResponseCode& r : lists.responseCodes)
    if (r.questionId == u"Q9") codes << r.code + u'=' + r.value;
  EXPECT_EQ(codes, (QStringList{"ENGYES=1", "ENGNO=2"}));
}

TEST_F(AccuplacerImportTest, TheIdentityIsTakenOverAndAnInvalidTestDateBecomesToday) {
  // February 30 is not a valid date, so the test date falls back to kDemoDay. The birth date is
  // held as MM/DD/YYYY, and the 31005 in field 12 gives the major code 3100.
  TakeOverDownloadedExaminee(state, parsed(record(95, {{14, "2024-02-30"}, {12, "31005"}})), kDemoDay);
  EXPECT_EQ(state.ExamineeSSN, "900123456");
  EXPECT_EQ(state.ExamineeID, "900123456");
  EXPECT_EQ(state.LastName, "OKAFOR");
  EXPECT_EQ(state.MajorCode, "3100");
  EXPECT_EQ(state.BirthDate, "09/17/2001");
  EXPECT_EQ(state.TestDate, kDemoDay);
}

}  // namespace
}  // namespace autopost
