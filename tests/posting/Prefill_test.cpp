// A returning examinee's registration record filled from the period masters:
// which rule copies what, the omit response mapped back, and the
// questionnaire form check against testing option Rept_No5.

#include <gtest/gtest.h>

#include "RegistrationFixture.h"
#include "posting/ReturningExamineePrefill.h"

namespace posting::testing {
namespace {

// Fixture for prefilling a returning examinee: each test gets an empty station registration table
// shaped like the period template, and an omit list in which only Q5 and Q25 have an omit
// response.
class PrefillTest : public RegistrationFixture {
 protected:
  void SetUp() override {
    RegistrationFixture::SetUp();
    // The station folder has to exist on the host before copyStructureTo can write ZOLTREGL.DBF
    // into it.
    QDir().mkpath(platform::hostPath(kStation));
    // The new station table takes the field layout of the period's ZOLTREGT.DBF and starts with no
    // records, so the only record later is the one prefill() appends.
    xbase::Table::open(host(kPeriodMasters + QStringLiteral("ZOLTREGT.DBF")))
        ->copyStructureTo(host(kStation + QStringLiteral("ZOLTREGL.DBF")));
    // Q5 maps to "7" and Q25 to "6"; a question missing from this list has no omit response, which
    // is why Q6 and Q26 come back blank.
    omits.add(QStringLiteral("Q5"), QStringLiteral("7"));
    omits.add(QStringLiteral("Q25"), QStringLiteral("6"));
  }

  // Appends one record to the named period master, always under the hyphenated id "123-45-6789"
  // that prefill() searches with, so a test gives only the answer fields.
  void master(const char* table, const Fields& fields) {
    Fields all = fields;
    all["SSN"] = std::string("123-45-6789");
    append(kPeriodMasters + QString::fromLatin1(table) + QStringLiteral(".DBF"), all);
  }

  // Prefills a new record that starts with the given values; answers the record.
  std::map<std::string, std::string> prefill(const Fields& start = {}, PrefillSettings settings = {}) {
    {
      // The table lives in this block so the object is gone before records() reopens the file
      // read-only to read the result back.
      auto registration = xbase::Table::open(host(kStation + QStringLiteral("ZOLTREGL.DBF")));
      registration->append();
      // The start values go in before the prefill runs, so they stand for what the record already
      // holds and show which values the prefill keeps.
      for (const auto& [name, value] : start) registration->setValue(name, value);
      // The result is kept in a member because some tests check its addressDone and
      // questionnaireDone flags as well as the written record.
      result = PrefillReturningExaminee(*registration, kPeriodMasters, QStringLiteral("123-45-6789"), settings, omits);
      registration->post();
    }
    // The record appended above is the table's only record, and so its last.
    return records(kStation + QStringLiteral("ZOLTREGL.DBF")).back();
  }

