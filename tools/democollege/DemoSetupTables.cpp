/*
 * Builds the demo college's setup tables and text files. Every table goes through WriteTable with
 * a file name, a field spec of "NAME,TYPE,LENGTH,DECIMALS;" entries, an optional list of index
 * name and expression pairs, and TableKind::Adt where the table is not DBF. Rows are vectors of
 * Text, Number, Day and Flag values. WriteSetupTables first writes the tables shared by all
 * periods into folders.setDir(). It then writes one full per-period set into each testing period's
 * setup folder. The data comes from the item and passage tests, the profiles, DemoInstitution and
 * the placement levels defined at the end of this file.
 */
#include "democollege/DemoSetupTables.h"

#include <QFile>

#include "democollege/DemoItems.h"
#include "democollege/DemoPassageTests.h"
#include "democollege/DemoProfiles.h"
#include "democollege/DemoSettings.h"
#include "democollege/DemoTable.h"
#include "democollege/Rtf.h"

namespace democollege {
namespace {

// Converts a UTF-8 literal to a QString; s and t keep the many literal rows short.
QString s(const char* text) { return QString::fromUtf8(text); }
// Wraps a literal as a text field value.
xbase::Value t(const char* text) { return Text(s(text)); }

// ---- ZOLTSET ----

void writeTestingPeriods(const DemoFolders& folders, const DemoCalendar& calendar) {
  // Writes one row per calendar period. The TPCATEGORY index puts numbers below 500 under "1", 500
  // to 989 under "2" and 990 and up under "3", each followed by the begin date as DTOS text.
  // Period 12 thus sorts under "1", and period 995 sorts under "3".
  std::vector<Row> rows;
  for (const TestingPeriod& p : calendar.periods())
    rows.push_back({Number(p.number), Day(p.begins), Day(p.ends), Text(p.label)});
  // Ordinary periods first by begin date, then class diagnostics, then special periods.
  WriteTable(folders.setDir(),
             {s("ZOLTTP.DBF"),
              "TPNUMBER,N,3,0;TPBEGDATE,D,8,0;TPENDDATE,D,8,0;TPLABEL,C,40,0;",
              {{"TPCATEGORY", "IIF(TPNUMBER<500,\"1\",IIF(TPNUMBER<990,\"2\",\"3\"))+DTOS(TPBEGDATE)"},
               {"TPBEGDATE", "DTOS(TPBEGDATE)"},
               {"TPNUMBER", "STR(TPNUMBER,3)"}}},
             rows);
}

// Lists the tests by code: item tests first, then passage tests, with the CODE field as the only
// index.
void writeTestCodes(const DemoFolders& folders) {
  std::vector<Row> rows;
  for (const DemoItemTest& test : DemoItemTests())
    rows.push_back({Text(test.code), Text(test.title), Text(test.formLetter), Text(test.file)});
  // Passage tests have no form letter, so their one-character FORM field gets a single space.
  for (const DemoPassageTest& test : DemoPassageTests()) rows.push_back({Text(test.code), Text(test.title), t(" "), Text(test.file)});
  WriteTable(folders.setDir(), {s("TestCode.dbf"), "CODE,C,7,0;TEST,C,40,0;FORM,C,1,0;TESTCODE,C,8,0;", {{"CODE", "CODE"}}}, rows);
}

// Writes the two response layouts as field definitions only, with no rows and no index.
void writeResponseLayouts(const DemoFolders& folders) {
  // The registrar's import takes one comma-delimited line per test.
  WriteTable(folders.setDir(),
             {s("Response.dbf"),
              "SSN,C,11,0;LNAME,C,30,0;FNAME,C,20,0;MNAME,C,1,0;BIRTHDATE,D,8,0;AGE,N,3,0;IDNUMBER,C,11,0;EMAIL,C,50,0;"
              "STREET,C,40,0;CITY,C,25,0;STATE,C,2,0;ZIP,C,10,0;TELEPHONE,C,13,0;Q9,C,1,0;Q22,C,4,0;"
              "CODE,C,7,0;DATE,D,8,0;CORRECT,N,3,0;ATTEMPT,N,3,0;ACCURACY,N,3,0;TRANSFORM,N,4,0;SUBSCORES,C,20,0;"
              "EA,C,2,0;LA,C,2,0;MA,C,2,0;RA,C,2,0;"});
  // The selected-response layout keeps only identification, test code, date, correct count and the
  // MA field.
  WriteTable(folders.setDir(), {s("RespSelt.dbf"), "SSN,C,11,0;LNAME,C,30,0;FNAME,C,20,0;CODE,C,7,0;DATE,D,8,0;CORRECT,N,3,0;MA,C,2,0;"});
}

// Writes the college's own record and the list of college codes.
void writeCollegeSetup(const DemoFolders& folders) {
  // The third address field joins city, state and zip as "city, state" followed by two spaces and
  // the zip.
  WriteTable(folders.setDir(),
             {s("setupsch.dbf"), "SCHFLAG16,N,2,0;SCHFLAG27,N,2,0;SCHTITLE,C,50,0;SCHADDRESS,C,50,0;SCHCITY,C,50,0;"},
             {{Number(1), Number(1), Text(QString::fromLatin1(DemoInstitution::kName)),
               Text(QString::fromLatin1(DemoInstitution::kStreet)),
               Text(QStringLiteral("%1, %2  %3").arg(QLatin1String(DemoInstitution::kCity), QLatin1String(DemoInstitution::kState),
                                                      QLatin1String(DemoInstitution::kZip)))}});
  // Indexed by code and by upper-cased name, so a lookup by name ignores case. The last entry is
  // written with USE false. Code 0417 is the same value as DemoInstitution::kCollegeId.
  WriteTable(folders.setDir(),
             {s("COLLEGID.DBF"), "CODE,C,4,0;COLLEGE,C,56,0;USE,L,1,0;", {{"CODE", "CODE"}, {"COLLEGE", "UPPER(COLLEGE)"}}},
             {{t("0417"), t("Cedar Valley Community College"), Flag(true)},
              {t("0422"), t("Cedar Valley Community College - North Campus"), Flag(true)},
              {t("1108"), t("Lakeview State University"), Flag(true)},
              {t("1215"), t("Northern Prairie Technical College"), Flag(true)},
              {t("2301"), t("Millbrook School of Nursing"), Flag(false)}});
}

// One screen page of messages: a heading and paragraphs shown before a step and another pair shown
// after it, each with its own use flag.
struct MessagePage {
  int number;
  bool beforeUse;
  const char* beforeHeading;
  QStringList before;
  bool afterUse;
  const char* afterHeading;
  QStringList after;
};

// Writes the seven message pages. On pages 3, 5, 6 and 7 both use flags are false, though their
// text is still stored.
void writeMessages(const DemoFolders& folders) {
  const std::vector<MessagePage> pages = {
      {1, true, "Welcome to Cedar Valley Community College",
       {s("Welcome to placement testing at Cedar Valley.  Your results help you and your advisor choose the courses in which you "
          "are most likely to succeed."),
        s("First you will confirm your name, student ID and birth date, then answer a few questions about yourself.  The tests "
          "follow.  Take your time and read each screen carefully."),
        s("If you need help at any point, raise your hand and a proctor will come to you.")},
       true, "Thank You",
       {s("You have finished placement testing.  Please wait for your score report and take it to the Advising Center in "
          "Room 112 of the Student Services Building."),
        s("Please leave your scratch paper at the front desk.")}},
      {2, true, "Background Questionnaire",
       {s("The next screens ask about your education and your plans.  There are no right or wrong answers."),
        s("Choose the answer that fits you best, then click Next.  Advisors use your answers when they review your placement.")},
       true, "Questionnaire Complete", {s("Thank you for answering the questionnaire.  Your placement tests begin next.")}},
      {3, false, "OBRU Index", {s("The next questions ask how you approach learning.  Answer each question honestly.")},
       false, "OBRU Index Complete", {s("Thank you.  The next part of your session will begin shortly.")}},
      {4, true, "Mathematics Placement",
       {s("The next test has multiple-choice questions in mathematics.  Solve each problem and choose the best answer."),
        s("You may use scratch paper but not a calculator.  A short tutorial shows you how to answer before the timed test "
          "begins.")},
       true, "Mathematics Test Complete", {s("You have finished this mathematics test.  Click Next to continue.")}},
      {5, false, "Reading and Writing", {s("The next tests ask questions about short reading passages.")},
       false, "Reading and Writing Complete", {s("You have finished the reading and writing tests.")}},
      {6, false, "Bilingual Tests", {s("The next test may be taken in English or in Spanish.  Choose your language on the next screen.")},
       false, "Bilingual Test Complete", {s("You have finished the bilingual test.")}},
      {7, false, "Career and Study Surveys", {s("The next survey asks about your interests and study habits.  There are no wrong answers.")},
       false, "Survey Complete", {s("Thank you for completing the survey.")}},
  };
  // Each heading and its paragraphs become one RTF document, stored as a std::string in the memo
  // field of an ADT table.
  std::vector<Row> rows;
  for (const MessagePage& page : pages)
    rows.push_back({Number(page.number), Flag(page.beforeUse), RichText(s(page.beforeHeading), page.before).toStdString(),
                    Flag(page.afterUse), RichText(s(page.afterHeading), page.after).toStdString()});
  // Number is the page number from the list; this table has no index.
  WriteTable(folders.setDir(),
             {s("ZOLTMsg.adt"), "Number,N,2,0;BeforeUse,L,1,0;BeforeMsg,M,10,0;AfterUse,L,1,0;AfterMsg,M,10,0;", {}, TableKind::Adt},
             rows);
}

// Writes the test conditions, keyed by profile file name, test code and order. VarField declares
// the field the condition reads, and SQLCond holds one fragment. The order-2 fragments begin with
// AND, so read in order the IAD rows give "EAD_CORRECT >= 35 AND EAD_ACCURACY >= 70".
void writeConditions(const DemoFolders& folders) {
  // The profiles' file names fill the CPT_PRO column, linking each condition to its profile.
  const QString choice = MathChoiceProfile().fileName;
  const QString download = DownloadProfile().fileName;
  WriteTable(folders.setDir(),
             {s("Condition.adt"), "CPT_PRO,C,12,0;Code,C,7,0;Order,N,2,0;VarField,C,40,0;SQLCond,C,80,0;",
              {{"CodeOrder", "Code+STR(Order,2)"}}, TableKind::Adt},
             {
                 // Intermediate algebra only for those who did well in elementary
                 // algebra: most of its 50 items right, few guesses among them.
                 {Text(choice), t("IAD"), Number(1), t("EAD_CORRECT,N,3,0"), t("EAD_CORRECT >= 35")},
                 {Text(choice), t("IAD"), Number(2), t("EAD_ACCURACY,N,3,0"), t("AND EAD_ACCURACY >= 70")},
                 // Imported Accuplacer scores: the algebra diagnostic for arithmetic
                 // passes that have not yet reached college algebra.
                 {Text(download), t("EAD"), Number(1), t("S23,N,6,0"), t("S23 >= 650")},
                 {Text(download), t("EAD"), Number(2), t("S24,N,6,0"), t("AND S24 < 760")},
             });
}

// The course screen's instruction, in the college's words.
void writeCourseInstruction(const DemoFolders& folders) {
  // Writes the course-screen instruction as plain text with CRLF line ends, replacing any earlier
  // file.
  QFile file(folders.in(folders.setDir(), s("COURTEXT.TXT")));
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write("Select the mathematics class you are enrolled in this term.\r\n"
             "Your section number is printed on your class schedule.\r\n");
}

// Writes the privacy notice as an RTF file built by RichText from a heading and three paragraphs.
void writeDisclosure(const DemoFolders& folders) {
  QFile file(folders.in(folders.setDir(), s("DISCLOSE.RTF")));
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(RichText(s("Privacy Notice"),
                      {s("Cedar Valley Community College keeps your placement test results, your answers to the background "
                         "questionnaire and your contact information in your student record."),
                       s("Your results are shared only with college staff who advise you and register you for courses, and "
                         "with other schools only when you ask us in writing.  Federal law gives you the right to see your "
                         "record and to ask for corrections."),
                       s("Choose Yes to show that you have read and understood this notice.")}));
}

// ---- SETUP folders ----

void writeAnswerKeys(const QString& folder) {
  // One answer-key row per test. Item tests take their key and subscore pattern from their own
  // methods. A passage test's pattern is all '1's as long as its key, so a 20-character key gets
  // twenty '1's.
  std::vector<Row> rows;
  for (const DemoItemTest& test : DemoItemTests())
    rows.push_back({Text(test.code), Text(test.answerKey()), Text(test.subscorePattern())});
  for (const DemoPassageTest& test : DemoPassageTests())
    rows.push_back({Text(test.code), Text(test.answerKey), Text(QString(test.answerKey.size(), u'1'))});
  WriteTable(folder, {s("TESTCONF.DBF"), "CODE,C,7,0;KEY,C,100,0;SS_PATTERN,C,100,0;", {{"Code", "CODE"}}}, rows);
}

// The field spec has CODE, the method flag and the error correction, then TWGT0 through TWGT100,
// which makes 101 weight fields. The row lambda puts weights into those fields in list order
// starting at TWGT0. The elementary test passes an empty list.
void writeWeights(const QString& folder) {
  std::string fields = "CODE,C,7,0;TWGTFLAG1,C,1,0;ERROR_CORR,N,5,2;";
  for (int i = 0; i <= 100; ++i) fields += "TWGT" + std::to_string(i) + ",N,6,1;";
  const auto row = [](const QString& code, const char* method, double errorCorrection, const std::vector<double>& weights) {
    Row r{Text(code), Text(QString::fromLatin1(method)), Number(errorCorrection)};
    for (const double w : weights) r.push_back(Number(w));
    return r;
  };
  const DemoItemTest& readiness = DemoItemTestByCode(s("ARD"));
  const DemoItemTest& elementary = DemoItemTestByCode(s("EAD"));
  const DemoItemTest& intermediate = DemoItemTestByCode(s("IAD"));
  // The readiness weights are its conversion table, copied value by value.
  std::vector<double> readinessScale(readiness.conversion.begin(), readiness.conversion.end());
  std::vector<double> intermediateScale;  // corrected raw score 0-45 to 0-100
  // The integer division runs before the conversion to double, so each step truncates. With 45
  // items, k = 10 gives 1000 / 45 = 22, and k = 45 gives 100.
  for (std::size_t k = 0; k <= intermediate.items.size(); ++k) intermediateScale.push_back(static_cast<double>(k * 100 / intermediate.items.size()));
  // The weight studies: the same readiness items scored four other ways.
  std::vector<double> perItem(1, 0.0);
  // TWGT0 holds 0. Each readiness item then weighs 2 if its subscore is 3 or higher, and 1
  // otherwise.
  for (const DemoItem& item : readiness.items) perItem.push_back(item.subscore >= 3 ? 2.0 : 1.0);
  // Method flags 1 to 4 share the same per-item weights. Only the codes ARDW1 to ARDW4 and the
  // flags tell the studies apart.
  WriteTable(folder, {s("TestWgts.dbf"), fields, {{"Code", "CODE"}}},
             {row(readiness.code, "6", 0.0, readinessScale), row(elementary.code, "5", 0.25, {}),
              row(intermediate.code, "7", 0.25, intermediateScale), row(s("ARDW1"), "1", 0.0, perItem),
              row(s("ARDW2"), "2", 0.0, perItem), row(s("ARDW3"), "3", 0.0, perItem), row(s("ARDW4"), "4", 0.0, perItem)});
}

// Numbers print order with one counter running across item tests, passage tests and the imported
// scores, so PRN_CORR runs 1 to n with no gaps. TESTABRV is the first 8 characters of the short
// title in upper case.
void writePrintLabels(const QString& folder) {
  std::vector<Row> rows;
  int order = 0;
  for (const DemoItemTest& test : DemoItemTests())
    // The report's test column is 22 wide: the short title and the form letter fit it.
    rows.push_back({Text(test.code), Text(test.shortTitle), Text(test.shortTitle.left(8).toUpper()), Text(test.formLetter),
                    Number(++order), Number(static_cast<double>(test.items.size()))});
  // For passage tests, the item count is the length of the answer key.
  for (const DemoPassageTest& test : DemoPassageTests())
    rows.push_back({Text(test.code), Text(test.shortTitle), Text(test.shortTitle.left(8).toUpper()), t(" "), Number(++order),
                    Number(static_cast<double>(test.answerKey.size()))});
  // Imported score codes are listed with their names. Each is its own abbreviation, with form "1"
  // and zero items.
  const std::vector<std::pair<const char*, const char*>> scores = {
      {"S21", "Reading Comprehension"}, {"S22", "Sentence Skills"}, {"S23", "Arithmetic"}, {"S24", "Elementary Algebra"},
      {"S25", "College Level Math"},    {"S20", "WritePlacer"},     {"S30", "WritePlacer ESL"}, {"S39", "ESL Listening"}};
  for (const auto& [code, name] : scores)
    rows.push_back({t(code), t(name), t(code), t("1"), Number(++order), Number(0)});
  WriteTable(folder,
             {s("TESTS.DBF"), "CODE,C,7,0;TEST,C,40,0;TESTABRV,C,8,0;FORM,C,1,0;PRN_CORR,N,2,0;NO_ITEMS,N,3,0;", {{"Code", "CODE"}}},
             rows);
}

// Writes the placement levels, their criteria and a one-row input layout.
void writePlacement(const QString& folder) {
  std::vector<Row> levels;
  std::vector<Row> criteria;
  for (const DemoPlacementLevel& level : DemoPlacementLevels()) {
    // The memo message is the placement, a newline, then the comment; it keeps the newline even
    // when the comment is empty.
    const QString message = s(level.placement) + u'\n' + s(level.comment);
    levels.push_back({t(level.code), t(level.subject), t(level.placement), t(level.comment), Number(0), Text(message)});
    int order = 0;
    for (const char* line : level.criteria) criteria.push_back({t(level.code), Number(++order), t(line)});
  }
  // Print order by subject: ESL, reading, English, mathematics.
  for (Row& row : levels) {
    // The first letter of the code picks the print order: "LA01" gets 30, R gets 40, E gets 50,
    // and any other letter gets 60. Row[0] holds the code as std::string, so std::get reads it
    // directly.
    const char subject = std::get<std::string>(row[0])[0];
    row[4] = Number(subject == 'L' ? 30 : subject == 'R' ? 40 : subject == 'E' ? 50 : 60);
  }
  WriteTable(folder,
             {s("PlacLevl.adt"), "CODE,C,4,0;SUBJECTNA,C,30,0;PLACEMENT,C,40,0;COMMENT,C,60,0;PRN_PLAC,N,2,0;PLACEMSG,M,10,0;",
              {{"CODE", "CODE"}}, TableKind::Adt},
             levels);
  // Criteria order restarts at 1 for each level, so the CODE+STR(ORDER,2) key is unique as long as
  // level codes are unique.
  WriteTable(folder,
             {s("PlacCrit.adt"), "CODE,C,4,0;ORDER,N,2,0;SQLCond,C,80,0;", {{"CodeOrder", "CODE+STR(ORDER,2)"}}, TableKind::Adt},
             criteria);
  // The placement inputs the criteria name: CPT scores, results of the
  // diagnostic tests (code, underscore, assessment field) and a questionnaire answer.
  WriteTable(folder,
             {s("PCritTmp.adt"),
              "S21,N,6,0;S22,N,6,0;S23,N,6,0;S24,N,6,0;ARD_CORRECT,N,3,0;ARD_TRANSF_SCR,N,4,0;EAD_CORRECT,N,3,0;"
              "EAD_ACCURACY,N,3,0;IAD_CORRECT,N,3,0;IAD_ACCURACY,N,3,0;Q9,C,1,0;",
              {},
              TableKind::Adt},
             {{Number(0), Number(0), Number(0), Number(0), Number(0), Number(0), Number(0), Number(0), Number(0), Number(0),
               t("")}});
}

// Writes the course sections the course screen lists, with no index.
void writeCourses(const QString& folder) {
  WriteTable(folder,
             {s("Courses.adt"), "Section,C,7,0;Course,C,20,0;Time,C,20,0;Instructor,C,20,0;", {}, TableKind::Adt},
             {{t("MAT090A"), t("Basic Mathematics"), t("MW 8:00-9:15"), t("R. Okonkwo")},
              {t("MAT098A"), t("Elementary Algebra"), t("MW 9:30-10:45"), t("L. Brandt")},
              {t("MAT098B"), t("Elementary Algebra"), t("TR 18:00-19:15"), t("S. Marchetti")},
              {t("MAT110A"), t("Intermediate Algebra"), t("TR 11:00-12:15"), t("J. Whitehorse")},
              {t("MAT140A"), t("College Algebra"), t("MWF 13:00-13:50"), t("P. Lindqvist")}});
}

// Writes the lookup tables for high school, major, placement statement and transfer college. Each
// table is indexed by code and, except the statement table, by upper-cased name. MAJORCOD's SCODE
// picks a row of STATECOD.
void writeCodeTables(const QString& folder) {
  WriteTable(folder,
             {s("HSCODE.DBF"), "CODE,C,4,0;HIGHSCHOOL,C,36,0;USE,L,1,0;", {{"CODE", "CODE"}, {"HIGHSCHOOL", "UPPER(HIGHSCHOOL)"}}},
             {{t("3101"), t("Millbrook Senior High School"), Flag(true)},
              {t("3102"), t("Cedar Falls High School"), Flag(true)},
              {t("3107"), t("Harbor Point Academy"), Flag(true)},
              {t("3115"), t("North Ridge High School"), Flag(true)},
              {t("3122"), t("St. Agnes Catholic High School"), Flag(true)},
              {t("3140"), t("Prairie Valley Charter School"), Flag(true)},
              {t("3199"), t("Riverside High School (closed 2019)"), Flag(false)},
              {t("9998"), t("Home School"), Flag(true)},
              {t("9999"), t("GED or other equivalency"), Flag(true)}});
  WriteTable(folder,
             {s("MAJORCOD.DBF"), "CODE,C,4,0;MAJOR,C,56,0;SCODE,C,2,0;USE,L,1,0;", {{"CODE", "CODE"}, {"MAJOR", "UPPER(MAJOR)"}}},
             {{t("1100"), t("Accounting"), t("BU"), Flag(true)},
              {t("1200"), t("Business Management"), t("BU"), Flag(true)},
              {t("2100"), t("Computer Information Systems"), t("TE"), Flag(true)},
              {t("2300"), t("Welding Technology"), t("TE"), Flag(true)},
              {t("3100"), t("Nursing (ADN)"), t("HE"), Flag(true)},
              {t("3200"), t("Emergency Medical Services"), t("HE"), Flag(true)},
              {t("4100"), t("Liberal Arts Transfer"), t("LA"), Flag(true)},
              {t("4200"), t("Early Childhood Education"), t("LA"), Flag(true)},
              {t("9000"), t("Undecided"), t("UN"), Flag(true)}});
  WriteTable(folder, {s("STATECOD.DBF"), "SCODE,C,2,0;STATEMENT,C,70,0;", {{"SCODE", "SCODE"}}},
             {{t("BU"), t("Business programs require MATH 110 in the first year.")},
              {t("TE"), t("Technical programs require MATH 098 before the second term.")},
              {t("HE"), t("Health programs require MATH 110 and a chemistry course before admission.")},
              {t("LA"), t("Transfer programs require MATH 140 or higher.")},
              {t("UN"), t("Meet with an advisor to choose a program and its math sequence.")}});
  WriteTable(folder,
             {s("TRANCODE.DBF"), "CODE,C,4,0;TRANSFER,C,46,0;USE,L,1,0;", {{"CODE", "CODE"}, {"TRANSFER", "UPPER(TRANSFER)"}}},
             {{t("5101"), t("Lakeview State University"), Flag(true)},
              {t("5102"), t("University of the North Shore"), Flag(true)},
              {t("5110"), t("Bramble Hill College"), Flag(true)},
              {t("5200"), t("Northern Prairie Technical College"), Flag(true)},
              {t("5999"), t("Other college or university"), Flag(true)}});
}

void writeLetters(const QString& folder) {
  const auto lines = [](int first, const QStringList& texts) {
    std::vector<Row> rows;
    int line = first;
    for (const QString& text : texts) rows.push_back({Number(line++), Text(text)});
    return rows;
  };
  // Each line fits the 72 characters of the TEXT field.
  std::vector<Row> score = lines(1, {s("Thank you for completing placement testing at Cedar Valley Community"),
                                     s("College.  Your scores and course placements are listed below.")});
  // Appends the closing lines after the two opening ones.
  for (Row& row : lines(20, {s("Bring this report to your advising appointment."),
                             s("Placements are valid for two years."),
                             s("Questions?  Call the Testing Center at (608) 555-0142.")}))
    score.push_back(row);
  const std::string letterFields = "LINE,N,3,0;TEXT,C,72,0;";
  WriteTable(folder, {s("letterS.dbf"), letterFields}, score);
  WriteTable(folder, {s("letterM.dbf"), letterFields},
             lines(1, {s("Free review sessions for every topic meet in the Math Center, Room 204,"),
                       s("Monday through Thursday from 9 a.m. to 7 p.m.  No appointment is needed."),
                       s("")}));
  // BatchPA gives each of the three diagnostic tests the default MATHDIAG.
  WriteTable(folder, {s("BatchPA.dbf"), "ITEM,C,7,0;DEFAULTS,C,10,0;", {{"Item", "ITEM"}}},
             {{t("ARD"), t("MATHDIAG")}, {t("EAD"), t("MATHDIAG")}, {t("IAD"), t("MATHDIAG")}});
}

// Writes the full per-period set of tables into one folder.
void writePeriodSetup(const QString& folder) {
  writeAnswerKeys(folder);
  writeWeights(folder);
  writePrintLabels(folder);
  writePlacement(folder);
  writeCourses(folder);
  writeCodeTables(folder);
  writeLetters(folder);
}

}  // namespace

// Built once, on the first call. Each level has a code whose first letter sets its print order in
// writePlacement, a subject, a placement, a comment and its criteria fragments in order. Every
// fragment after the first begins with AND or OR.
const std::vector<DemoPlacementLevel>& DemoPlacementLevels() {
  static const std::vector<DemoPlacementLevel> levels = {
      {"EA01", "English", "ENGL 090 Writing Fundamentals", "Meets daily; includes a writing lab.", {"S22 BETWEEN 200 AND 859"}},
      {"EA02", "English", "ENGL 101 College Composition I", "", {"S22 >= 860"}},
      {"LA01", "English as a Second Language", "ESL 050 Academic English", "See the ESL advisor before registering.",
       {"Q9 = '2'", "AND S21 BETWEEN 200 AND 699"}},
      // Algebra readiness is reported on its conversion scale (TRANSF_SCR, 20 to
      // 120); 70 is half of its 40 items right.
      {"MA01", "Mathematics", "MATH 090 Basic Mathematics", "Review arithmetic in the Math Center.",
       {"ARD_CORRECT > 0", "OR S23 > 0"}},
      {"MA02", "Mathematics", "MATH 098 Elementary Algebra", "",
       {"ARD_TRANSF_SCR >= 70", "OR EAD_CORRECT > 0", "OR S23 >= 550"}},
      {"MA03", "Mathematics", "MATH 110 Intermediate Algebra", "",
       {"EAD_CORRECT >= 30", "AND EAD_ACCURACY >= 70", "OR S24 >= 760"}},
      {"MA04", "Mathematics", "MATH 140 College Algebra", "Meets the transfer mathematics requirement.",
       {"IAD_CORRECT >= 27", "AND IAD_ACCURACY >= 70"}},
      {"RA01", "Reading", "READ 080 College Reading Strategies", "", {"S21 BETWEEN 200 AND 779"}},
      {"RA02", "Reading", "No reading course required", "", {"S21 >= 780"}},
  };
  return levels;
}

// Writes the shared tables and text files into the set folder, then the per-period tables.
void WriteSetupTables(const DemoFolders& folders, const DemoCalendar& calendar) {
  writeTestingPeriods(folders, calendar);
  writeTestCodes(folders);
  writeResponseLayouts(folders);
  writeCollegeSetup(folders);
  writeMessages(folders);
  writeConditions(folders);
  writeDisclosure(folders);
  writeCourseInstruction(folders);
  // Every period in the calendar gets its own identical copy of the per-period tables.
  for (const TestingPeriod& period : calendar.periods()) writePeriodSetup(folders.setupDir(period));
}

}  // namespace democollege
