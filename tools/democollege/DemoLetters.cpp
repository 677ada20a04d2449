/*
 * Writes the tables and settings that the letters and the counseling report read into the demo
 * folders. WriteLetterSetup is the single entry point. It writes the letter texts into each
 * testing period's setup folder, then the ability-to-benefit letter setup, the catalogue entries
 * of the short inventory and the ability-to-benefit form, and the norms and interventions tables.
 * Last come the letters options, derived from the STANDARD.COP section that
 * WriteProfilesAndOptions writes, so that function must have run first. LettersProfile supplies
 * the matching branching profile, built once on its first call.
 */
#include "democollege/DemoLetters.h"

#include <QFile>
#include <map>

#include "core/TestCatalogue.h"
#include "core/ZoltOptsSettings.h"
#include "democollege/DemoItems.h"
#include "democollege/DemoTable.h"
#include "democollege/Rtf.h"
#include "xbase/table.h"

namespace democollege {
namespace {

// Converts UTF-8 literals so the letter texts and names can be passed as QString.
QString s(const char* text) { return QString::fromUtf8(text); }

std::vector<Row> lines(int first, const QStringList& texts) {
  std::vector<Row> rows;
  int line = first;
  for (const QString& text : texts) rows.push_back({Number(line++), Text(text)});
  return rows;
}

// Opening lines are numbered from 1 and closing lines from 20, so an opening of up to 19 lines
// never collides with the closing block; two opening and six closing lines give 1 to 2 and 20 to
// 25.
std::vector<Row> letter(const QStringList& opening, const QStringList& closing) {
  std::vector<Row> rows = lines(1, opening);
  for (Row& row : lines(20, closing)) rows.push_back(row);
  return rows;
}

// Each line fits the 72 characters of the TEXT field.
void writeLetterTexts(const QString& folder) {
  // Shared field layout of the three tables: a three-digit line number, then the text.
  const std::string fields = "LINE,N,3,0;TEXT,C,72,0;";
  WriteTable(folder, {s("letter1.dbf"), fields},
             letter({s("Congratulations on completing placement testing at Cedar Valley."),
                     s("Based on your results, you may register for the courses below.")},
                    {s("Bring this letter to your advising appointment.  Placements are valid"),
                     s("for two years from the date of testing."), QString(), s("Sincerely,"), QString(),
                     s("Testing Center Staff")}));
  WriteTable(folder, {s("letter2.dbf"), fields},
             letter({s("Thank you for taking the placement tests at Cedar Valley.  This letter"),
                     s("lists your results and the courses they place you in.")},
                    {s("If you believe a result does not reflect your skills, you may retest"),
                     s("once after fourteen days.  Ask at the Testing Center, Room 118."), QString(), s("Sincerely,"),
                     QString(), s("Testing Center Staff")}));
  // The counseling report's closing text has only body lines, numbered 1 to 3, and no separate
  // closing block.
  WriteTable(folder, {s("letterc.dbf"), fields},
             lines(1, {s("Advisor notes:  review the placements with the student and confirm the"),
                       s("first-term schedule.  Refer ESL and reading placements to the learning"),
                       s("specialist.  File this report in the student's advising folder.")}));
}

// Writes a single RPTSETUP row keyed by TPNUMBER 999 into the setup folder as an ADT table. Its
// three memo fields hold RichText output: the two blocks pass an empty first argument, and the
// letterhead passes a name and a line under it.
void writeAtbSetup(const DemoFolders& folders) {
  WriteTable(folders.setDir(),
             {s("RPTSETUP.adt"), "TPNUMBER,N,3,0;VERSION,C,10,0;BLOCK1,M,10,0;BLOCK2,M,10,0;LETTERHD,M,10,0;", {},
              TableKind::Adt},
             {{Number(999), Text(s("1")),
               RichText(QString(), {s("This letter reports the results of the ability-to-benefit tests you took at "
                                      "Cedar Valley Community College.  Federal student aid requires a passing "
                                      "result on each part for students without a high school diploma.")})
                   .toStdString(),
               RichText(QString(), {s("A minimum scaled score of 97 is required on each test.  You may retest after "
                                      "fifteen days; ask the Financial Aid Office for a retest slip.")})
                   .toStdString(),
               RichText(s("Cedar Valley Community College"), {s("Financial Aid Office")}).toStdString()}});
}

// Cedar Valley's OBRU Index has twelve questions: scales A to D two each, E
// to H one each; every fourth question is worded the other way round.
constexpr const char* kObruKey = "+++-+++-+++-";
// One digit per question naming the subscore it counts toward, aligned with kObruKey; digits 1 to
// 4 appear twice and 5 to 8 once, which gives the SubscoreCount of 8 written below.
constexpr const char* kObruPattern = "123456781234";
// Catalogue numbers of the two entries written by writeInventoryCatalogue.
constexpr int kObruNumber = 81;
constexpr int kAtbNumber = 91;

void writeInventoryCatalogue(const DemoFolders& folders) {
  // Both entries go into the catalogue file in the test folder.
  const QString catalogue = folders.in(folders.testDir(), QString::fromLatin1(core::TestCatalogue::kFileName));
  using C = core::TestCatalogue;
  // ItemCount 12 must match the lengths of kObruKey and kObruPattern and the 12 items given for
  // this test in LettersProfile.
  core::TestCatalogue::writeEntry(catalogue, kObruNumber,
                                  {{C::FullTitle, s("OBRU Index")}, {C::FormLetter, s(" ")}, {C::Code, s("OBR")},
                                   {C::ItemCount, s("12")}, {C::ShortTitle, s("OBRU Index")}, {C::TimeLimit, s("0")},
                                   {C::ContentTable, s("OBRUQUES")},
                                   {C::AnswerKey, s(kObruKey)}, {C::SubscorePattern, s(kObruPattern)},
                                   {C::SubscoreCount, s("8")}});
  // Unlike the inventory above, the ability-to-benefit entry carries no answer key and no subscore
  // pattern.
  core::TestCatalogue::writeEntry(catalogue, kAtbNumber,
                                  {{C::FullTitle, s("NUVIK Ability-to-Benefit Test")}, {C::FormLetter, s("A")},
                                   {C::Code, s("NVA")}, {C::ItemCount, s("40")}, {C::ShortTitle, s("NUVIK ATB")},
                                   {C::TimeLimit, s("30")}, {C::ContentTable, s("NUVIK1")}});
}

// Norms of the demo's short inventory: two-question scales average 6, one-question scales 3.
void writeNorms(const DemoFolders& folders) {
  // Each tuple holds a scale name, its mean and its standard deviation; the first row is the
  // total.
  const std::vector<std::tuple<const char*, double, double>> scales = {
      {"Total", 36.0, 7.0},         {"Control/Responsibility", 6.0, 2.0}, {"Competition", 6.2, 2.1},
      {"Task Precision", 5.8, 1.9}, {"Expectations", 6.0, 2.0},           {"Wellness", 3.1, 1.1},
      {"Time Management", 3.0, 1.2}, {"College Involvement", 2.9, 1.0},   {"Family Involvement", 3.2, 1.2}};
  std::vector<Row> rows;
  // MEAN_L is the mean raised by 0.4, while SD_L repeats the deviation; for Total this writes
  // 36.0, 7.0, 36.4 and 7.0.
  for (const auto& [name, mean, deviation] : scales)
    rows.push_back({Text(s(name)), Number(mean), Number(deviation), Number(mean + 0.4), Number(deviation)});
  WriteTable(folders.setDir(), {s("MeanSD.dbf"), "SCALE,C,25,0;MEAN_D,N,6,1;SD_D,N,6,1;MEAN_L,N,6,1;SD_L,N,6,1;"}, rows);
  // Each row pairs a class with a counseling service; the last row's class text starts with '#'
  // and its counseling column is empty.
  WriteTable(folders.setDir(), {s("Interven.dbf"), "CLASSES,C,40,0;COUNSELING,C,40,0;"},
             {{Text(s("COLL 101 First-Year Seminar")), Text(s("Success coaching"))},
              {Text(s("COLL 110 Study Strategies")), Text(s("Individual counseling"))},
              {Text(s("COLL 120 Time and Money")), Text(s("Group counseling"))},
              {Text(s("CARE 100 Career Exploration")), Text(s("Tutoring referral"))},
              {Text(s("Other _______________________")), Text(s("Other _______________________"))},
              {Text(s("#Advisor initials: _______")), Text(QString())}});
}

void writeLettersOptions(const DemoFolders& folders) {
  using S = core::ZoltOptsSettings;
  // The same options settings file in the setup folder that writeOptions fills for the fixed
  // definitions.
  const S options(folders.in(folders.setDir(), QString::fromLatin1(S::kFileName)));
  // Starts from a copy of the standard options, so every key not overridden below keeps its
  // STANDARD.COP value.
  platform::ProfileFile::Entries changed = options.profile().readSection(S::sectionFor(QStringLiteral("STANDARD.COP")));
  // Score report printed only; every letter; the diagnostic letter on screen,
  // then printed; the letters from this visit's own records (placement option 0).
  const std::map<QString, QString> letters{{QStringLiteral("BasicRpt"), QStringLiteral("2")},
                                           {QStringLiteral("PlaceOpt"), QStringLiteral("0")},
                                           {QStringLiteral("Prnrept1"), QStringLiteral("1")},
                                           {QStringLiteral("Prnrept2"), QStringLiteral("1")},
                                           {QStringLiteral("Prnrept3"), QStringLiteral("1")},
                                           {QStringLiteral("Rept_No7"), QStringLiteral("4")}};
  // Only keys already present in the copied section are changed, matched without regard to case; a
  // name in the map that the section lacks is not added.
  for (auto& [key, value] : changed)
    for (const auto& [name, letterValue] : letters)
      if (key.compare(name, Qt::CaseInsensitive) == 0) value = letterValue;
  // Stores the edited entries as the LETTERS.COP section and leaves STANDARD.COP unchanged.
  options.profile().replaceSection(S::sectionFor(QString::fromLatin1(kLettersOptions)), changed);
  // The marker is written here because LETTERS.COP is not among the fixed options definitions
  // whose markers WriteProfilesAndOptions writes.
  QFile marker(folders.in(folders.program, QString::fromLatin1(kLettersOptions)));
  marker.open(QIODevice::WriteOnly | QIODevice::Truncate);
  marker.write("Testing options: every letter and the counseling report\r\n");
}

}  // namespace

// The readiness test is looked up by code on every call, but only the first call's result enters
// the static profile.
const DemoProfile& LettersProfile() {
  const DemoItemTest& readiness = DemoItemTestByCode(s("ARD"));
  // Each test's fields follow DemoProfileTest: file, code, time, status, label, printSubscore,
  // checkRetest, retestNumber and item count. Only the item test has retest checking, and its item
  // count comes from its item list.
  static const DemoProfile profile{
      s("LETTERS.CPR"), "Branching profile: the OBRU Index, algebra readiness and the NUVIK ATB form, with every letter",
      {{s("OBRUQUES"), s("OBR"), s("0"), QString(), s("OBRU Index"), true, false, 1, 12},
       {readiness.file, readiness.code, QString::number(readiness.timeLimit), QString(), s("Algebra Readiness"), false, true, 1,
        static_cast<int>(readiness.items.size())},
       {s("NUVIK1"), s("NVA"), s("30"), QString(), s("NUVIK Ability-to-Benefit"), true, false, 1, 40}}};
  return profile;
}

void WriteLetterSetup(const DemoFolders& folders, const DemoCalendar& calendar) {
  // Every testing period gets its own copy of the letter texts; the remaining steps write shared
  // setup once.
  for (const TestingPeriod& period : calendar.periods()) writeLetterTexts(folders.setupDir(period));
  writeAtbSetup(folders);
  writeInventoryCatalogue(folders);
  writeNorms(folders);
  writeLettersOptions(folders);
}

}  // namespace democollege
