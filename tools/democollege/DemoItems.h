#pragma once
// The demo college's item tests: three mathematics diagnostics whose items are
// made from templates with a fixed seed (the same items on every run), and the
// two practice items of the tutorial. The catalogue entries, the answer keys of
// the setup and the content tables are all derived from these definitions.

#include <QString>
#include <QStringList>
#include <vector>

namespace democollege {

struct DemoItem {
  QString question;     // one or two lines, "\n" between them
  QStringList choices;  // as many as the test has choices
  int key = 1;          // the keyed choice, from 1
  int subscore = 0;     // 1-9, 0 for none
};

struct DemoItemTest {
  int number = 0;           // catalogue number, 1-49 for item tests
  QString file;             // content table name
  QString code;             // test code of the profiles and setup
  QString title;            // full title
  QString shortTitle;
  QString reportTitle;
  QString formLetter;       // " " for none
  int timeLimit = 0;        // minutes
  int choiceCount = 0;
  QStringList subscoreNames;
  QStringList subscoreAbbreviations;
  std::vector<int> masteryLevels;  // per subscore, for the diagnostic letter
  std::vector<int> conversion;     // raw score i -> converted score; empty for none
  std::vector<DemoItem> items;

  // One character per item: the keyed choice as the scored answers hold it ("A" for 1).
  QString answerKey() const;
  // One digit per item: the subscore it counts for.
  QString subscorePattern() const;
  int itemsInSubscore(int subscore) const;
};

// Algebra Readiness (40 items, four choices), Elementary Algebra (50, five) and
// Intermediate Algebra (45, five).
const std::vector<DemoItemTest>& DemoItemTests();
const DemoItemTest& DemoItemTestByCode(const QString& code);
// The tutorial's practice table TU02T00: two items, four choices.
const DemoItemTest& PracticeItems();

}  // namespace democollege
