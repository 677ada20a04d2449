#pragma once
// The 25 forms of the passage engine (FormType 0-24) as one table of data:
// the catalogue number, content file, titles, page ranges, practice and
// question counts, directions, area widths, labels, list and help names, and
// the switches that set the ESL and listening forms apart. Nothing in the
// screen branches on a form number; it reads the form's row.

#include <QString>
#include <QStringList>
#include <array>

namespace delivery {

enum class PassageLabelStyle {
  Keep,     // the passage label stays as it was
  Section,  // "Section " + passage character (RAVK 2)
  Passage,  // "Passage " + passage character (RAVK 1, RAVK 3)
  Reading,  // "Passage T", or the second and third characters (HOLM reading)
};

// What the answer list shows on the test pages.
enum class PassageListKind {
  ByPassage,   // one column per passage or page, headings from listHeadings
  FivePerColumn,  // RAVK 2: five cells per column in question order, two columns a section
  Numbers,     // HOLM reading: narrow cells under bare-number headings and a "Passage" caption
};

struct PassageDirections {
  QStringList lines;  // at most three
  int height = 0;     // height of the directions panel
};

struct PassageForm {
  int formType = 0;
  int testNumber = 0;
  const char* contentFile = "";  // "" where the catalogue has none
  const char* title = "";         // window caption and the name on test pages
  int lastPage = 0;
  int practiceItemCount = 0;
  int questionCount = 0;
  std::array<int, 2> startTestPage{};
  int firstTestPage = 0;
  int practiceFirstPage = 0;
  int practiceLastPage = 0;
  int tutorialTitleFirstPage = 0;

  const char* openingTitle = "";   // pages 1 and 2
  const char* tutorialTitle = "";  // TutorialTitleFirstPage..PracticeLastPage; "" keeps the title
  const char* testTitle = "";      // other pages above 2; "" is the title
  const char* listName = "";
  const char* helpTitle = "";

  PassageDirections practiceDirections;
  PassageDirections testDirections;

  int rightWidth = 640;           // the right area; the left takes the rest of 640
  bool leftAreaClosed = false;    // left width 0 however wide the right area is
  bool directionsClosed = false;  // directions height 0 on every page
  int firstTestPageRightWidth = 0;  // 0: as rightWidth
  bool leftScrollBar = true;

  PassageLabelStyle labelStyle = PassageLabelStyle::Keep;
  int questionShown = 0;  // added to question numbers in the labels
  int listNumberShown = 0;  // added to the numbers of the answer list's cells
  int passageDigitShown = 0;  // added to a passage named by one digit after "0" (form 15)
  bool narrowList = false;    // the answer list 90 pixels narrower (RAVK 2 and 3)
  PassageListKind listKind = PassageListKind::ByPassage;
  QStringList listHeadings;  // test-page columns

  bool listening = false;        // 16, 18, 22: no Quit, Help, Time or List; ends on the last page
  bool eslLayout = false;        // 16-24: &Next / &Back, List and Help start hidden
  bool timeInHelpPlace = false;  // 17, 19, 20, 21
  bool restartClockAtTest = false;  // 17, 19, 20, 21, 23, 24 (also: Next off on the second StartTestPage)
  bool backDialog = false;       // 23, 24: end or go back
  bool alwaysFirstTest = false;  // 23, 24: every time the first passage test
  bool highlightAllowed = true;  // the chosen choice takes the highlight colour (0-5 by option, others silver)
  bool greyFrames = false;       // "F" frames light grey (0-5), else white
  bool rightPicturesAfterStart = false;  // 10, 11: tutorial pictures after the first StartTestPage on the right
  bool sentenceBlanks = false;   // 4, 5: the chosen word fills the sentence's blank
  bool hideFrames = false;       // 6, 7, 12: no selection frame
  int secondStartPage = 3;       // where a later passage test starts (form 15: 6)
  bool rightContinuedMoves = false;  // practice pages move the right "Continued" marker to 275

  bool inPractice(int page) const { return page >= practiceFirstPage && page <= practiceLastPage; }
  bool isTestPage(int page) const { return page >= firstTestPage; }
};

inline constexpr int kPassageFormCount = 25;

// The row of a form; REQUIRES: 0 <= formType < kPassageFormCount.
const PassageForm& passageForm(int formType);
// The form given by a catalogue number (71 -> 0); -1 for none.
int passageFormForTestNumber(int testNumber);

// The title bar text of a page.
QString passageTitle(const PassageForm& form, int page);
// The passage label for a page whose first "P" element is named passageName
// ("" for a page without one: the label is blank). keep: the label as it was.
QString passageLabel(const PassageForm& form, const QString& passageName, const QString& keep);
// "Question 7" or "Questions 1 - 5", shifted by the form's questionShown; ""
// without questions.
QString questionLabel(const PassageForm& form, int firstQuestion, int lastQuestion);

}  // namespace delivery