  OmitList omits;
  PrefillResult result;
};

// Answers come from both STUDMAST and QUESMAST; a stored "0" is an omitted answer, so Q5 becomes
// its omit response "7", Q25 becomes "6", and Q6 and Q26, which have no omit response, stay blank.
TEST_F(PrefillTest, AnswersComeBackWithTheOmitResponseOfTheirQuestion) {
  master("STUDMAST", {{"Q1", std::string("3")}, {"Q5", std::string("0")}, {"Q6", std::string("0")}});
  master("QUESMAST", {{"Q25", std::string("0")}, {"Q26", std::string("0")}, {"Q7", std::string("2")}});

  const auto record = prefill();

  EXPECT_EQ(record.at("Q1"), "3");
  EXPECT_EQ(record.at("Q5"), "7") << "an omitted answer is the omit response in the registration record";
  EXPECT_EQ(record.at("Q6"), "") << "a question without an omit response stays unanswered";
  EXPECT_EQ(record.at("Q25"), "6");
  EXPECT_EQ(record.at("Q26"), "");
  EXPECT_EQ(record.at("Q7"), "2");
}

// Values already in the record win over the masters, but a "0" answer is unanswered: Q1 starts as
// "0" and takes the master's "3", while EMAIL, STREET, Q13 and AQ38 (which the master's IDNUMBER
// would fill) keep their start values, and blank fields such as MAJOR and CITY are filled.
TEST_F(PrefillTest, WhatTheRecordHoldsAlreadyIsKept) {
  master("STUDMAST", {{"Q1", std::string("3")}, {"EMAIL", std::string("old@example.org")},
                      {"IDNUMBER", std::string("S1")}, {"MAJOR", std::string("BIOL")}});
  master("ADDRMAST", {{"STREET", std::string("12 Elm St")}, {"CITY", std::string("Cedar Falls")}});
  master("QUESMAST", {{"Q13", std::string("H001")}});

  const auto record = prefill({{"Q1", std::string("0")},
                               {"EMAIL", std::string("new@example.org")},
                               {"AQ38", std::string("S2")},
                               {"STREET", std::string("9 Oak Ave")},
                               {"Q13", std::string("H777")}});

  EXPECT_EQ(record.at("Q1"), "3") << "a \"0\" answer counts as unanswered";
  EXPECT_EQ(record.at("EMAIL"), "new@example.org");
  EXPECT_EQ(record.at("AQ38"), "S2");
  EXPECT_EQ(record.at("MAJOR"), "BIOL");
  EXPECT_EQ(record.at("STREET"), "9 Oak Ave");
  EXPECT_EQ(record.at("CITY"), "Cedar Falls");
  EXPECT_EQ(record.at("Q13"), "H777");
}

// Letter answers are joined into one text by letter position: Q21A "1" is first, Q21B "0" second,
// C to T blanks, and Q21U "1" in place 21, giving "10", 18 blanks and "1".
TEST_F(PrefillTest, OptionAnswersAreJoinedIntoTheirTextFields) {
  master("QUESMAST", {{"Q21A", std::string("1")}, {"Q21B", std::string("0")}, {"Q21U", std::string("1")},
                      {"AQ35A", std::string("1")}, {"AQ37J", std::string("1")}});

  const auto record = prefill();

  EXPECT_EQ(record.at("Q21"), "10                  1");
  EXPECT_EQ(record.at("AQ35"), "1");
  EXPECT_EQ(record.at("AQ37"), "1");
}

// CONSENT is a logical field read back as "T"; SPECIAL1 takes the settings' registration code R6
// over the master's "OLD"; SPECIAL2 is copied as it is; the number 15.0 in SPECIAL4 reads back as
// "15".
TEST_F(PrefillTest, RegistrationCodeAndConsentFromTheStudentMaster) {
  master("STUDMAST", {{"CONSENT", true}, {"SPECIAL1", std::string("OLD")}, {"SPECIAL2", std::string("X2")},
                      {"SPECIAL4", 15.0}});
  PrefillSettings settings;
  settings.registrationCode = QStringLiteral("R6");

  const auto record = prefill({}, settings);

  EXPECT_EQ(record.at("CONSENT"), "T");
  EXPECT_EQ(record.at("SPECIAL1"), "R6");
  EXPECT_EQ(record.at("SPECIAL2"), "X2");
  EXPECT_EQ(record.at("SPECIAL4"), "15");
}

// With no master records the completion flags from the start values are reset to "F", the last
// question number is 0, and the result reports both parts still to do.
TEST_F(PrefillTest, NothingOnFileLeavesAddressAndQuestionnaireToDo) {
  const auto record = prefill({{"ADDRCOMPLT", true}, {"QUESCOMPLT", true}});

  EXPECT_FALSE(result.addressDone);
  EXPECT_FALSE(result.questionnaireDone);
  EXPECT_EQ(record.at("ADDRCOMPLT"), "F");
  EXPECT_EQ(record.at("QUESCOMPLT"), "F");
  EXPECT_EQ(record.at("QUESLASTNO"), "0");
}

// One case of the questionnaire form check: the testing option's form, the form stored in the
// master's Q35, the expected done state, and Q35 after the prefill.
struct FormCase {
  const char* option;    // Rept_No5
  const char* stored;    // the master's Q35
  bool done;
  const char* q35After;
};

// The same fixture and setup as PrefillTest, run once per FormCase below.
class QuestionnaireFormTest : public PrefillTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(QuestionnaireFormTest, AnotherFormIsAnsweredAgain) {
  const FormCase& form = GetParam();
  // Q7 is stored next to Q35 to show that the answers are copied whether or not the form matches.
  master("QUESMAST", {{"Q35", std::string(form.stored)}, {"Q7", std::string("2")}});
  PrefillSettings settings;
  settings.questionnaireForm = QString::fromLatin1(form.option);

  const auto record = prefill({}, settings);

  EXPECT_EQ(result.questionnaireDone, form.done);
  EXPECT_EQ(record.at("QUESCOMPLT"), form.done ? "T" : "F");
  EXPECT_EQ(record.at("QUESLASTNO"), form.done ? "1" : "0");
  EXPECT_EQ(record.at("Q35"), form.q35After);
  EXPECT_EQ(record.at("Q7"), "2") << "the answers stay as a starting point";
}

// Option "1" over stored "1" is done and keeps Q35 "1"; option "2" over stored "1" is not done and
// Q35 becomes "2"; with no option the stored form stands; with no stored form, option "2" still
// counts as done and Q35 stays blank.
INSTANTIATE_TEST_SUITE_P(Forms, QuestionnaireFormTest,
                         ::testing::Values(FormCase{"1", "1", true, "1"}, FormCase{"2", "1", false, "2"},
                                           FormCase{"", "1", true, "1"}, FormCase{"2", "", true, ""}),
                         [](const ::testing::TestParamInfo<FormCase>& c) {
                           // An empty text becomes "None" so each case gets a readable name, for
                           // example option "2" with stored "" gives "Option2StoredNone".
                           const auto part = [](const char* text) { return *text ? std::string(text) : std::string("None"); };
                           return "Option" + part(c.param.option) + "Stored" + part(c.param.stored);
                         });

}  // namespace
}  // namespace posting::testing
