/*
 * Checks how open-session folders become list rows and review texts. The expectations pair each
 * folder's name with the hexadecimal form of the examinee's ID, as 075BCD15 with 123456789. A
 * row's text is four tab-separated columns: name, formatted ID, registration date and status. The
 * review is a list of lines that starts with a fixed heading when a registration record exists.
 * Missing and damaged tables are named in the output and do not stop the listing or the review.
 */
#include "maintenance/OpenSessionFolders.h"

#include "OpenSessionFixture.h"

namespace maintenance::testing {
namespace {

class OpenSessionRows : public OpenSessionFixture {};

TEST_F(OpenSessionRows, StatusWordFollowsTheFolderSettings) {
  // Active=1 reads as Active and Active=0 as Inactive. A folder without settings (075BCD17) and
  // one with any other value (7) both show Unknown.
  settings(QStringLiteral("075BCD15"), "[Status]\r\nActive=1\r\n");
  settings(QStringLiteral("075BCD16"), "[Status]\r\nActive=0\r\n");
  QDir().mkpath(platform::hostPath(folder(QStringLiteral("075BCD17"))));
  settings(QStringLiteral("075BCD18"), "[Status]\r\nActive=7\r\n");
  QStringList statuses;
  // section(tab, 3) keeps the fourth column, the status. The list order is not relied on, so the
  // texts are sorted before comparing.
  for (const OpenSessionRow& row : ListOpenSessionRows(state)) statuses.append(row.id + QLatin1Char(' ') + row.text.section(QLatin1Char('\t'), 3));
  statuses.sort();
  EXPECT_EQ(statuses, QStringList({QStringLiteral("123456789 Active"), QStringLiteral("123456790 Inactive"),
                                   QStringLiteral("123456791 Unknown"), QStringLiteral("123456792 Unknown")}));
}

TEST_F(OpenSessionRows, FolderWhoseNameIsNoHexadecimalNumberIsNotListed) {
  QDir().mkpath(platform::hostPath(folder(QStringLiteral("NOTHEXAB"))));
  QDir().mkpath(platform::hostPath(folder(QStringLiteral("075BCD15"))));
  const QList<OpenSessionRow> rows = ListOpenSessionRows(state);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows.first().id, QStringLiteral("123456789"));
}

TEST_F(OpenSessionRows, RowTextsWithAndWithoutRegistrationRecord) {
  // Without a record the leading zero of the folder's number is lost; with one the stored SSN shows.
  QDir().mkpath(platform::hostPath(folder(QStringLiteral("00BC614E"))));
  // 00BC614E is 12345678, which has only eight digits, so the ID column ends in a space where a
  // ninth digit would be; name and date stay empty.
  EXPECT_EQ(OpenSessionRowFor(state, QStringLiteral("12345678")).text, QStringLiteral("\t123-45-678 \t\tUnknown"));
  settings(QStringLiteral("075BCD15"), "[Status]\r\nActive=0\r\n");
  registration(QStringLiteral("075BCD15"), rivera());
  EXPECT_EQ(OpenSessionRowFor(state, QStringLiteral("123456789")).text,
            QStringLiteral("Rivera, Ana M\t123-45-6789\t03/10/2026\tInactive"));
}

TEST_F(OpenSessionRows, DamagedRegistrationTableIsNamedAndTheOtherFoldersStayListed) {
  // Forty bytes with no table header make the registration table unreadable. Its row names the
  // damage in the name column but still shows the ID taken from the folder's name.
  writeFile(folder(QStringLiteral("075BCD15")) + QStringLiteral("ZOLTREGL.DBF"), QByteArray(40, '\x7f'));
  registration(QStringLiteral("075BCD16"), rivera());
  const QList<OpenSessionRow> rows = ListOpenSessionRows(state);
  ASSERT_EQ(rows.size(), 2);
  QStringList texts{rows.at(0).text, rows.at(1).text};
  texts.sort();
  EXPECT_EQ(texts.at(0), QStringLiteral("(registration record damaged)\t123-45-6789\t\tUnknown"));
  EXPECT_TRUE(texts.at(1).startsWith(QStringLiteral("Rivera, Ana M\t123-45-6789\t03/10/2026")));
}

class OpenSessionReview : public OpenSessionFixture {
 protected:
  QStringList review() { return ReviewOpenSession(state, QStringLiteral("123456789")); }
  static QString name() { return QStringLiteral("075BCD15"); }
  // Builds settings with the profile and options paths, status 0, the given Address and Questions
  // switches, and a two-test profile that maps codes to labels.
  static QByteArray options(const char* address, const char* questions) {
    return QByteArray("[ZOLT Start Testing]\r\nBranching Profile=C:\\QEX\\ZOLTSET\\PROF1.ini\r\n"
                      "Testing Options=C:\\QEX\\ZOLTSET\\OPTS1.ini\r\n[Status]\r\nActive=0\r\n"
                      "[Current Testing Options]\r\nAddress=") +
           address + "\r\nQuestions=" + questions +
           "\r\n[Current Branching Profile]\r\nNumber of Tests=2\r\nCode 1=RAVK1\r\nLabel 1=Reading\r\n"
           "Code 2=VUVU2\r\nLabel 2=Arithmetic\r\n";
  }
  // These are the review's first eight lines: registration fields, status, and only the file names
  // of the profile and options paths, with blank separators.
  static QStringList heading() {
    return {QStringLiteral("Name: \t\tRivera, Ana M"),     QStringLiteral("ID: \t\t123-45-6789"),
            QStringLiteral("Date: \t\t03/10/2026"),        QStringLiteral("Status: \t\tInactive"),
            QString(),                                     QStringLiteral("Branching Profile: \tPROF1.ini"),
            QStringLiteral("Testing Options: \tOPTS1.ini"), QString()};
  }
};

// Address=1 with no ADDRCOMPLT in the record makes the address the current step. Nothing after it
// is reviewed, not even the listed RAVK1.
TEST_F(OpenSessionReview, AddressNotCompleteEndsTheReviewEvenWithTestsListed) {
  settings(name(), options("1", "1"));
  registration(name(), rivera());
  tests(name(), QStringLiteral("ZOLTTSTL"), {{{"CODE", std::string("RAVK1")}}});
  EXPECT_EQ(review(), (heading() + QStringList{QStringLiteral("Current: \t\tAddress")}));
}

// A test table with no records gives "Completed: None". In FinishedTestRecordIsNoTestInProgress
// the table is absent, and no Completed line appears at all.
TEST_F(OpenSessionReview, EmptyTestListWithoutAddressOrQuestionnaireShowsNone) {
  settings(name(), options("0", "0"));
  registration(name(), rivera());
  tests(name(), QStringLiteral("ZOLTTSTL"), {});
  EXPECT_EQ(review(), (heading() + QStringList{QStringLiteral("Completed: \tNone")}));
}

TEST_F(OpenSessionReview, QuestionnaireInProgressShowsTheLastQuestion) {
  settings(name(), options("1", "1"));
  Fields fields = rivera();
  fields["ADDRCOMPLT"] = true;
  fields["QUESCOMPLT"] = false;
  fields["QUESLASTNO"] = 12.0;
  registration(name(), fields);
  EXPECT_EQ(review(), (heading() + QStringList{QStringLiteral("Completed: \tAddress"), QString(),
                                              QStringLiteral("Current: \t\tQuestionnaire"),
                                              QStringLiteral("         \t\tLast question answered: 12")}));
}

// RAVK1 is labelled from the profile, while OTHER is not in the profile and shows its code alone.
// Later Completed lines are padded with spaces so the entries line up.
TEST_F(OpenSessionReview, CompletedTestsWithLabelsAndTheTestInProgress) {
  settings(name(), options("1", "1"));
  Fields fields = rivera();
  fields["ADDRCOMPLT"] = true;
  fields["QUESCOMPLT"] = true;
  registration(name(), fields);
  tests(name(), QStringLiteral("ZOLTTSTL"), {{{"CODE", std::string("RAVK1")}}, {{"CODE", std::string("OTHER")}}});
  // 1 h 2 min 5 s left, as a day fraction.
  tests(name(), QStringLiteral("TEMPTEST"),
        {{{"CODE", std::string("VUVU2")}, {"TESTCOMPLT", false}, {"TESTLASTNO", 7.0}, {"TESTTIME", 3725.0 / 86400.0}}});
  // The address comes first, then the questionnaire, then the tests in table order. A blank line
  // separates the completed block from the test in progress.
  EXPECT_EQ(review(), (heading() + QStringList{QStringLiteral("Completed: \tAddress"),
                                              QStringLiteral("           \t\tQuestionnaire"),
                                              QStringLiteral("           \t\tReading (RAVK1)"),
                                              QStringLiteral("           \t\tOTHER"), QString(),
                                              QStringLiteral("Current: \t\tArithmetic (VUVU2)"),
                                              QStringLiteral("         \t\tLast item Attempted: 7"),
                                              QStringLiteral("         \t\tTime Remaining: 01:02:05")}));
}

// With TESTCOMPLT true the record adds no Current lines. With both switches at 0 and no ZOLTTSTL
// table, the review is the heading alone.
TEST_F(OpenSessionReview, FinishedTestRecordIsNoTestInProgress) {
  settings(name(), options("0", "0"));
  registration(name(), rivera());
  tests(name(), QStringLiteral("TEMPTEST"), {{{"CODE", std::string("VUVU2")}, {"TESTCOMPLT", true}}});
  EXPECT_EQ(review(), heading());
}

// Without the folder only the one line is returned. Once settings and a test list exist but no
// registration, that line replaces the heading and the completed tests still follow.
TEST_F(OpenSessionReview, MissingFolderOrRegistrationGivesNoInformation) {
  EXPECT_EQ(review(), QStringList{QStringLiteral("no information available")});
  settings(name(), options("0", "0"));
  tests(name(), QStringLiteral("ZOLTTSTL"), {{{"CODE", std::string("RAVK1")}}});
  EXPECT_EQ(review(), (QStringList{QStringLiteral("no information available"), QStringLiteral("Completed: \tReading (RAVK1)")}));
}

// Each damaged table gets its own sentence in its place in the review, and the readable test list
// between them is still shown.
TEST_F(OpenSessionReview, DamagedTablesAreReportedAndTheRestIsReviewed) {
  settings(name(), options("0", "0"));
  writeFile(folder(name()) + QStringLiteral("ZOLTREGL.DBF"), QByteArray(40, '\x7f'));
  tests(name(), QStringLiteral("ZOLTTSTL"), {{{"CODE", std::string("RAVK1")}}});
  writeFile(folder(name()) + QStringLiteral("TEMPTEST.DBF"), QByteArray("not a table"));
  EXPECT_EQ(review(), (QStringList{QStringLiteral("The registration record (ZOLTREGL) is damaged and cannot be read."),
                                   QStringLiteral("Completed: \tReading (RAVK1)"), QString(),
                                   QStringLiteral("The record of the test in progress (TEMPTEST) is damaged and cannot be read.")}));
}

}  // namespace
}  // namespace maintenance::testing
