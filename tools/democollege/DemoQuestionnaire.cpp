/*
 * Defines the demo questionnaire as a static list of questions and writes it into a ZOLTQUES ADT
 * table in the test folder. Each question gets one row per question line, one per response line
 * and one for its caption. WriteQuestionnaire numbers the questions by their place in the list and
 * gives each question's rows a running LINE_SEQ. It also splits responses at line breaks, lays out
 * long response lists in two columns, and attaches code tables and download codes. The table is
 * indexed on question number plus sequence, on question number, and on question id.
 */
#include "democollege/DemoQuestionnaire.h"

#include "democollege/DemoTable.h"

namespace democollege {
namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// Twenty-one topics, one for each letter from A to U in the ids that WriteQuestionnaire gives
// Q21's responses.
QStringList topics() {
  return {s("Financial aid"), s("Tutoring and study help"), s("Disability services"),
          s("Veterans services"), s("Child care"), s("Career planning"), s("Transfer to a university"),
          s("Student clubs"), s("Athletics"), s("Evening classes"), s("Online classes"),
          s("Health programs"), s("Business programs"), s("Technical programs"), s("Honors program"),
          s("English language help"), s("Adult basic education"), s("Work-study jobs"), s("Housing"),
          s("Counseling services"), s("Library services")};
}

// The caption of a question, and every line of it, is printed on the
// counseling report unless the question is kept from it; the omit flag marks the response a student may pick
// instead of answering.
constexpr const char* kFields =
    "Q_ID,C,4,0;Q_NO,N,3,0;LINE_SEQ,N,3,0;NO_QLINES,N,2,0;QLINE_NO,N,2,0;NO_R,N,2,0;Q_TYPE,C,1,0;R_NO,N,2,0;"
    "NO_RLINES,N,1,0;RLINE_NO,N,1,0;NO_RCOLS,N,1,0;R_COL_NO,N,1,0;Q_R_STRING,C,80,0;VERSION,C,1,0;PRINT,L,1,0;"
    "OMIT,L,1,0;CPTCODE,C,10,0;RPT_LABEL,C,30,0;CODE_TABLE,C,8,0;NOTES,C,40,0;";

// The third edition: question 25 (the transfer college) is skipped for an
// examinee who does not plan to transfer.
constexpr const char* kEdition = "3";

// Only these four type 'C' questions name a code table; every other id yields an empty string,
// which is written as an empty CODE_TABLE.
QString codeTableOf(const QString& id) {
  if (id == QLatin1String("Q13")) return s("HSCODE");
  if (id == QLatin1String("Q22")) return s("MAJORCOD");
  if (id == QLatin1String("Q24")) return s("TRANCODE");
  if (id == QLatin1String("Q4")) return s("COLLEGID");
  return {};
}

}  // namespace

