#pragma once
// What the item tutorial's pages say and the order the examinee walks them in,
// kept apart from the window so that the sentences and the page rules can be
// checked without one. Pages are numbered from 0; page 7 is the practice page
// with the two practice items.

#include <QString>
#include <QStringList>
#include <vector>

#include "widgets/ToolbarPictures.h"

namespace delivery {

inline constexpr int kTutorialPageCount = 11;
inline constexpr int kTutorialPracticePage = 7;
inline constexpr int kTutorialQuestionPage = 8;  // "&Yes" / "N&o"
inline constexpr int kTutorialLastPage = 9;      // Start Test
inline constexpr int kTutorialFurtherPage = 10;  // reached by "N&o"
inline constexpr int kTutorialPracticeItems = 2;

// The tutorial kind of an item test's content table (AR50_86 0 ... QT50D08 9);
// any other table takes 0, whose texts are the algebra-readiness ones.
int TutorialKindForTestFile(const QString& testFile);

// The names the pages build their sentences with.
struct TutorialTestNames {
  QString testName;    // "Algebra Readiness" ...
  QString nextCourse;  // "Elementary Algebra" ...; empty for kind 7, whose sentence is its own
  QString itemCount;   // as shown: "50"
};
TutorialTestNames tutorialTestNames(int kind);

// What the pages depend on besides the kind.
struct TutorialSettings {
  int kind = 0;
  int testTime = 0;  // minutes
  bool removePpReferences = false;
  bool removeTimeButton = false;
};

// One page's words: the heading of the kind's family (empty on pages 0 and 7),
// then the paragraphs top to bottom.
struct TutorialPageText {
  QString heading;
  QStringList paragraphs;
  QString smallPrint;  // page 0 of kinds 0-6: the small print and legal marks
};
TutorialPageText tutorialPageText(int page, const TutorialSettings& settings);

// The title line: "Tutorial" on pages 4-7, blank elsewhere.
QString tutorialTitle(int page);

// Page 5: each toolbar button the test screen shows, in toolbar order, with
// what it does; without the Time button under "Remove Time Button".
struct ToolbarExplanation {
  widgets::ToolbarRole role;
  QString text;
};
std::vector<ToolbarExplanation> tutorialToolbarExplanations(bool removeTimeButton);

// Where the examinee is: the page and, on the practice page, which practice item.
struct TutorialPosition {
  int page = 0;
  int practiceItem = 1;  // 1 or 2

  bool operator==(const TutorialPosition&) const = default;
};

// The moves of Next, Back, "&Yes" and "N&o". Next never leaves the practice
// page before the second practice item, and never goes beyond page 9.
class TutorialNavigation {
 public:
  explicit TutorialNavigation(bool removePpReferences, int firstPage = 0);

  const TutorialPosition& position() const { return m_position; }
  int page() const { return m_position.page; }

  void next();
  void back();
  void yes();  // page 8: on to page 9
  void no();   // page 8: to page 10
  // The answer list's jump to a practice item.
  void showPracticeItem(int item);

  bool backAvailable() const { return m_position.page != 0; }
  bool nextAvailable() const;       // not on pages 8 and 9
  bool startTestAvailable() const;  // page 9 only
  bool onPracticePage() const { return m_position.page == kTutorialPracticePage; }

 private:
  void goToPage(int page);

  bool m_removePpReferences;
  TutorialPosition m_position;
};

}  // namespace delivery
