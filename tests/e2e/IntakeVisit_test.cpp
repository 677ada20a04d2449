// Whole visits through the registration screens and the background
// questionnaire on a fresh demo college, read back afterwards by an
// independent DBF reader (python3-dbfread): the registration record and the
// period masters hold exactly the answers the examinee gave; a visit the
// administrator breaks off in the middle of the questionnaire resumes at
// that question with the earlier answers kept.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "VisitFixture.h"
#include "VisitScripts.h"

namespace e2e {
namespace {

const Examinee kRosa{QStringLiteral("OKAFOR"), QStringLiteral("ROSA"), QStringLiteral("T"), QStringLiteral("246813579"),
                     QStringLiteral("07141998")};
const QString kRosaId = QStringLiteral("246-81-3579");

using Fields = std::map<QString, QString>;

// The records of a table whose SSN field holds the ID, as python3-dbfread
// reads them: field name -> its text, blanks around it removed (logical
// fields "True" / "False").
std::vector<Fields> independentlyRead(const QString& path, const QString& ssn) {
  static const char* const kScript = R"(
import sys, json, dbfread
table = dbfread.DBF(sys.argv[1], char_decode_errors='strict')
rows = [{name: str(value).strip() if value is not None else '' for name, value in record.items()}
        for record in table if str(record.get('SSN') or '').strip() == sys.argv[2]]
print(json.dumps(rows))
)";
  QProcess reader;
  reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kScript), path, ssn});
  std::vector<Fields> rows;
  if (!reader.waitForFinished(30000) || reader.exitCode() != 0) {
    ADD_FAILURE() << "python3-dbfread could not read " << path.toStdString() << ": "
                  << reader.readAllStandardError().toStdString();
    return rows;
  }
  for (const QJsonValue row : QJsonDocument::fromJson(reader.readAllStandardOutput()).array()) {
    Fields fields;
    const QJsonObject object = row.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) fields[it.key()] = it.value().toString();
    rows.push_back(fields);
  }
  return rows;
}

// The registration screens with this examinee's own entries.
QString rosasRegistration() {
  return QStringLiteral(
      "wait TDiscForm\n"
      "click btnNext\n"  // no choice yet: the answer-required box
      "wait QuesErrForm\n"
      "click btnReturn\n"
      "wait TDiscForm\n"
      "check rbYes on\n"
      "click btnNext\n"
      "wait TIDForm\n"
      "type edID \"0731955\"\n"
      "click btnNext\n"
      "wait TEmailForm\n"
      "type edID \"rosa.okafor@example.org\"\n"
      "click btnNext\n"
      "wait TAddressForm\n"
      "type edStreet \"22 \\\"Mill House\\\", Unit 4\"\n"
      "type edCity \"Millbrook\"\n"
      "type edState \"wi\"\n"
      "type edZip \"53590\"\n"
      "type edPhone \"6085550123\"\n"
      "click btnNext\n"
      "wait TLoginErrForm\n"  // quotation marks and commas together
      "key Space\n"
      "wait TAddressForm\n"
      "clear edStreet\n"
      "type edStreet \"22 Mill House, Unit 4\"\n"
      "click btnNext\n");
}

// Questions 1 to 8.
QString rosasFirstAnswers() {
  return QStringLiteral("wait TQuestViewForm\n") + answer(response(2)) + answer(response(1)) + answer(response(2)) +
         answer(fromList(QStringLiteral("Cedar Valley Community College - North Campus"))) +  // Q4, by list
         answer(response(3)) + answer(response(2)) + answer(response(5)) + answer(response(1));
}

// Questions 9 to the end: an invalid high-school code refused and corrected,
// a multiple choice, a major from the list, no transfer (the transfer college
// is skipped).
QString rosasLaterAnswers() {
  return QStringLiteral("expect-text memQuestion \"Is English your first language?\"\n") + answer(response(1)) +  // Q9
         answer(response(1)) +                                   // Q10, two-line responses
         answer(response(9)) +                                   // Q11, two columns
         answer(response(1) + response(3) + response(4)) +      // AQ35
         QStringLiteral(
             "type edCode \"3199\"\n"  // no longer in use
             "click btnNext\n"
             "expect-message \"You entered an invalid code.\" OK\n"
             "clear edCode\n"
             "type edCode \"3107\"\n"
             "click btnNext\n"
             "expect-message \"Harbor Point Academy\" Yes\n") +  // Q13
         answer(response(2)) + answer(response(3)) + answer(response(2)) + answer(response(1)) + answer(response(2)) +
         answer(response(4)) + answer(response(1)) +                                   // Q14 - Q20
         answer(response(2) + response(11) + response(21)) +                           // Q21
         answer(fromList(QStringLiteral("Nursing (ADN)"))) +                           // Q22
         answer(response(2)) +                                                         // Q23: no transfer
         answer(response(1)) +                                                         // AQ1
         QStringLiteral("expect-text memQuestion \"How did you first hear\"\n") +      // Q24 skipped
         answer(response(5));                                                          // Q25
}

