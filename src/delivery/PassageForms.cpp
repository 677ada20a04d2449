/*
 * Builds the table of 25 PassageForm rows once and answers lookups on it. makeForms starts each
 * row from a family base (ravk, holm, or esl, which itself starts from holm). It then applies a
 * kind layer (vocabulary, reading, writing, listening, grammar, bowrReading) and finally per-form
 * assignments, so a later step overrides an earlier one. Rows are pushed in formType order 0 to
 * 24, which lets passageForm index the vector directly by formType. passageTitle, passageLabel and
 * questionLabel turn a row plus page or element data into the captions the screen shows.
 */
#include "delivery/PassageForms.h"

#include <vector>

namespace delivery {
namespace {

// Example: numbered("Page ", 1, 3) gives "Page 1", "Page 2", "Page 3". When first is greater than
// last the list is empty, as reading(f, 0) produces for form 15 before its headings are replaced.
QStringList numbered(const char* word, int first, int last) {
  QStringList headings;
  for (int n = first; n <= last; ++n) headings.append(QString::fromLatin1(word) + QString::number(n));
  return headings;
}

// Each block pairs its text lines with a panel height: the three-line blocks use 53, the two-line
// test blocks 37, and the one-line vocabulary block 21.
const PassageDirections kReadLeftPractice{
    {QStringLiteral("DIRECTIONS: Read the passage on the left side of the screen.  Then answer the questions on the right side"),
     QStringLiteral("of the screen by clicking on your choice.  Scroll down to see the complete passage and all of the questions"),
     QStringLiteral("and choices.  You may change your answers at any time.")},
    53};
const PassageDirections kReadLeftTest{
    {QStringLiteral("DIRECTIONS: Read the passage on the left side of the screen.  Then answer the questions on the right side"),
     QStringLiteral("of the screen.  You may change your answers at any time.")},
    37};
const PassageDirections kBlankPractice{
    {QStringLiteral("DIRECTIONS: Choose the word which will correctly fill in the blank.  Click on your choice on the right side of"),
     QStringLiteral("the screen.  Remember to scroll down to see the whole passage and all the answer choices.  When you"),
     QStringLiteral("finish, click on \"Next Page\".  You may change your answers at any time.")},
    53};
const PassageDirections kBlankTest{
    {QStringLiteral("DIRECTIONS: Choose the word which will correctly fill in the blank.  Click on your choice on the right side of"),
     QStringLiteral("the screen.  You may change your answers at any time.")},
    37};
const PassageDirections kVocabularyTest{
    {QStringLiteral("DIRECTIONS:  Choose the best definition for each bolded vocabulary item.  Click on your choice.")}, 21};
const PassageDirections kReadingBoth{
    {QStringLiteral("DIRECTIONS: Read the passage on the left side of the screen.  Then read the questions on the right side"),
     QStringLiteral("of the screen.  For each question, decide which of the choices best answers each question, and then click"),
     QStringLiteral("on that choice.  Scroll down to see the complete passage and all of the questions and answer choices.")},
    53};

// RAVK base row: practice on page 8 only, the test from page 13 after start-test pages 10 and 12,
// and grey frames. The list name and opening title both take the form's title.
PassageForm ravk(int formType, int testNumber, const char* file, const char* title, int lastPage, int practice,
                 int questions) {
  PassageForm f;
  f.formType = formType;
  f.testNumber = testNumber;
  f.contentFile = file;
  f.title = title;
  f.lastPage = lastPage;
  f.practiceItemCount = practice;
  f.questionCount = questions;
  f.startTestPage = {10, 12};
  f.firstTestPage = 13;
  f.practiceFirstPage = 8;
  f.practiceLastPage = 8;
  f.tutorialTitleFirstPage = 4;
  f.openingTitle = title;
  f.greyFrames = true;
  f.listName = title;
  return f;
}

// HOLM base row: practice on page 5, the test from page 7 after start-test page 6, a fixed opening
// title, and highlighting allowed. Later layers move these pages for writing and the ESL kinds.
PassageForm holm(int formType, int testNumber, const char* file, const char* title, int lastPage, int practice,
                 int questions) {
  PassageForm f;
  f.formType = formType;
  f.testNumber = testNumber;
  f.contentFile = file;
  f.title = title;
  f.lastPage = lastPage;
  f.practiceItemCount = practice;
  f.questionCount = questions;
  f.startTestPage = {6, 6};
  f.firstTestPage = 7;
  f.practiceFirstPage = 5;
  f.practiceLastPage = 5;
  f.tutorialTitleFirstPage = 4;
  f.openingTitle = "HOLM English Placement Test";
  f.highlightAllowed = true;
  return f;
}

// Vocabulary closes the left area and gives the right area the full 640 width, with no selection
// frame and seven "Page n" list columns.
void vocabulary(PassageForm& f) {
  f.tutorialTitle = "Vocabulary Tutorial";
  f.listName = "Vocabulary";
  f.helpTitle = "Vocabulary Help";
  f.testDirections = kVocabularyTest;
  f.leftAreaClosed = true;
  f.rightWidth = 640;
  f.hideFrames = true;
  f.listHeadings = numbered("Page ", 1, 7);
}

// headingCount bare-number columns. questionShown 38 shifts every question label, so question 1
// shows as "Question 39".
void reading(PassageForm& f, int headingCount) {
  f.tutorialTitle = "Reading Tutorial";
  f.listName = "Reading Comprehension";
  f.helpTitle = "Reading Comprehension Help";
  f.practiceDirections = kReadingBoth;
  f.testDirections = kReadingBoth;
  f.rightWidth = 319;
  f.questionShown = 38;
  f.listKind = PassageListKind::Numbers;
  f.listHeadings = numbered("", 1, headingCount);
}

// Moves the HOLM base pages: practice now runs over pages 5 to 7 and the test starts on page 9.
// The seven headings repeat a part name once per column.
void writing(PassageForm& f) {
  f.startTestPage = {8, 8};
  f.firstTestPage = 9;
  f.practiceFirstPage = 5;
  f.practiceLastPage = 7;
  f.tutorialTitle = "Writing Tutorial";
  f.listName = "Writing";
  f.helpTitle = "Writing Help";
  f.leftAreaClosed = true;
  f.rightContinuedMoves = true;
  f.listHeadings = {QStringLiteral("  Part 1"), QStringLiteral("  Part 1"), QStringLiteral("  Part 1"),
                    QStringLiteral("  Part 2"), QStringLiteral("  Part 3"), QStringLiteral("  Part 3"),
                    QStringLiteral("  Part 3")};
}

// Takes the holm row and overrides it. Highlighting is switched off and the left area closed;
// bowrReading and form 20 later reopen the left area.
PassageForm esl(int formType, int testNumber, const char* file, const char* title, int lastPage, int practice,
                int questions) {
  PassageForm f = holm(formType, testNumber, file, title, lastPage, practice, questions);
  f.openingTitle = "HOLM ESL Placement Test";
  f.eslLayout = true;
  f.highlightAllowed = false;
  f.leftAreaClosed = true;
  f.listName = "Vocabulary";
  f.listHeadings = numbered("Page ", 1, 7);
  f.rightContinuedMoves = true;
  return f;
}

// Listening rows set both start-test pages to 0, practice to pages 4 and 5, and the test from page
// 6. The tutorial and help titles both take the test's own title.
void listening(PassageForm& f, const char* testTitle) {
  f.startTestPage = {0, 0};
  f.firstTestPage = 6;
  f.practiceFirstPage = 4;
  f.practiceLastPage = 5;
  f.tutorialTitle = testTitle;
  f.helpTitle = testTitle;
  f.listening = true;
}

// Grammar rows move practice to pages 4 and 5 and the test to page 6, after start-test page 5.
// They also move the time display and restart the clock at the test.
void grammar(PassageForm& f, const char* helpTitle) {
  f.startTestPage = {5, 5};
  f.firstTestPage = 6;
  f.practiceFirstPage = 4;
  f.practiceLastPage = 5;
  f.tutorialTitle = "Tutorial";
  f.helpTitle = helpTitle;
  f.timeInHelpPlace = true;
  f.restartClockAtTest = true;
}

// Applied to an esl row, so it explicitly sets leftAreaClosed and rightContinuedMoves back to
// false. tutorialTitleFirstPage 2 only matters from page 3 on, because passageTitle returns the
// opening title for pages 1 and 2.
void bowrReading(PassageForm& f, const char* testTitle) {
  f.startTestPage = {4, 4};
  f.firstTestPage = 5;
  f.practiceFirstPage = 2;
  f.practiceLastPage = 3;
  f.tutorialTitleFirstPage = 2;
  f.tutorialTitle = "PRACTICE";
  f.testTitle = testTitle;
  f.helpTitle = "Reading Test Help";
  f.directionsClosed = true;
  f.leftAreaClosed = false;
  f.rightWidth = 319;
  f.restartClockAtTest = true;
  f.backDialog = true;
  f.alwaysFirstTest = true;
  f.rightContinuedMoves = false;
}

std::vector<PassageForm> makeForms() {
  std::vector<PassageForm> forms;
  // The six RAVK forms come in pairs that share a title, page count and question count. Odd types
  // have an empty content file. The arrays are indexed by type, so their order must follow
  // formType.
  for (int type = 0; type <= 5; ++type) {
    static const int numbers[] = {71, 74, 72, 75, 73, 76};
    static const char* const files[] = {"RAVKRA", "", "RAVKE1A", "", "RAVKE2A", ""};
    static const char* const titles[] = {"RAVK 1", "RAVK 1", "RAVK 2", "RAVK 2", "RAVK 3", "RAVK 3"};
    static const int lastPages[] = {28, 28, 15, 15, 18, 18};
    static const int practice[] = {4, 4, 3, 3, 7, 7};
    static const int questions[] = {35, 35, 30, 30, 40, 40};
    static const char* const tutorials[] = {"RAVK 1 Tutorial", "RAVK 1 Tutorial", "RAVK 2 Tutorial",
                                            "RAVK 2 Tutorial", "RAVK 3 Tutorial", "RAVK 3 Tutorial"};
    static const char* const helps[] = {"RAVK 1 Help", "RAVK 1 Help", "RAVK 2 Help", "RAVK 2 Help", "RAVK 3 Help", "RAVK 3 Help"};
    PassageForm f = ravk(type, numbers[type], files[type], titles[type], lastPages[type], practice[type], questions[type]);
    f.tutorialTitle = tutorials[type];
    f.helpTitle = helps[type];
    // Types 0 and 1 are passage forms, 2 and 3 section forms with a full-width right area, and 4
    // and 5 sentence-blank forms with a narrow right area.
    if (type <= 1) {
      f.practiceDirections = kReadLeftPractice;
      f.testDirections = kReadLeftTest;
      f.rightWidth = 319;
      f.labelStyle = PassageLabelStyle::Passage;
      f.listHeadings = numbered("Passage ", 1, 7);
    } else if (type <= 3) {
      // The lines are empty but the heights are kept; directionsClosed makes the panel height 0 on
      // every page anyway.
      f.practiceDirections = {{}, 53};
      f.testDirections = {{}, 37};
      f.directionsClosed = true;
      f.leftAreaClosed = true;
      f.rightWidth = 634;
      f.labelStyle = PassageLabelStyle::Section;
      f.listKind = PassageListKind::FivePerColumn;
      f.listHeadings = numbered("Section ", 1, 3);
    } else {
      f.practiceDirections = kBlankPractice;
      f.testDirections = kBlankTest;
      f.rightWidth = 215;
      f.labelStyle = PassageLabelStyle::Passage;
      f.sentenceBlanks = true;
      f.leftScrollBar = false;
      f.listHeadings = numbered("Page ", 1, 6);
    }
    f.narrowList = type >= 2;
    forms.push_back(f);
  }
  {
    PassageForm f = holm(6, 61, "HOLMEPT1", "Vocabulary A", 13, 2, 35);
    vocabulary(f);
    forms.push_back(f);
    f = holm(7, 64, "HOLMEPT4", "Vocabulary B", 13, 2, 35);
    vocabulary(f);
    forms.push_back(f);
    f = holm(8, 62, "HOLMEPT2", "Reading Comprehension A", 18, 2, 38);
    reading(f, 12);
    f.labelStyle = PassageLabelStyle::Reading;
    forms.push_back(f);
    f = holm(9, 65, "HOLMEPT5", "Reading Comprehension B", 18, 2, 38);
    reading(f, 12);
    f.labelStyle = PassageLabelStyle::Reading;
    forms.push_back(f);
    f = holm(10, 63, "HOLMEPT3", "Writing A", 31, 3, 47);
    writing(f);
    f.rightPicturesAfterStart = true;
    forms.push_back(f);
    f = holm(11, 66, "HOLMEPT6", "Writing B", 31, 3, 47);
    writing(f);
    f.rightPicturesAfterStart = true;
    forms.push_back(f);
    f = holm(12, 67, "HOLMEPT7", "Vocabulary C", 13, 2, 35);
    vocabulary(f);
    forms.push_back(f);
    f = holm(13, 68, "HOLMEPT8", "Reading Comprehension C", 17, 2, 38);
    reading(f, 11);
    forms.push_back(f);
    f = holm(14, 69, "HOLMEPT9", "Writing C", 29, 3, 43);
    writing(f);
    forms.push_back(f);
    // Form 15: reading(f, 0) leaves no headings, and they are then set to "13", "14", "15". The
    // empty tutorialTitle makes passageTitle fall back to the title on tutorial pages.
    // passageDigitShown 12 turns a passage named "P05" into "Passage 17".
    f = holm(15, 70, "HOLMEPT0", "Reading Comprehension 2D", 9, 2, 11);
    reading(f, 0);
    f.tutorialTitle = "";
    f.labelStyle = PassageLabelStyle::Reading;
    f.listHeadings = numbered("", 13, 15);
    f.listNumberShown = 38;
    f.passageDigitShown = 12;
    f.secondStartPage = 6;
    forms.push_back(f);
  }
  {
    PassageForm f = esl(16, 51, "HOLMESL1", "Listening Comprehension Test A", 35, 2, 30);
    listening(f, "Listening Comprehension Test A");
    forms.push_back(f);
    f = esl(17, 52, "HOLMESL2", "Grammar/Writing Test A", 47, 1, 40);
    grammar(f, "Grammar/Writing Test Help");
    forms.push_back(f);
    f = esl(18, 53, "HOLMESL3", "Listening Comprehension Test B", 35, 2, 30);
    listening(f, "Listening Comprehension Test B");
    forms.push_back(f);
    f = esl(19, 54, "HOLMESL4", "Grammar/Writing Test B", 47, 1, 40);
    grammar(f, "Grammar/Writing Test Help");
    forms.push_back(f);
    // Form 20 is configured inline. It keeps the esl row's highlight setting but reopens the left
    // area and takes the reading directions.
    f = esl(20, 55, "HOLMESL5", "ESL Reading Test A", 10, 2, 20);
    f.startTestPage = {6, 6};
    f.firstTestPage = 7;
    f.practiceFirstPage = 4;
    f.practiceLastPage = 5;
    f.tutorialTitle = "PRACTICE";
    f.testTitle = "Reading Test A";
    f.helpTitle = "Reading Test Help";
    f.practiceDirections = kReadingBoth;
    f.testDirections = kReadingBoth;
    f.leftAreaClosed = false;
    f.rightWidth = 319;
    f.timeInHelpPlace = true;
    f.restartClockAtTest = true;
    f.rightContinuedMoves = false;
    forms.push_back(f);
    f = esl(21, 56, "HOLMESL6", "ESL Grammar Test A", 47, 1, 40);
    grammar(f, "Grammar Test Help");
    f.testTitle = "Grammar Test A";
    forms.push_back(f);
    // Form 22 sets its listening values by hand rather than through listening(), because its pages
    // differ: practice on pages 3 and 4, and the test from page 5.
    f = esl(22, 57, "BOWRESLL", "ESL Listening", 23, 4, 33);
    f.startTestPage = {0, 0};
    f.firstTestPage = 5;
    f.practiceFirstPage = 3;
    f.practiceLastPage = 4;
    f.tutorialTitleFirstPage = 3;
    f.tutorialTitle = "ESL Listening Test";
    f.testTitle = "Listening Test";
    f.helpTitle = "Listening Test";
    f.listening = true;
    forms.push_back(f);
    f = esl(23, 58, "BOWRRD01", "ESL Form 1 Reading", 7, 2, 30);
    bowrReading(f, "Form 1 Reading");
    f.firstTestPageRightWidth = 250;
    forms.push_back(f);
    f = esl(24, 59, "BOWRRD10", "ESL Form 10 Reading", 7, 2, 32);
    bowrReading(f, "Form 10 Reading");
    forms.push_back(f);
  }
  return forms;
}

}  // namespace

// Built on the first call as a function-local static. at() throws std::out_of_range for a formType
// outside 0 to 24.
const PassageForm& passageForm(int formType) {
  static const std::vector<PassageForm> forms = makeForms();
  return forms.at(static_cast<std::size_t>(formType));
}

// Linear scan that returns the first row with a matching catalogue number, e.g. 74 gives 1 and 51
// gives 16.
int passageFormForTestNumber(int testNumber) {
  for (int type = 0; type < kPassageFormCount; ++type)
    if (passageForm(type).testNumber == testNumber) return type;
  return -1;
}

// Order matters: pages 1 and 2 always take the opening title, even when the tutorial range starts
// earlier. Example for form 23: page 3 gives "PRACTICE" and page 4 gives "Form 1 Reading".
QString passageTitle(const PassageForm& form, int page) {
  if (page <= 2) return QString::fromLatin1(form.openingTitle);
  if (page >= form.tutorialTitleFirstPage && page <= form.practiceLastPage) {
    if (*form.tutorialTitle != '\0') return QString::fromLatin1(form.tutorialTitle);
    return QString::fromLatin1(form.title);
  }
  return QString::fromLatin1(*form.testTitle != '\0' ? form.testTitle : form.title);
}

// The second character of the name picks the label. With the Passage style, "P3" gives "Passage
// 3". With the Reading style, "PT" gives "Passage T", "P05" gives "Passage 5" (or "Passage 17"
// when passageDigitShown is 12), and "P12" gives "Passage 12". A one-character name uses a space
// as the character.
QString passageLabel(const PassageForm& form, const QString& passageName, const QString& keep) {
  if (passageName.isEmpty()) return {};
  const QChar character = passageName.size() > 1 ? passageName.at(1) : QChar(u' ');
  switch (form.labelStyle) {
    case PassageLabelStyle::Keep:
      return keep;
    case PassageLabelStyle::Section:
      return QStringLiteral("Section ") + character;
    case PassageLabelStyle::Passage:
      return QStringLiteral("Passage ") + character;
    case PassageLabelStyle::Reading:
      if (character == u'T') return QStringLiteral("Passage T");
      if (character == u'0') {
        // A non-digit third character converts to 0 in toInt.
        const QString third = passageName.mid(2, 1);
        if (form.passageDigitShown != 0) return QStringLiteral("Passage ") + QString::number(third.toInt() + form.passageDigitShown);
        return QStringLiteral("Passage ") + third;
      }
      return QStringLiteral("Passage ") + passageName.mid(1, 2);
  }
  // Reached only for a labelStyle value outside the listed enumerators.
  return keep;
}

// lastQuestion is not compared with firstQuestion beyond equality. With questionShown 38,
// questions 1 to 5 give "Questions 39 - 43".
QString questionLabel(const PassageForm& form, int firstQuestion, int lastQuestion) {
  if (firstQuestion <= 0) return {};
  const int first = firstQuestion + form.questionShown;
  const int last = lastQuestion + form.questionShown;
  if (first == last) return QStringLiteral("Question %1").arg(first);
  return QStringLiteral("Questions %1 - %2").arg(first).arg(last);
}

}  // namespace delivery