const std::vector<DemoQuestion>& DemoQuestions() {
  // Each entry gives id, type, question lines, responses and caption, optionally followed by
  // response codes, the omit response, the download position and whether the counseling report
  // shows it. Q5's trailing 7 marks its seventh response, Omit.
  static const std::vector<DemoQuestion> questions = {
      {s("Q1"), 'S', {s("Which best describes you as a student at Cedar Valley?")},
       {s("First-time college student"), s("Transfer from another college"), s("Returning after time away"),
        s("High school student taking college classes"), s("Taking a class for personal interest")},
       s("Student type")},
      {s("Q2"), 'S', {s("Do you plan to attend full time (12 credits or more)"), s("or part time?")},
       {s("Full time"), s("Part time")}, s("Attendance")},
      {s("Q3"), 'S', {s("When do you plan to take most of your classes?")},
       {s("During the day"), s("In the evening or on weekends")}, s("Class time")},
      {s("Q4"), 'C', {s("Which college or campus do you plan to attend?")}, {}, s("College")},
      {s("Q5"), 'S', {s("How many hours a week do you expect to work at a job"), s("while you are in school?")},
       {s("None"), s("1 to 10 hours"), s("11 to 20 hours"), s("21 to 30 hours"), s("31 to 40 hours"), s("More than 40 hours"),
        s("Omit")},
       s("Hours of work"), {}, 7},
      {s("Q6"), 'S', {s("What is the highest level of education you have completed?")},
       {s("Some high school"), s("High school diploma"), s("GED or equivalency"), s("Some college"), s("Associate degree"),
        s("Bachelor's degree or higher")},
       s("Education")},
      {s("Q7"), 'S', {s("What is the highest mathematics course you have completed?")},
       {s("General or business math"), s("Pre-algebra"), s("Algebra I"), s("Geometry"), s("Algebra II"),
        s("Precalculus or trigonometry"), s("Calculus")},
       s("Last math course"),
       {s("MGEN"), s("MPRE"), s("MALG1"), s("MGEO"), s("MALG2"), s("MPREC"), s("MCALC")}},
      {s("Q8"), 'S', {s("How long ago did you take your last mathematics course?")},
       {s("Less than 1 year"), s("1 to 2 years"), s("3 to 5 years"), s("More than 5 years")}, s("Time since math"),
       {s("MLAST0"), s("MLAST1"), s("MLAST3"), s("MLAST5")}},
      {s("Q9"), 'S', {s("Is English your first language?")}, {s("Yes"), s("No")}, s("English first language"),
       {s("ENGYES"), s("ENGNO")}},
      {s("Q10"), 'S', {s("Which statement best describes how you study?")},
       {s("I study a little every day and review\nbefore each test"), s("I study mostly in the days\nbefore a test"),
        s("I study with a group or a tutor\nmost weeks"), s("I rarely have time to study\noutside of class")},
       s("Study pattern")},
      {s("Q11"), 'S', {s("How many credits do you plan to take this term?")},
       {s("1 to 3"), s("4 to 6"), s("7 to 9"), s("10 to 11"), s("12 to 14"), s("15 to 17"), s("18 or more"), s("Not sure yet"),
        s("Non-credit only"), s("Auditing only")},
       s("Credits planned")},
      {s("AQ35"), 'M', {s("Which of these do you have at home?"), s("Choose all that apply.")},
       {s("A computer or laptop"), s("Internet access"), s("A quiet place to study"), s("A printer")}, s("Study resources")},
      {s("Q13"), 'C', {s("Choose the high school you graduated from or last attended.")}, {}, s("High school"), {}, 0, 1},
      {s("Q14"), 'S', {s("When did you graduate from high school or earn a GED?")},
       {s("This year"), s("1 to 2 years ago"), s("3 to 5 years ago"), s("6 to 10 years ago"), s("More than 10 years ago"),
        s("I have not finished high school")},
       s("Years since high school")},
      {s("Q15"), 'S', {s("How do you expect to pay for college?")},
       {s("Mostly from my own savings or work"), s("Mostly from family support"),
        s("Mostly from grants, scholarships\nor financial aid"), s("Mostly from loans"), s("My employer will pay")},
       s("Paying for college")},
      {s("Q16"), 'S', {s("Have you taken a college course before?")}, {s("Yes"), s("No")}, s("Earlier college")},
      {s("Q17"), 'S', {s("How would you rate your reading skills?")},
       {s("Excellent"), s("Good"), s("Fair"), s("Poor")}, s("Reading self-rating")},
      {s("Q18"), 'S', {s("How would you rate your writing skills?")},
       {s("Excellent"), s("Good"), s("Fair"), s("Poor")}, s("Writing self-rating")},
      {s("Q19"), 'S', {s("Which best describes your goal at Cedar Valley?")},
       {s("Associate degree"), s("Certificate"), s("Transfer"), s("Job skills"), s("Personal interest"), s("Apprenticeship"),
        s("Licence renewal"), s("High school credit"), s("Not decided")},
       s("Educational goal")},
      {s("Q20"), 'S', {s("How far do you live from the campus?")},
       {s("Less than 5 miles"), s("5 to 15 miles"), s("16 to 30 miles"), s("More than 30 miles")}, s("Distance")},
      {s("Q21"), 'M', {s("Which of these would you like information about?"), s("Choose all that apply.")}, topics(),
       s("Information requested"), {}, 0, 3},
      {s("Q22"), 'C', {s("Choose the program of study you plan to major in.")}, {}, s("Major"), {}, 0, 2},
      {s("Q23"), 'S', {s("Do you plan to transfer to a university after Cedar Valley?")}, {s("Yes"), s("No"), s("Not sure")},
       s("Plans to transfer"), {s("TRYES"), s("TRNO"), s("TRMAY")}},
      // Kept from the counselor: the examinee answers it for the testing centre only.
      {s("AQ1"), 'S', {s("How confident do you feel about the placement tests today?")},
       {s("Very confident"), s("Somewhat confident"), s("Not very confident")}, s("Confidence"), {}, 0, 0, false},
      {s("Q24"), 'C', {s("Choose the college or university you plan to transfer to.")}, {}, s("Transfer college")},
      {s("Q25"), 'S', {s("How did you first hear about Cedar Valley Community College?")},
       {s("High school counselor"), s("Friend or family member"), s("College website"), s("Advertisement"), s("Employer"),
        s("Omit")},
       s("Heard about us"), {}, 6},
  };
  return questions;
}

