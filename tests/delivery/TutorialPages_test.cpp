// The item tutorial's sentences by kind and its page order.

#include <gtest/gtest.h>

#include "delivery/TutorialPages.h"

namespace delivery {
namespace {

TEST(TutorialPages, KindFollowsTheContentTable) {
  // Codes map to kinds 0 to 9. The lower-case code with a trailing space maps like its upper-case
  // form, and an unknown code falls back to kind 0.
  const std::pair<const char*, int> cases[] = {
      {"AR50_86", 0}, {"EA50C86", 1}, {"IA45C86", 2}, {"PC60C86", 3}, {"PC40C86", 4}, {"AR50_90", 5},
      {"IA45C91", 6}, {"AR40S01", 7}, {"QT50C08", 8}, {"QT50D08", 9}, {"ia45c91 ", 6}, {"XX99", 0},
  };
  for (const auto& [file, kind] : cases) EXPECT_EQ(TutorialKindForTestFile(QString::fromLatin1(file)), kind) << file;
}

TEST(TutorialPages, WelcomeAndReadinessSentencesByKind) {
  struct Case {
    int kind;
    const char* welcome;
    const char* readiness;
  };
  // Kinds 0 and 5 share both sentences. Kinds 3 and 4 share the welcome but differ in the question
  // count.
  const Case cases[] = {
      {0, "Welcome to the computerized version of the Algebra Readiness Test.",
       "This exam tests your readiness for Elementary Algebra. It is timed for 45 minutes and consists of 50 questions."},
      {5, "Welcome to the computerized version of the Algebra Readiness Test.",
       "This exam tests your readiness for Elementary Algebra. It is timed for 45 minutes and consists of 50 questions."},
      {1, "Welcome to the computerized version of the Elementary Algebra Diagnostic Test.",
       "This exam tests your readiness for Intermediate Algebra. It is timed for 45 minutes and consists of 50 questions."},
      {6, "Welcome to the computerized version of the Intermediate Algebra Diagnostic Test.",
       "This exam tests your readiness for Precalculus. It is timed for 45 minutes and consists of 45 questions."},
      {3, "Welcome to the computerized version of the Precalculus Diagnostic Test.",
       "This exam tests your readiness for Calculus. It is timed for 45 minutes and consists of 60 questions."},
      {4, "Welcome to the computerized version of the Precalculus Diagnostic Test.",
       "This exam tests your readiness for Calculus. It is timed for 45 minutes and consists of 40 questions."},
      {7, "Welcome to the computerized version of the Algebra Readiness Test.",
       "This is a diagnostic test of topics needed for success in a first course in algebra. It is timed for 45 "
       "minutes and consists of 40 questions."},
      {9, "Welcome to the computerized version of the Mathematics Assessment Test.",
       "This exam tests your readiness for mathematics courses. It is timed for 45 minutes and consists of 50 questions."},
  };
  for (const Case& c : cases) {
    // Every case uses 45 minutes with both flags off, so only the kind changes the text.
    const TutorialSettings settings{c.kind, 45, false, false};
    const TutorialPageText page1 = tutorialPageText(1, settings);
    ASSERT_EQ(page1.paragraphs.size(), 2) << c.kind;
    // The welcome is followed by two spaces and the sentence that begins "You should be taking",
    // all in the first paragraph.
    EXPECT_TRUE(page1.paragraphs[0].startsWith(QString::fromLatin1(c.welcome) + QStringLiteral("  You should be taking")))
        << c.kind;
    EXPECT_EQ(page1.paragraphs[1],
              QStringLiteral("If you do not feel comfortable with your computer skills, please notify the testing staff "
                             "now.  We will give you the traditional paper and pencil version of the test."));
    const TutorialPageText page2 = tutorialPageText(2, settings);
    // On page 2, the readiness sentence and the timing remark form one paragraph.
    EXPECT_EQ(page2.paragraphs.value(0), QString::fromLatin1(c.readiness) +
                                              QStringLiteral("  The timing does not start until you click on \"Start Test.\""))
        << c.kind;
  }
}

TEST(TutorialPages, RemovePpReferencesPutsTheWelcomeLineAtTheTopOfPage2AndAnExtraLineOnPage9) {
  // Kind 2 with 30 minutes, so page 9's closing sentence must say 30.
  const TutorialSettings plain{2, 30, false, false};
  TutorialSettings withoutPp = plain;
  withoutPp.removePpReferences = true;

  const QStringList page2 = tutorialPageText(2, withoutPp).paragraphs;
  EXPECT_EQ(page2.value(0), QStringLiteral("Welcome to the computerized version of the Intermediate Algebra Diagnostic Test."));
  // Apart from the welcome line placed first, page 2 keeps its paragraphs unchanged.
  EXPECT_EQ(page2.mid(1), tutorialPageText(2, plain).paragraphs);

  const QStringList page9 = tutorialPageText(9, withoutPp).paragraphs;
  const QStringList plainPage9 = tutorialPageText(9, plain).paragraphs;
  EXPECT_EQ(page9.size(), plainPage9.size() + 1);
  // Page 9 gains exactly one paragraph, at the front, and keeps the rest as they are.
  EXPECT_EQ(page9.mid(1), plainPage9);
  EXPECT_TRUE(plainPage9.last().endsWith(QStringLiteral("time (30 minutes) begins.")));
}

TEST(TutorialPages, HeadingsTitlesAndSmallPrint) {
  for (int page = 0; page < kTutorialPageCount; ++page) {
    const TutorialPageText text = tutorialPageText(page, {3, 45, false, false});
    // Only page 0 and the practice page 7 have no heading. Every other page is headed with kind
    // 3's test name.
    EXPECT_EQ(text.heading.isEmpty(), page == 0 || page == 7) << page;
    if (!text.heading.isEmpty()) {
      EXPECT_EQ(text.heading, QStringLiteral("Precalculus Diagnostic Test"));
    }
    // The title "Tutorial" covers pages 4 through 7 and no others.
    EXPECT_EQ(tutorialTitle(page), page >= 4 && page <= 7 ? QStringLiteral("Tutorial") : QString()) << page;
  }
  // Default settings are enough: page 7 holds the single instruction sentence whatever the kind.
  EXPECT_EQ(tutorialPageText(7, {}).paragraphs,
            QStringList{QStringLiteral("Solve the Problem below.  Use scratch paper as necessary.")});
  // Families: 0, 5, 7 share one heading, 2 and 6 another, 8 and 9 a third.
  EXPECT_EQ(tutorialPageText(3, {0}).heading, tutorialPageText(3, {7}).heading);
  EXPECT_EQ(tutorialPageText(3, {2}).heading, tutorialPageText(3, {6}).heading);
  EXPECT_EQ(tutorialPageText(3, {8}).heading, tutorialPageText(3, {9}).heading);
  EXPECT_NE(tutorialPageText(3, {1}).heading, tutorialPageText(3, {2}).heading);
  // Each kind has its own introduction; kinds above 6 carry no small print.
  for (int kind = 0; kind <= 9; ++kind) {
    // Every kind's page 0 differs from the kind before it. Small print is present for kinds 0 to 6
    // and empty above that.
    EXPECT_EQ(tutorialPageText(0, {kind}).smallPrint.isEmpty(), kind > 6) << kind;
    if (kind > 0) {
      EXPECT_NE(tutorialPageText(0, {kind}).paragraphs, tutorialPageText(0, {kind - 1}).paragraphs) << kind;
    }
  }
}

TEST(TutorialPages, ToolbarPageLeavesOutTimeUnderRemoveTimeButton) {
  using widgets::ToolbarRole;
  // Collects the roles in order, so the test checks both the sequence and what is left out.
  const auto roles = [](bool removeTime) {
    std::vector<ToolbarRole> result;
    for (const ToolbarExplanation& entry : tutorialToolbarExplanations(removeTime)) result.push_back(entry.role);
    return result;
  };
  EXPECT_EQ(roles(false), (std::vector{ToolbarRole::Next, ToolbarRole::Back, ToolbarRole::List, ToolbarRole::Time,
                                       ToolbarRole::Help, ToolbarRole::Quit}));
  // With the time button removed, Time drops out and the other five keep their order.
  EXPECT_EQ(roles(true), (std::vector{ToolbarRole::Next, ToolbarRole::Back, ToolbarRole::List, ToolbarRole::Help,
                                      ToolbarRole::Quit}));
  EXPECT_EQ(tutorialToolbarExplanations(false).front().text,
            QStringLiteral("Clicking on this will take you to the next question of the test."));
  // The fourth settings flag is the one that changes the toolbar page's text.
  EXPECT_NE(tutorialPageText(5, {0, 45, false, true}).paragraphs, tutorialPageText(5, {0, 45, false, false}).paragraphs);
}

// Walks the navigation with a string of moves: n next, b back, y yes, o no.
std::vector<TutorialPosition> walk(bool removePp, const char* moves) {
  // The first entry is the starting position, so visited holds one more entry than there are
  // moves. An unknown letter records a failure and its position is still appended.
  TutorialNavigation navigation(removePp);
  std::vector<TutorialPosition> visited{navigation.position()};
  for (const char* move = moves; *move; ++move) {
    switch (*move) {
      case 'n': navigation.next(); break;
      case 'b': navigation.back(); break;
      case 'y': navigation.yes(); break;
      case 'o': navigation.no(); break;
      default: ADD_FAILURE() << "unknown move " << *move;
    }
    visited.push_back(navigation.position());
  }
  return visited;
}

std::vector<int> pages(const std::vector<TutorialPosition>& visited) {
  std::vector<int> result;
  for (const TutorialPosition& position : visited) result.push_back(position.page);
  return result;
}

TEST(TutorialNavigation, ForwardThroughBothPracticeItemsTheQuestionAndToTheLastPage) {
  // Page 7 appears twice, once for each practice item. Yes on page 8 leads to page 9, and Next on
  // page 9 stays there.
  const auto visited = walk(false, "nnnnnnnnnyn");
  EXPECT_EQ(pages(visited), (std::vector{0, 1, 2, 3, 4, 5, 6, 7, 7, 8, 9, 9}));
  EXPECT_EQ(visited[7].practiceItem, 1);
  EXPECT_EQ(visited[8].practiceItem, 2);
}

TEST(TutorialNavigation, BackRetracesPracticeItemsAndThePageAfterThem) {
  // To page 8, back to item 2, back to item 1, back to page 6.
  const auto visited = walk(false, "nnnnnnnnnbbb");
  // Nine Nexts reach page 8 as {8,1}. Back then retraces items 2 and 1 before leaving the practice
  // page.
  EXPECT_EQ(visited[9], (TutorialPosition{8, 1}));
  EXPECT_EQ(visited[10], (TutorialPosition{7, 2}));
  EXPECT_EQ(visited[11], (TutorialPosition{7, 1}));
  EXPECT_EQ(visited[12].page, 6);
  // Back never goes before page 0.
  EXPECT_EQ(pages(walk(false, "nbb")), (std::vector{0, 1, 0, 0}));
}

TEST(TutorialNavigation, NoOnTheQuestionLeadsToPage10WhoseBackReturnsToTheQuestion) {
  const auto visited = walk(false, "nnnnnnnnnobon");
  // No on page 8 goes to page 10. Back from 10 returns to 8, and Next from 10 goes on to 9.
  EXPECT_EQ(pages(visited), (std::vector{0, 1, 2, 3, 4, 5, 6, 7, 7, 8, 10, 8, 10, 9}));
}

TEST(TutorialNavigation, RemovePpReferencesSkipsPages1And8) {
  // With the option on, page 1 is skipped going forward and page 8 as well: item 2 leads straight
  // to page 9.
  EXPECT_EQ(pages(walk(true, "nnnnnnnn")), (std::vector{0, 2, 3, 4, 5, 6, 7, 7, 9}));
  const auto back = walk(true, "nnnnnnnnbbbbbbb");
  EXPECT_EQ(back[9], (TutorialPosition{7, 2}));
  // Back from page 9 returns to item 2, then item 1, then page by page down to page 2.
  EXPECT_EQ(pages(back), (std::vector{0, 2, 3, 4, 5, 6, 7, 7, 9, 7, 7, 6, 5, 4, 3, 2}));
  EXPECT_EQ(pages(walk(true, "nb")), (std::vector{0, 2, 0}));
}

TEST(TutorialNavigation, ControlsAvailablePerPage) {
  TutorialNavigation navigation(false);
  EXPECT_FALSE(navigation.backAvailable());
  // Nine Nexts: 0 to 6, items 1 and 2, then page 8. There Next and Start Test are both unavailable
  // until Yes is chosen.
  for (int i = 0; i < 9; ++i) navigation.next();
  EXPECT_EQ(navigation.page(), 8);
  EXPECT_FALSE(navigation.nextAvailable());
  EXPECT_FALSE(navigation.startTestAvailable());
  navigation.yes();
  EXPECT_EQ(navigation.page(), 9);
  EXPECT_TRUE(navigation.startTestAvailable());
  EXPECT_FALSE(navigation.nextAvailable());
  // Yes and No act on page 8 only.
  navigation.no();
  EXPECT_EQ(navigation.page(), 9);
}

TEST(TutorialNavigation, ListJumpChoosesAPracticeItemOnThePracticePageOnly) {
  // The second argument starts the navigation on the given page, here the practice page.
  TutorialNavigation navigation(false, 7);
  navigation.showPracticeItem(2);
  EXPECT_EQ(navigation.position(), (TutorialPosition{7, 2}));
  navigation.showPracticeItem(1);
  EXPECT_EQ(navigation.position(), (TutorialPosition{7, 1}));
  TutorialNavigation elsewhere(false, 3);
  // Away from the practice page the request is ignored and the position keeps item 1.
  elsewhere.showPracticeItem(2);
  EXPECT_EQ(elsewhere.position(), (TutorialPosition{3, 1}));
}

}  // namespace
}  // namespace delivery
