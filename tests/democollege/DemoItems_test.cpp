/*
 * Checks the demo's item data in memory, with no files or fixture involved. Every item test and
 * the practice items must have unique questions, the right number of distinct choices, a key in
 * range and equal-sized subscores. The answer keys must spread over every choice letter, and
 * hand-checked templates must key the right answer.
 */
#include <gtest/gtest.h>

#include <set>

#include "democollege/DemoItems.h"

namespace democollege {
namespace {

TEST(DemoItems, EveryTestHasDistinctQuestionsDistinctChoicesAndBalancedSubscores) {
  // Covers the first three item tests and the practice items.
  for (const DemoItemTest* test : {&DemoItemTests()[0], &DemoItemTests()[1], &DemoItemTests()[2], &PracticeItems()}) {
    SCOPED_TRACE(test->file.toStdString());
    std::set<QString> questions;
    for (const DemoItem& item : test->items) {
      // insert reports false for a question already seen.
      EXPECT_TRUE(questions.insert(item.question).second) << item.question.toStdString();
      ASSERT_EQ(item.choices.size(), test->choiceCount);
      // Choices are distinct exactly when the set of them keeps choiceCount entries.
      EXPECT_EQ(std::set<QString>(item.choices.begin(), item.choices.end()).size(), static_cast<std::size_t>(test->choiceCount));
      // Keys are 1-based, from 1 up to choiceCount.
      EXPECT_GE(item.key, 1);
      EXPECT_LE(item.key, test->choiceCount);
    }
    // Each subscore must hold an equal share of the items. For example, 30 items over 3 subscores
    // means 10 in each.
    for (int s = 1; s <= test->subscoreNames.size(); ++s)
      EXPECT_EQ(test->itemsInSubscore(s) * test->subscoreNames.size(), static_cast<int>(test->items.size()));
    // answerKey has one letter per item.
    EXPECT_EQ(test->answerKey().size(), static_cast<qsizetype>(test->items.size()));
  }
}

TEST(DemoItems, KeysUseEveryPositionSoNoPatternGivesTheAnswersAway) {
  for (const DemoItemTest& test : DemoItemTests()) {
    const QString key = test.answerKey();
    // Each letter from A onward must appear at least items / choices / 3 times, using integer
    // division. For example, 30 items with 4 choices gives 30 / 4 = 7, then 7 / 3 = 2.
    for (int c = 0; c < test.choiceCount; ++c)
      EXPECT_GE(key.count(QChar(u'A' + c)), static_cast<qsizetype>(test.items.size()) / test.choiceCount / 3)
          << test.file.toStdString() << " choice " << c + 1;
  }
}

// Items of three templates worked by hand: the keyed choice is the right answer.
TEST(DemoItems, KeyedChoicesAreTheRightAnswers) {
  // The key is 1-based, so choice key - 1 is the keyed answer.
  const auto keyed = [](const DemoItem& item) { return item.choices[item.key - 1]; };
  int checked = 0;
  for (const DemoItem& item : DemoItemTests()[0].items) {
    const QByteArray question = item.question.toUtf8();
    int a = 0;
    int b = 0;
    char rest = 0;
    // This counts as an addition item only when exactly two numbers are read and nothing follows.
    // A trailing character would fill rest and return 3. For example, "Add:   17 + 25" must key
    // "42".
    if (std::sscanf(question.constData(), "Add:   %d + %d%c", &a, &b, &rest) == 2) {
      EXPECT_EQ(keyed(item), QString::number(a + b)) << question.constData();
      ++checked;
    }
    // sscanf returns 1 once the number is read. For example, "How many inches are in 3 feet?" must
    // key "36".
    if (std::sscanf(question.constData(), "How many inches are in %d feet?", &a) == 1) {
      EXPECT_EQ(keyed(item), QString::number(12 * a)) << question.constData();
      ++checked;
    }
  }
  const QString root = QStringLiteral("Evaluate:   \u221A");
  for (const DemoItem& item : DemoItemTests()[2].items) {
    if (!item.question.startsWith(root)) continue;
    // The number after the root sign is the square. For example, "√144" needs a keyed answer whose
    // square is 144, such as 12.
    const int square = item.question.mid(root.size()).toInt();
    EXPECT_EQ(keyed(item).toInt() * keyed(item).toInt(), square) << item.question.toStdString();
    ++checked;
  }
  // At least six checked items, so the templates cannot all vanish without the test failing.
  EXPECT_GE(checked, 6);
}

}  // namespace
}  // namespace democollege