class IntakeVisitTest : public VisitFixture {
 protected:
  QString station(const char* table) const { return onC(QStringLiteral("ZOLTCPT/")) + QLatin1String(table); }
  QString master(const char* table) const { return periodFolder() + QLatin1Char('/') + QLatin1String(table) + QStringLiteral(".DBF"); }

  // The answers the visit gave, as the registration record keeps them.
  static Fields registrationAnswers() {
    return {{"CONSENT", "True"},  {"AQ38", "0731955"},    {"EMAIL", "rosa.okafor@example.org"},
            {"STREET", "22 MILL HOUSE, UNIT 4"}, {"CITY", "MILLBROOK"}, {"STATE", "WI"}, {"ZIP", "53590"},
            {"PHONE", "(608)555-0123"}, {"ADDRCOMPLT", "True"},
            {"Q1", "2"}, {"Q2", "1"}, {"Q3", "2"}, {"SPECIAL3", "0422"}, {"Q5", "3"}, {"Q6", "2"}, {"Q7", "5"}, {"Q8", "1"},
            {"Q9", "1"}, {"Q10", "1"}, {"Q11", "9"}, {"AQ35", "1011"}, {"Q13", "3107"}, {"Q14", "2"}, {"Q15", "3"},
            {"Q16", "2"}, {"Q17", "1"}, {"Q18", "2"}, {"Q19", "4"}, {"Q20", "1"}, {"Q21", "010000000010000000001"},
            {"Q22", "3100"}, {"Q23", "2"}, {"AQ1", "1"}, {"Q24", ""}, {"Q25", "5"}, {"Q35", "1"}, {"QUESCOMPLT", "True"}};
  }

  void expectFields(const std::vector<Fields>& rows, const Fields& expected, const char* table) const {
    ASSERT_EQ(rows.size(), 1u) << table;
    for (const auto& [name, value] : expected) {
      const auto found = rows.front().find(name);
      ASSERT_NE(found, rows.front().end()) << table << " has no " << name.toStdString();
      EXPECT_EQ(found->second, value) << table << " " << name.toStdString();
    }
  }

  void expectMastersHoldTheAnswers() const {
    expectFields(independentlyRead(master("STUDMAST"), kRosaId),
                 {{"Q1", "2"}, {"Q2", "1"}, {"Q3", "2"}, {"Q5", "3"}, {"Q6", "2"}, {"IDNUMBER", "0731955"},
                  {"EMAIL", "rosa.okafor@example.org"}, {"MAJOR", "3100"}, {"SPECIAL3", "0422"}, {"CONSENT", "True"}},
                 "STUDMAST");
    expectFields(independentlyRead(master("ADDRMAST"), kRosaId),
                 {{"STREET", "22 MILL HOUSE, UNIT 4"}, {"CITY", "MILLBROOK"}, {"STATE", "WI"}, {"ZIP", "53590"},
                  {"PHONE", "(608)555-0123"}},
                 "ADDRMAST");
    Fields questions{{"Q7", "5"}, {"Q8", "1"}, {"Q9", "1"}, {"Q10", "1"}, {"Q11", "9"}, {"Q13", "3107"}, {"Q14", "2"},
                     {"Q15", "3"}, {"Q16", "2"}, {"Q17", "1"}, {"Q18", "2"}, {"Q19", "4"}, {"Q20", "1"}, {"Q22", "3100"},
                     {"Q23", "2"}, {"Q24", ""}, {"Q25", "5"}, {"AQ1", "1"}, {"AQ35A", "1"}, {"AQ35B", "0"}, {"AQ35C", "1"},
                     {"AQ35D", "1"}};
    const QString topics = QStringLiteral("010000000010000000001");
    for (int t = 0; t < topics.size(); ++t) questions[QStringLiteral("Q21") + QChar(u'A' + t)] = topics.mid(t, 1);
    expectFields(independentlyRead(master("QUESMAST"), kRosaId), questions, "QUESMAST");
  }
};

