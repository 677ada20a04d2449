/*
 * Drives BuildResponseFile end to end on temporary drives. The fixture seeds student, address,
 * questionnaire and assessment tables for one examinee. Each test writes the Response File section
 * of the station ini, and optionally a layout table, then checks the exact bytes of the written
 * file. The frozen test clock fixes the examinee's age, and the expected file name 075BCD15.RSP
 * follows from the SSN. Further tests check the helpers the builder relies on: the field-group
 * rule by name, AgeOn, PlacementLevel, and the comma, fixed and bar record formats of the table
 * text writer.
 */
#include "posting/ResponseFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimer>

#include "ScriptedInteraction.h"
#include "core/TemporaryDrives.h"
#include "core/ZoltTaSettings.h"
#include "platform/FileOps.h"
#include "platform/ProfileFile.h"
#include "platform/TestClock.h"
#include "posting/TableTextWriter.h"
#include "xbase/field_list.h"
#include "xbase/table.h"

namespace posting {
namespace {

using core::testing::TemporaryDrives;

xbase::Date day(int y, int m, int d) { return xbase::Date::fromYmd(y, m, d); }

// Creates a table on the temporary C drive from a semicolon list of NAME,type,width,decimals
// entries; for example "SSN,C,11,0;" is an 11-character text field.
std::unique_ptr<xbase::Table> makeTable(const TemporaryDrives& drives, const QString& relative, const char* fields) {
  return xbase::Table::create(drives.onC(relative).toStdString(), xbase::parseFieldList(fields));
}

class ResponseFileTest : public ::testing::Test {
 protected:
  // Points the work, exe and station folders at the fake C drive before deriveFolders. It then
  // makes the folders the builder reads and writes: settings, the ZOLTOPEN scratch folder, the
  // station folder and the RSP output folder.
  void SetUp() override {
    state.WorkDir = QStringLiteral("C:\\QEX\\");
    state.ExeDir = QStringLiteral("C:\\QEX\\");
    state.StationDir = QStringLiteral("C:\\ZOLTCPT\\");
    state.deriveFolders();
    for (const char* folder : {"QEX/ZOLTSET", "QEX/ZOLTOPEN", "ZOLTCPT", "RSP"}) drives.makeFolder(QString::fromLatin1(folder));

    auto student = makeTable(drives, "ZOLTCPT/STUDENT.DBF",
                             "SSN,C,11,0;LNAME,C,30,0;FNAME,C,20,0;BIRTHDATE,D,8,0;IDNUMBER,C,10,0;Q1,C,1,0;");
    student->append();
    student->setString("SSN", "123-45-6789");
    // The double quote inside the last name is kept as it is in the comma output, as the first
    // test expects.
    student->setString("LNAME", "O\"NEIL");
    student->setString("FNAME", "ANN");
    // Born 2000-06-15 and the clock reads 2024-06-14, one day before the birthday, so AGE comes
    // out as 23.
    student->setDate("BIRTHDATE", day(2000, 6, 15));
    student->setString("Q1", "3");
    student->post();
    // Only STREET and PHONE are filled; a layout field named TELEPHONE receives PHONE's value.
    auto address = makeTable(drives, "ZOLTCPT/ADDRESS.DBF", "SSN,C,11,0;STREET,C,30,0;PHONE,C,13,0;");
    address->append();
    address->setString("STREET", "12 Elm St");
    address->setString("PHONE", "(608)555-0142");
    address->post();
    std::string questionFields = "SSN,C,11,0;Q7,C,1,0;";
    // Adds the 21 option fields Q21A to Q21U; the layout's single Q21 field of width 21 receives
    // them joined, so B="1" and U="0" give "10".
    for (char c = 'A'; c <= 'U'; ++c) questionFields += std::string("Q21") + c + ",C,1,0;";
    auto question = makeTable(drives, "ZOLTCPT/QUESTION.DBF", questionFields.c_str());
    question->append();
    question->setString("Q7", "2");
    question->setString("Q21B", "1");
    question->setString("Q21U", "0");  // options never answered stay blank and join as nothing
    question->post();
    std::string assessFields = "SSN,C,11,0;CODE,C,7,0;DATE,D,8,0;CORRECT,N,3,0;TRANSF_SCR,N,4,0;";
    // Ten two-digit subscore fields; with SS1=4 and SS10=11 the SUBSCORES column becomes "04",
    // then eight "00" pairs, then "11", twenty characters in all.
    for (int i = 1; i <= 10; ++i) assessFields += "SS" + std::to_string(i) + ",N,2,0;";
    auto assess = makeTable(drives, "ZOLTCPT/ASSESS.DBF", assessFields.c_str());
    const struct {
      const char* code;
      int correct;
      int transformed;
    } tests[] = {{"ARD", 12, 55}, {"EAD", 30, 71}, {"IAD", 7, 0}};
    for (const auto& t : tests) {
      assess->append();
      assess->setString("SSN", "123-45-6789");
      assess->setString("CODE", t.code);
      assess->setDate("DATE", day(2024, 1, 15));
      assess->setInteger("CORRECT", t.correct);
      assess->setInteger("TRANSF_SCR", t.transformed);
      assess->setInteger("SS1", 4);
      assess->setInteger("SS10", 11);
      assess->post();
    }
  }

