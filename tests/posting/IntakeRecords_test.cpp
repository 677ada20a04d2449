// What the registration screens and the questionnaire screen write into the
// visit's records: each entry in its own post, ADDRCOMPLT only where the
// address is not asked for, answers kept in their registration fields (one-
// character fields, the two fields of other names) and in the inventory's
// RESPONSES character by character.

#include <gtest/gtest.h>

#include "RegistrationFixture.h"
#include "posting/QuestionnaireRecord.h"
#include "posting/RegistrationEntries.h"

namespace {

using posting::testing::kStation;

// Each test starts from a station registration table built from the data directory's ZOLTREGT.DBF.
// It holds one record with SSN 123456789 and ADDRCOMPLT false.
class IntakeRecords : public posting::testing::RegistrationFixture {
 protected:
  void SetUp() override {
    RegistrationFixture::SetUp();
    freshRegistration();
  }
  void freshRegistration() {
    // The old table is removed first, so each call, including those inside loops, leaves just the
    // one seeded record.
    QFile::remove(platform::hostPath(kStation + QStringLiteral("ZOLTREGL.DBF")));
    makeTable(state.DataDir + QStringLiteral("ZOLTREGT.DBF"), kStation + QStringLiteral("ZOLTREGL.DBF"),
              {{"SSN", xbase::Value(std::string("123456789"))}, {"ADDRCOMPLT", xbase::Value(false)}});
  }
  // Returns the first record as field name to text; at() throws if the record is missing. Logical
  // fields read back as "T" or "F".
  std::map<std::string, std::string> registration() { return records(kStation + QStringLiteral("ZOLTREGL.DBF")).at(0); }

  // Builds a question with the given ID and type character, and sizes its responses list to the
  // given count with default entries.
  static core::Question question(const char* id, char type, int responses) {
    core::Question q;
    q.id = QLatin1String(id);
    q.type = QLatin1Char(type);
    q.responses.resize(responses);
    return q;
  }
};

TEST_F(IntakeRecords, EachScreenWritesItsFieldsAndTheAddressPartOnlyWhenTheAddressIsNotAsked) {
  const struct {
    const char* screen;
    std::function<void(const core::SessionState&)> store;
    const char* field;
    const char* value;
  } screens[] = {
      {"privacy notice", [](const core::SessionState& s) { posting::StoreConsent(s, false); }, "CONSENT", "F"},
      {"student ID", [](const core::SessionState& s) { posting::StoreStudentId(s, QStringLiteral("00417733")); }, "AQ38",
       "00417733"},
      {"e-mail", [](const core::SessionState& s) { posting::StoreEmail(s, QStringLiteral("ana.rivera@example.org")); },
       "EMAIL", "ana.rivera@example.org"},
  };
  for (const auto& screen : screens) {
    // Each screen runs twice, with the address asked and not asked. Its own field is written
    // either way, and ADDRCOMPLT becomes "T" only when the address is not asked.
    for (const bool askAddress : {true, false}) {
      SCOPED_TRACE(testing::Message() << screen.screen << (askAddress ? " with" : " without") << " the address asked");
      freshRegistration();
      state.AskAddress = askAddress;
      // Every pass gets a fresh record with ADDRCOMPLT false, so a "T" seen here can only come
      // from this store call.
      screen.store(state);
      const auto record = registration();
      EXPECT_EQ(record.at(screen.field), screen.value);
      EXPECT_EQ(record.at("ADDRCOMPLT"), askAddress ? "F" : "T");
    }
  }
}

TEST_F(IntakeRecords, TheAddressIsStoredAsTypedWithTheTelephonesBracketsAndMarksTheAddressPart) {
  // AskAddress is on, yet storing the address itself sets ADDRCOMPLT to "T". The phone keeps its
  // brackets and dash as typed.
  state.AskAddress = true;
  posting::StoreAddress(state, {QStringLiteral("418 ELM ST, APT 2"), QStringLiteral("CEDAR FALLS"), QStringLiteral("WI"),
                                QStringLiteral("53703"), QStringLiteral("(608)555-0199")});
  const auto record = registration();
  EXPECT_EQ(record.at("STREET"), "418 ELM ST, APT 2");
  EXPECT_EQ(record.at("CITY"), "CEDAR FALLS");
  EXPECT_EQ(record.at("STATE"), "WI");
  EXPECT_EQ(record.at("ZIP"), "53703");
  EXPECT_EQ(record.at("PHONE"), "(608)555-0199");
  EXPECT_EQ(record.at("ADDRCOMPLT"), "T");
}

TEST_F(IntakeRecords, BackgroundAnswersGoToTheirFieldsAndComeBackAsAnswered) {
  posting::QuestionnaireRecord record(state, posting::QuestionnaireRecord::Kind::Background);
  // Each case gives the field written and the text read back. Q8's "10" is stored as "0" but read
  // back as "10", while Q9's "12" is stored as "2" and read back as "2". Q4 goes to SPECIAL3 and
  // Q30 to SPECIAL6.
  const struct {
    core::Question question;
    QString answer;
    const char* field;
    const char* stored;
    QString readBack;
  } cases[] = {
      {question("Q7", 'S', 7), QStringLiteral("5"), "Q7", "5", QStringLiteral("5")},
      {question("Q8", 'S', 12), QStringLiteral("10"), "Q8", "0", QStringLiteral("10")},
      {question("Q9", 'S', 12), QStringLiteral("12"), "Q9", "2", QStringLiteral("2")},
      {question("Q21", 'M', 21), QStringLiteral("010000000000000000001"), "Q21", "010000000000000000001",
       QStringLiteral("010000000000000000001")},
      {question("Q13", 'C', 0), QStringLiteral("3102"), "Q13", "3102", QStringLiteral("3102")},
      {question("Q4", 'C', 0), QStringLiteral("0417"), "SPECIAL3", "0417", QStringLiteral("0417")},
      {question("Q30", 'M', 3), QStringLiteral("101"), "SPECIAL6", "101", QStringLiteral("101")},
  };
  // writeAnswer and storedAnswer take a position number; the cases use 1 to 7 in order, one per
  // case.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question.id.toStdString());
    record.writeAnswer(c.question, ++n, c.answer);
    EXPECT_EQ(registration().at(c.field), c.stored);
    EXPECT_EQ(record.storedAnswer(c.question, n).trimmed(), c.readBack);
  }
  // Q21 has a 21-character field. A question with no field in the record gives nullopt, not zero.
  EXPECT_EQ(record.answerFieldWidth(question("Q21", 'M', 21)), 21);
  EXPECT_FALSE(record.answerFieldWidth(question("Q99", 'S', 2)).has_value());
}