TEST_F(IntakeVisitTest, AVisitThroughEveryRegistrationScreenAndQuestionKindReachesTheRecordAndTheMasters) {
  const QString script = QStringLiteral("timeout 30\n") + startTesting() + nameAndIdScreens(kRosa) + confirmIdentity() +
                         nextPage() /* welcome */ + nextPage() /* before the intake */ + rosasRegistration() +
                         rosasFirstAnswers() + rosasLaterAnswers() + nextPage() /* after the intake */ +
                         readingTestAndClosing() + administratorReleasesFinishPage(combination());
  const StationRun run = play(kAdministratorStart, script);
  expectFinished(run);
  expectFields(independentlyRead(station("ZOLTREGL.DBF"), QStringLiteral("246813579")), registrationAnswers(), "ZOLTREGL");
  expectMastersHoldTheAnswers();
}

TEST_F(IntakeVisitTest, AVisitBrokenOffInTheQuestionnaireResumesAtThatQuestionWithItsAnswers) {
  const QString brokenOff = QStringLiteral("timeout 30\n") + startTesting() + nameAndIdScreens(kRosa) + confirmIdentity() +
                            nextPage() /* welcome */ + nextPage() /* before the intake */ + rosasRegistration() +
                            rosasFirstAnswers() + QStringLiteral("wait TQuestViewForm\n") +
                            administratorCombination(combination()) +
                            QStringLiteral("expect-message \"Terminate session?\" Yes\nwait TMainForm\n");
  StationRun run = play(kAdministratorStart, brokenOff);
  expectFinished(run);
  const QString checkpoint = openSessionFolder(kRosa.id) + QStringLiteral("/ZOLTREGL.DBF");
  const std::vector<Fields> kept = independentlyRead(checkpoint, QStringLiteral("246813579"));
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.front().at("QUESLASTNO"), "9");
  EXPECT_EQ(kept.front().at("Q8"), "1");
  EXPECT_EQ(kept.front().at("QUESCOMPLT"), "False");

  // The next visit takes the open session over: the registration screens are
  // done; the questionnaire opens at question 9.
  const QString resumed = QStringLiteral("timeout 30\n") + startTesting() + nameAndIdScreens(kRosa) + confirmIdentity() +
                          nextPage() /* welcome */ + QStringLiteral("wait TQuestViewForm\n") + rosasLaterAnswers() +
                          readingTestAndClosing() + administratorReleasesFinishPage(combination());
  run = play(kAdministratorStart, resumed);
  expectFinished(run);
  expectFields(independentlyRead(station("ZOLTREGL.DBF"), QStringLiteral("246813579")), registrationAnswers(), "ZOLTREGL");
  expectMastersHoldTheAnswers();
}

TEST_F(IntakeVisitTest, EachInventoryOfAProfileStoresItsResponsesAndThePostingHoldsTheStudySkillsScore) {
  QList<int> obru(12, 2);
  QList<int> career;
  for (int q = 0; q < 35; ++q) career << q % 3 + 1;
  QList<int> study(20, 1);
  study[6] = 4;  // item 7 earns nothing
  const QString script =
      QStringLiteral("timeout 30\n") + startTesting(QStringLiteral("INVENTRY.CPR")) + nameAndIdScreens(kRosa) +
      confirmIdentity() + nextPage() /* welcome */ + nextPage() /* before the intake */ + registrationAndQuestionnaire() +
      nextPage() /* after the intake */ + inventory(obru) + inventory(career) + inventory(study) +
      QStringLiteral("wait TResultsForm\nclick btnNext\n") +
      administratorReleasesFinishPage(combination());
  const StationRun run = play(kAdministratorStart, script);
  expectFinished(run);

  std::map<QString, QString> responses;
  for (const Fields& record : independentlyRead(master("ASSEMAST"), kRosaId)) responses[record.at("CODE")] = record.at("RESPONSES");
  // The Career Survey is posted as other tests are, its responses as letters;
  // the OBRU Index and the Study Skills Inventory as answered.
  QString career35;
  for (int r : career) career35 += QChar(u'A' + r - 1);
  EXPECT_EQ(responses, (std::map<QString, QString>{{"OBR", "222222222222"}, {"VRC", career35}, {"KDW", "11111141111111111111"}}));
  // Every item's five points count once for each of its subscores (55 in
  // all); item 7, with one subscore, earned none.
  const std::vector<Fields> scores = independentlyRead(master("SCORMAST"), kRosaId);
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores.front().at("CODE"), "S16");
  EXPECT_EQ(scores.front().at("SCORE"), "270");
}

}  // namespace
}  // namespace e2e