  // Writes every key of the Response File section into the ini in the work folder; type 1 gives
  // comma-separated lines and type 2 fixed-width ones, as the tests below show.
  void settings(int type, bool prepare, const QString& folder, bool userExit = false, const QString& exitPath = {}) {
    platform::ProfileFile ini(drives.onC(QStringLiteral("QEX/ZOLT_TA.ini")));
    ini.writeInteger(QStringLiteral("Response File"), QStringLiteral("Response File Type"), type);
    ini.writeInteger(QStringLiteral("Response File"), QStringLiteral("Prepare file"), prepare ? 1 : 0);
    ini.writeString(QStringLiteral("Response File"), QStringLiteral("Response File Directory"), folder);
    ini.writeInteger(QStringLiteral("Response File"), QStringLiteral("Execute User Exit"), userExit ? 1 : 0);
    ini.writeString(QStringLiteral("Response File"), QStringLiteral("Server User Exit Path"), exitPath);
  }

  // The layout table's field names pick the output columns and its widths size them; the table is
  // closed at once after it is created.
  void layout(const char* fields) { makeTable(drives, "QEX/ZOLTSET/Response.dbf", fields)->close(); }

  TemporaryDrives drives;
  core::SessionState state;
  // Frozen at 2024-06-14 09:00 and installed by scopedClock for the fixture's lifetime, so ages
  // and time limits are computed against this moment.
  platform::TestClock clock{QDateTime(QDate(2024, 6, 14), QTime(9, 0))};
  platform::ScopedClock scopedClock{clock};
};

const QString kFileName = QStringLiteral("RSP/075BCD15.RSP");  // 123456789 in hexadecimal

// Trace of one line: SSN loses its dashes, O"NEIL fits LNAME's 10 characters, dates print as
// yyyymmdd, MA takes 03 from MA02 and MA03, EB takes 01, and NOTE, which has no source group,
// stays an empty quoted field.
TEST_F(ResponseFileTest, OneCommaLinePerAssessmentWithEveryGroup) {
  layout("SSN,C,11,0;LNAME,C,10,0;AGE,N,3,0;Q1,C,1,0;Q7,C,1,0;Q21,C,21,0;STREET,C,20,0;TELEPHONE,C,13,0;"
         "CODE,C,7,0;DATE,D,8,0;CORRECT,N,3,0;TRANSFORM,N,4,0;SUBSCORES,C,20,0;MA,C,2,0;EB,C,2,0;NOTE,C,5,0;");
  settings(1, true, QStringLiteral("C:\\RSP"));
  const QString written = BuildResponseFile(state, {QStringLiteral("MA02"), QStringLiteral("EB01"), QStringLiteral("MA03")});
  EXPECT_EQ(written, drives.onC(kFileName));
  const std::string text = drives.readFile(kFileName).toStdString();
  const std::string common =
      "\"123456789\",\"O\"NEIL\",23,\"3\",\"2\",\"10\",\"12 Elm St\",\"(608)555-0142\",";
  // Each line ends with CR LF, and the file ends with a single trailing 0x1A byte.
  EXPECT_EQ(text, common + "\"ARD\",20240115,12,55,\"04000000000000000011\",\"03\",\"01\",\"\"\r\n" +
                      common + "\"EAD\",20240115,30,71,\"04000000000000000011\",\"03\",\"01\",\"\"\r\n" +
                      common + "\"IAD\",20240115,7,0,\"04000000000000000011\",\"03\",\"01\",\"\"\r\n\x1a");
  EXPECT_TRUE(QDir(drives.onC(QStringLiteral("QEX/ZOLTOPEN"))).isEmpty()) << "the scratch folder is removed";
}

// With no Response.dbf in ZOLTSET, the file holds just the bare SSN once per assessment, and a
// RESPONSE.DBF is left in the settings folder. This folder setting also carries a trailing
// backslash.
TEST_F(ResponseFileTest, MissingLayoutTableGivesTheIdOnly) {
  settings(3, true, QStringLiteral("C:\\RSP\\"));
  BuildResponseFile(state, {});
  EXPECT_EQ(drives.readFile(kFileName), QByteArray("123456789\r\n123456789\r\n123456789\r\n\x1a"));
  EXPECT_TRUE(platform::fileExists(QStringLiteral("C:\\QEX\\ZOLTSET\\RESPONSE.DBF")));
}

// Fixed width pads text on the right and numbers on the left to the layout widths; 11 + 4 + 5
// gives 20-character lines such as "123456789  ARD    12".
TEST_F(ResponseFileTest, FixedWidthFormat) {
  layout("SSN,C,11,0;CODE,C,4,0;CORRECT,N,5,0;");
  settings(2, true, QStringLiteral("C:\\RSP"));
  BuildResponseFile(state, {});
  EXPECT_EQ(drives.readFile(kFileName),
            QByteArray("123456789  ARD    12\r\n123456789  EAD    30\r\n123456789  IAD     7\r\n\x1a"));
}

// An empty returned path means no file was written; both a cleared Prepare flag and remote mode
// suppress the file.
TEST_F(ResponseFileTest, NothingWrittenUnlessPrepared) {
  layout("SSN,C,11,0;");
  settings(1, false, QStringLiteral("C:\\RSP"));
  EXPECT_EQ(BuildResponseFile(state, {}), QString());
  EXPECT_FALSE(QFile::exists(drives.onC(kFileName)));
  state.RemoteMode = true;  // a remote station never prepares one
  settings(1, true, QStringLiteral("C:\\RSP"));
  EXPECT_EQ(BuildResponseFile(state, {}), QString());
  EXPECT_FALSE(QFile::exists(drives.onC(kFileName)));
}

// The user exit is a shell script that writes its first argument next to itself. The argument ends
// with the RSP name even when the folder is missing and nothing was written, and it equals the
// returned path once the folder exists.
TEST_F(ResponseFileTest, MissingFolderIsReportedAndTheUserExitStillRuns) {
  layout("SSN,C,11,0;");
  // The user exit records the parameter it was given.
  drives.writeFile(QStringLiteral("EXIT/exit.sh"), "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/given.txt\"\n");
  QFile::setPermissions(drives.onC(QStringLiteral("EXIT/exit.sh")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  settings(1, true, QStringLiteral("C:\\NOWHERE"), true, QStringLiteral("C:\\EXIT\\exit.sh"));
  // Captures the message boxes the builder shows, so the test can read their texts instead of
  // waiting on a user.
  qex::testing::ScriptedInteraction boxes;
  EXPECT_EQ(BuildResponseFile(state, {}), QString());
  EXPECT_EQ(boxes.shownTexts(),
            QStringList{"Unable to write response file. Path: C:\\NOWHERE\\ does not exist.\r\n"
                        "Check the Directory for Response File under Customize -> Response File Setup."});
  EXPECT_TRUE(drives.readFile(QStringLiteral("EXIT/given.txt")).trimmed().endsWith("075BCD15.RSP"));

  settings(1, true, QStringLiteral("C:\\RSP"), true, QStringLiteral("C:\\EXIT\\exit.sh"));
  const QString written = BuildResponseFile(state, {});
  EXPECT_EQ(QString::fromLatin1(drives.readFile(QStringLiteral("EXIT/given.txt")).trimmed()), written);
}

// A user exit that cannot be run, or that does not end, is reported and the
// response file is still the result: the closing step goes on.
TEST_F(ResponseFileTest, UserExitsThatCannotRunOrDoNotEndAreReportedAndTheClosingGoesOn) {
  // This box appears each time the program is still running at the 30-second limit; OK waits
  // another round and Cancel stops the program.
  const QString stillRunning = QStringLiteral(
      "The program C:\\EXIT\\hang.sh is still running after 30 seconds.\r\n"
      "OK to wait for it?  Cancel stops it and goes on.");
  const struct {
    const char* name;
    QString exitPath;
    std::vector<core::MessageAnswer> answers;
    QStringList expectedBoxes;  // each a prefix of the box shown
  } cases[] = {
      {"climbs out of its drive", QStringLiteral("C:\\..\\..\\bin\\sh"), {},
       {QStringLiteral("Unable to run the program C:\\..\\..\\bin\\sh.\r\n(Message: ")}},
      {"does not exist", QStringLiteral("C:\\EXIT\\missing.sh"), {},
       {QStringLiteral("Unable to run the program C:\\EXIT\\missing.sh.\r\n(Message: ")}},
      {"never ends, stopped at once", QStringLiteral("C:\\EXIT\\hang.sh"), {core::MessageAnswer::Cancel},
       {stillRunning}},
      {"never ends, waited for once, then stopped", QStringLiteral("C:\\EXIT\\hang.sh"),
       {core::MessageAnswer::Ok, core::MessageAnswer::Cancel}, {stillRunning, stillRunning}},
  };
  layout("SSN,C,11,0;");
  drives.writeFile(QStringLiteral("EXIT/hang.sh"), "#!/bin/sh\nwhile :; do sleep 1; done\n");
  QFile::setPermissions(drives.onC(QStringLiteral("EXIT/hang.sh")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // The time limit passes on the test clock while the station waits for the program.
  QTimer timePasses;
  // A zero-interval timer fires whenever the event loop runs while the builder waits, moving the
  // test clock 30 seconds each time. The 30-second limit set below is therefore reached without
  // real waiting.
  QObject::connect(&timePasses, &QTimer::timeout, [this] { clock.advance(30'000); });
  timePasses.start(0);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settings(1, true, QStringLiteral("C:\\RSP"), true, c.exitPath);
    // The time limit for an outside program is given in seconds and matches the 30 in the expected
    // box text.
    platform::ProfileFile(drives.onC(QStringLiteral("QEX/ZOLT_TA.ini")))
        .writeInteger(QStringLiteral("QEX Options"), QStringLiteral("Outside Program Time Limit"), 30);
    qex::testing::ScriptedInteraction boxes;
    // Queues one answer per still-running box; the pendingAnswers check of 0 below proves each
    // queued answer was used.
    for (const core::MessageAnswer answer : c.answers) boxes.answerNext(answer);

    const QString written = BuildResponseFile(state, {});

    EXPECT_TRUE(written.endsWith(QStringLiteral("075BCD15.RSP"))) << written.toStdString();
    const QStringList shown = boxes.shownTexts();
    // ASSERT rather than EXPECT, so the loop below never indexes past expectedBoxes.
    ASSERT_EQ(shown.size(), c.expectedBoxes.size()) << shown.join(QStringLiteral(" | ")).toStdString();
    for (qsizetype i = 0; i < shown.size(); ++i) EXPECT_TRUE(shown[i].startsWith(c.expectedBoxes[i])) << shown[i].toStdString();
    EXPECT_EQ(boxes.pendingAnswers(), 0);
  }
}

// The group is chosen by the field name alone, ignoring case ("ssn"). Q6 is still a student field,
// while Q7, Q21 and AQ38 belong to the questionnaire. TELEPHONE maps to Address but PHONE to
// nothing, and MD is a placement while ME is not.
TEST(ResponseFieldGroups, NamesDecideTheSource) {
  const struct {
    const char* name;
    ResponseFieldGroup group;
  } cases[] = {
      {"ssn", ResponseFieldGroup::Student},        {"AGE", ResponseFieldGroup::Student},
      {"Q6", ResponseFieldGroup::Student},         {"Q7", ResponseFieldGroup::Questionnaire},
      {"Q21", ResponseFieldGroup::Questionnaire},  {"AQ38", ResponseFieldGroup::Questionnaire},
      {"TELEPHONE", ResponseFieldGroup::Address},  {"PHONE", ResponseFieldGroup::None},
      {"SUBSCORES", ResponseFieldGroup::Assessment}, {"TRANSFORM", ResponseFieldGroup::Assessment},
      {"MD", ResponseFieldGroup::Placement},       {"ME", ResponseFieldGroup::None},
  };
  for (const auto& c : cases) EXPECT_EQ(ResponseFieldGroupOf(QString::fromLatin1(c.name)), c.group) << c.name;
}

TEST(ResponseFile, AgeAndPlacementLevel) {
  // AgeOn counts whole years, rising only on the birthday itself, and returns 0 both for ages of
  // 100 or more and for birth dates after the given day.
  EXPECT_EQ(AgeOn(QDate(2000, 6, 15), QDate(2024, 6, 14)), 23);
  EXPECT_EQ(AgeOn(QDate(2000, 6, 15), QDate(2024, 6, 15)), 24);
  EXPECT_EQ(AgeOn(QDate(2000, 6, 15), QDate(2024, 5, 30)), 23);
  EXPECT_EQ(AgeOn(QDate(1900, 1, 1), QDate(2024, 1, 1)), 0) << "100 or more";
  EXPECT_EQ(AgeOn(QDate(2030, 1, 1), QDate(2024, 1, 1)), 0) << "below 0";
  // PlacementLevel returns the two digits after the given two-letter prefix, here 04 from MA02 and
  // MA04, and an empty string when no code has the prefix.
  EXPECT_EQ(PlacementLevel({QStringLiteral("MA02"), QStringLiteral("ED01"), QStringLiteral("MA04")}, QStringLiteral("MA")), "04");
  EXPECT_EQ(PlacementLevel({QStringLiteral("ED01")}, QStringLiteral("RA")), "");
}

// NAME of width 6 cuts "Lee \"Jr" to "Lee \"J". Quoting wraps only text fields and leaves inner
// quotes untouched. Dates print as yyyymmdd and logicals as T or F. SCORE 12.5 is trimmed in comma
// and bar output but right-aligned to 5 characters in fixed output.
TEST(TableTextWriter, FormatsByFieldType) {
  TemporaryDrives drives;
  auto table = makeTable(drives, "T.DBF", "NAME,C,6,0;BORN,D,8,0;OK,L,1,0;SCORE,N,5,1;");
  table->append();
  table->setString("NAME", "Lee \"Jr");
  table->setDate("BORN", day(1999, 12, 31));
  table->setLogical("OK", true);
  table->setDouble("SCORE", 12.5);
  table->post();
  table->append();
  table->setString("NAME", "Al");
  table->post();
  table->first();
  EXPECT_EQ(FormatRecordLine(*table, TextLayout::Comma, true), "\"Lee \"J\",19991231,T,12.5");
  EXPECT_EQ(FormatRecordLine(*table, TextLayout::Fixed, false), "Lee \"J19991231T 12.5");
  EXPECT_EQ(FormatRecordLine(*table, TextLayout::Bar, false), "Lee \"J|19991231|T|12.5");
  EXPECT_EQ(FormatRecordLine(*table, TextLayout::Bar, true), "\"Lee \"J\"|19991231|T|12.5");
  table->next();
  // The second record sets only NAME, so fixed output gives 8 spaces for the blank date, F for the
  // unset logical and 5 spaces for the blank number.
  EXPECT_EQ(FormatRecordLine(*table, TextLayout::Fixed, false), "Al            F     ");

  ASSERT_TRUE(WriteTableBarText(*table, drives.onC(QStringLiteral("out.txt")), false));
  // In the bar file, blank fields leave nothing between the bars, each record ends with CR LF, and
  // the file ends with a trailing 0x1A byte.
  EXPECT_EQ(drives.readFile(QStringLiteral("out.txt")), QByteArray("Lee \"J|19991231|T|12.5\r\nAl||F|\r\n\x1a"));
  table->zap();
  // After zap the write still reports success but creates no file.
  ASSERT_TRUE(WriteTableText(*table, drives.onC(QStringLiteral("out.txt")), true));
  EXPECT_FALSE(QFile::exists(drives.onC(QStringLiteral("out.txt")))) << "a table without records gives no file";
}

}  // namespace
}  // namespace posting