TEST_F(IntakeRecords, TheQuestionShownLastAndTheEndOfTheQuestionnaireAreKept) {
  posting::QuestionnaireRecord record(state, posting::QuestionnaireRecord::Kind::Background);
  // A fresh record reports 0 as the last question shown. QUESCOMPLT must not be "T" until
  // markComplete runs. The variant is written to Q35 and the version to VERSION.
  EXPECT_EQ(record.lastShown(), 0);
  record.recordShown(7);
  EXPECT_EQ(record.lastShown(), 7);
  EXPECT_NE(registration().at("QUESCOMPLT"), "T");
  record.markComplete();
  record.writeVersionAndVariant(QStringLiteral("4"), QStringLiteral("2"));
  const auto stored = registration();
  EXPECT_EQ(stored.at("QUESLASTNO"), "7");
  EXPECT_EQ(stored.at("QUESCOMPLT"), "T");
  EXPECT_EQ(stored.at("VERSION"), "4");
  EXPECT_EQ(stored.at("Q35"), "2");
}

TEST_F(IntakeRecords, InventoryAnswersTakeTheirPlaceInResponses) {
  // RESPONSES starts as "21". Position 3 appends "3" to give "213", and position 1 overwrites to
  // give "313". Position 6 pads the gap with blanks, giving "313  2". Reading position 4, a blank,
  // returns an empty string.
  makeTable(state.DataDir + QStringLiteral("ZOLTTSTT.DBF"), kStation + QStringLiteral("TEMPTEST.DBF"),
            {{"CODE", xbase::Value(std::string("KDW"))}, {"RESPONSES", xbase::Value(std::string("21"))}});
  posting::QuestionnaireRecord record(state, posting::QuestionnaireRecord::Kind::Inventory);
  const core::Question single = question("KDWS", 'S', 3);
  record.writeAnswer(single, 3, QStringLiteral("3"));
  EXPECT_EQ(records(kStation + QStringLiteral("TEMPTEST.DBF")).at(0).at("RESPONSES"), "213");
  record.writeAnswer(single, 1, QStringLiteral("3"));
  EXPECT_EQ(records(kStation + QStringLiteral("TEMPTEST.DBF")).at(0).at("RESPONSES"), "313");
  record.writeAnswer(single, 6, QStringLiteral("2"));
  EXPECT_EQ(records(kStation + QStringLiteral("TEMPTEST.DBF")).at(0).at("RESPONSES"), "313  2");
  EXPECT_EQ(record.storedAnswer(single, 2), QStringLiteral("1"));
  EXPECT_EQ(record.storedAnswer(single, 4), QString());
  record.recordShown(6);
  record.markComplete();
  const auto stored = records(kStation + QStringLiteral("TEMPTEST.DBF")).at(0);
  // For the inventory, the last position shown and completion go to TESTLASTNO and TESTCOMPLT
  // instead of the QUES fields.
  EXPECT_EQ(stored.at("TESTLASTNO"), "6");
  EXPECT_EQ(stored.at("TESTCOMPLT"), "T");
}

TEST_F(IntakeRecords, AStationWithoutARegistrationRecordTakesNoWrite) {
  // With no registration table at the station, storing creates none, and a QuestionnaireRecord
  // reports that it does not exist.
  QFile::remove(platform::hostPath(kStation + QStringLiteral("ZOLTREGL.DBF")));
  posting::StoreEmail(state, QStringLiteral("nobody@example.org"));
  EXPECT_FALSE(exists(kStation + QStringLiteral("ZOLTREGL.DBF")));
  EXPECT_FALSE(posting::QuestionnaireRecord(state, posting::QuestionnaireRecord::Kind::Background).exists());
}

}  // namespace