void WriteQuestionnaire(const QString& testFolder) {
  // Index Q_NoASK orders rows by question number and then by line sequence, each padded by STR to
  // three characters.
  DemoTable table(testFolder, {s("ZOLTQUES.adt"), kFields,
                               {{"Q_NoASK", "STR(Q_NO,3)+STR(LINE_SEQ,3)"}, {"Q_NO", "STR(Q_NO,3)"}, {"Q_ID", "Q_ID"}},
                               TableKind::Adt});
  // Q_NO is the position in DemoQuestions, not the digits of the id: AQ35 is question 12, Q13 is
  // question 13, and Q24 is question 25.
  int number = 0;
  for (const DemoQuestion& q : DemoQuestions()) {
    ++number;
    // LINE_SEQ restarts for each question and is advanced inside record, once for every row
    // written.
    int sequence = 0;
    const int lines = static_cast<int>(q.text.size());
    const int responses = static_cast<int>(q.responses.size());
    // More than eight responses switch to two columns; Q11 with ten and Q21 with twenty-one do,
    // and the rest use one.
    const int columns = responses > 8 ? 2 : 1;
    const QString codeTable = codeTableOf(q.id);
    const auto record = [&](const QString& id, int qline, int response, int lineCount, int lineNumber, int column,
                            const QString& text, bool omit, const QString& cptCode) {
      // VERSION holds the edition only on the table's first row, question 1 sequence 1; PRINT,
      // RPT_LABEL and CODE_TABLE repeat on every row of the question.
      table.add({Text(id), Number(number), Number(++sequence), Number(lines), Number(qline), Number(responses),
                 Text(QString(QChar::fromLatin1(q.type))), Number(response), Number(lineCount), Number(lineNumber),
                 Number(columns), Number(column), Text(text), Text(number == 1 && sequence == 1 ? s(kEdition) : QString()),
                 Flag(q.onCounselingReport), Flag(omit), Text(cptCode), Text(q.caption), Text(codeTable),
                 Text(QString())});
    };
    // Question-text rows carry their line number in QLINE_NO and zeros in every response field.
    for (int line = 1; line <= lines; ++line) record(q.id, line, 0, 0, 0, 0, q.text[line - 1], false, QString());
    for (int r = 1; r <= responses; ++r) {
      // The topic list names each topic's own field (Q21A ... Q21U).
      const QString id = q.type == 'M' && q.id == QLatin1String("Q21") ? q.id + QChar(u'A' + r - 1) : q.id;
      // The first (responses + 1) / 2 responses fill column 1; ten responses put 6 to 10 in column
      // 2, and twenty-one put 12 to 21 there.
      const int column = columns == 2 && r > (responses + 1) / 2 ? 2 : 1;
      // A line break in a response makes it a two-line response.
      const QStringList responseLines = q.responses[r - 1].split(QLatin1Char('\n'));
      // Each response line records the response's line count and its own line number. The omit
      // flag marks every line of the chosen response, but the response code goes only on the first
      // line, and value yields an empty string when the question has fewer codes.
      for (int line = 1; line <= responseLines.size(); ++line)
        record(id, 0, r, static_cast<int>(responseLines.size()), line, column, responseLines[line - 1], r == q.omitResponse,
               line == 1 ? q.responseCodes.value(r - 1) : QString());
    }
    // The caption row closes the question and carries the download position in CPTCODE when it is
    // above zero. For Q2, the two text lines take sequence 1 and 2, the two responses 3 and 4, and
    // the caption 5.
    record(q.id, 0, 0, 0, 0, 0, q.caption, false, q.downloadPosition > 0 ? QString::number(q.downloadPosition) : QString());
  }
  // Called once, after the rows of every question have been added.
  table.finish();
}

}  // namespace democollege
