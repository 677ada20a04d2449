/*
 * Gives the tutorial its words and its page order. A test file name maps to a kind from 0 to 9.
 * The kind picks the family heading, the test names and question count, the introduction form and
 * parts of the page paragraphs, which also follow the settings' test time and its two remove
 * flags. TutorialNavigation keeps a page and, on the practice page, a practice item: next and back
 * step through them, and yes and no answer the question page. With removePpReferences the
 * navigation skips page 1 and the question page.
 */
#include "delivery/TutorialPages.h"

#include <QHash>
#include <algorithm>
#include <array>

#include "delivery/HelpFormTexts.h"

namespace delivery {
namespace {

enum class Family { AlgebraReadiness, ElementaryAlgebra, IntermediateAlgebra, Precalculus, MathematicsAssessment };

// Kinds 0, 5, 7 and any number outside the switch fall to Algebra Readiness, and kind 6 joins kind
// 2 under Intermediate Algebra.
Family familyOf(int kind) {
  switch (kind) {
    case 1: return Family::ElementaryAlgebra;
    case 2:
    case 6: return Family::IntermediateAlgebra;
    case 3:
    case 4: return Family::Precalculus;
    case 8:
    case 9: return Family::MathematicsAssessment;
    default: return Family::AlgebraReadiness;
  }
}

QString familyHeading(Family family) {
  switch (family) {
    case Family::ElementaryAlgebra: return QStringLiteral("Elementary Algebra Diagnostic Test");
    case Family::IntermediateAlgebra: return QStringLiteral("Intermediate Algebra Diagnostic Test");
    case Family::Precalculus: return QStringLiteral("Precalculus Diagnostic Test");
    case Family::MathematicsAssessment: return QStringLiteral("Mathematics Assessment Test");
    case Family::AlgebraReadiness: break;
  }
  return QStringLiteral("Algebra Readiness Test");
}

// Page 0: the introduction of each kind's form.
QStringList introduction(int kind) {
  static const std::array<const char*, 10> forms{
      "Algebra Readiness Test, first version",
      "Elementary Algebra Diagnostic Test",
      "Intermediate Algebra Diagnostic Test, first version",
      "Precalculus Diagnostic Test, 60 questions",
      "Precalculus Diagnostic Test, 40 questions",
      "Algebra Readiness Test, second version",
      "Intermediate Algebra Diagnostic Test, second version",
      "Algebra Readiness Test, one form",
      "Mathematics Assessment Test, first form",
      "Mathematics Assessment Test, second form",
  };
  // A kind out of range falls back to the first form, so kind 12 gets "Algebra Readiness Test,
  // first version".
  const int index = kind >= 0 && kind < static_cast<int>(forms.size()) ? kind : 0;
  return {QString::fromLatin1(forms[static_cast<std::size_t>(index)]),
          QStringLiteral("Computerized Mathematics Placement"),
          QStringLiteral("This tutorial shows you how to take the test on the computer.  Click on "
                         "\"Next\" to go on.")};
}

QString welcomeLine(const TutorialTestNames& names) {
  return QStringLiteral("Welcome to the computerized version of the ") + names.testName + QStringLiteral(" Test.");
}

QString readinessSentence(int kind, const TutorialTestNames& names, int testTime) {
  // Kind 7 has no next course in tutorialTestNames, so it gets its own opening instead of
  // "readiness for" an empty name.
  const QString opening = kind == 7
                              ? QStringLiteral("This is a diagnostic test of topics needed for success in a first course in algebra")
                              : QStringLiteral("This exam tests your readiness for ") + names.nextCourse;
  // Kind 3 with a 60-minute limit reads "...readiness for Calculus. It is timed for 60 minutes and
  // consists of 60 questions...". The minutes come from the settings and the question count from
  // the names.
  return opening + QStringLiteral(". It is timed for ") + QString::number(testTime) +
         QStringLiteral(" minutes and consists of ") + names.itemCount +
         QStringLiteral(" questions.  The timing does not start until you click on \"Start Test.\"");
}

QStringList pageParagraphs(int page, const TutorialSettings& settings) {
  const TutorialTestNames names = tutorialTestNames(settings.kind);
  const QString minutes = QString::number(settings.testTime);
  switch (page) {
    case 1:
      return {welcomeLine(names) +
                  QStringLiteral("  You should be taking this only if you are experienced and comfortable with using a "
                                 "computer and a mouse.  This is important because this is a timed test, and lack of "
                                 "computer skills may prevent you from doing as well as you can."),
              QStringLiteral("If you do not feel comfortable with your computer skills, please notify the testing "
                             "staff now.  We will give you the traditional paper and pencil version of the test.")};
    case 2: {
      QStringList paragraphs;
      // With removePpReferences, next() skips page 1, so the welcome line that page carries moves
      // here.
      if (settings.removePpReferences) paragraphs << welcomeLine(names);
      paragraphs << readinessSentence(settings.kind, names, settings.testTime)
                 << QStringLiteral("Each question has several possible answers.  Only one of them is correct.");
      return paragraphs;
    }
    case 3:
      return {QStringLiteral("How to answer a question"),
              QStringLiteral("Each question is shown with its possible answers below it.  To answer, click on the "
                             "answer you think is correct."),
              QStringLiteral("To change your answer, click on another answer.  To take back an answer, click on it "
                             "again.")};
    case 4:
      return {QStringLiteral("The arrow and the highlight"),
              QStringLiteral("The answer you choose is highlighted, and the arrow points at it, so that you can "
                             "always see which answer you have given."),
              QStringLiteral("You may leave a question without an answer and come back to it later.")};
    case 5:
      // Without the Time button the sentence drops "and show your time", just as
      // tutorialToolbarExplanations drops its Time entry.
      return {settings.removeTimeButton ? QStringLiteral("These buttons take you through the test:")
                                        : QStringLiteral("These buttons take you through the test and show your time:")};
    case 6:
      return {QStringLiteral("You may use scratch paper and a pencil.  Calculators are not allowed."),
              QStringLiteral("On the next page you will find two practice questions.  Answer them as you would on "
                             "the test, and try the buttons at the bottom of the screen.")};
    case kTutorialPracticePage:
      return {QStringLiteral("Solve the Problem below.  Use scratch paper as necessary.")};
    case kTutorialQuestionPage:
      return {QStringLiteral("Do you feel comfortable taking this test on the computer?"),
              QStringLiteral("Click on \"Yes\" to go on to the test.  Click on \"No\" if you would rather take the "
                             "paper and pencil version.")};
    case kTutorialLastPage: {
      QStringList paragraphs;
      // This line appears only in the mode without paper-and-pencil references.
      if (settings.removePpReferences)
        paragraphs << QStringLiteral("If you have any questions, ask the testing staff now.");
      paragraphs << QStringLiteral("Work carefully, but do not spend too long on any one question.  You may go back "
                                   "to any question before the time is up.")
                 << QStringLiteral("When you are ready, click on \"Start Test.\"  At that moment your testing time (") +
                        minutes + QStringLiteral(" minutes) begins.");
      return paragraphs;
    }
    case kTutorialFurtherPage:
      return {QStringLiteral("Please raise your hand now.  The testing staff will give you the traditional paper and "
                             "pencil version of the test."),
              QStringLiteral("If you would like to take the test on the computer after all, click on \"Next\".")};
    // Page numbers with no case give no paragraphs rather than failing.
    default:
      return {};
  }
}

}  // namespace

int TutorialKindForTestFile(const QString& testFile) {
  static const QHash<QString, int> kinds{
      {QStringLiteral("AR50_86"), 0}, {QStringLiteral("EA50C86"), 1}, {QStringLiteral("IA45C86"), 2},
      {QStringLiteral("PC60C86"), 3}, {QStringLiteral("PC40C86"), 4}, {QStringLiteral("AR50_90"), 5},
      {QStringLiteral("IA45C91"), 6}, {QStringLiteral("AR40S01"), 7}, {QStringLiteral("QT50C08"), 8},
      {QStringLiteral("QT50D08"), 9},
  };
  // The name is trimmed and upper-cased first, so " ea50c86 " finds kind 1, and an unknown name
  // gives kind 0.
  return kinds.value(testFile.trimmed().toUpper(), 0);
}

TutorialTestNames tutorialTestNames(int kind) {
  switch (kind) {
    case 1: return {QStringLiteral("Elementary Algebra Diagnostic"), QStringLiteral("Intermediate Algebra"), QStringLiteral("50")};
    case 2:
    case 6: return {QStringLiteral("Intermediate Algebra Diagnostic"), QStringLiteral("Precalculus"), QStringLiteral("45")};
    case 3: return {QStringLiteral("Precalculus Diagnostic"), QStringLiteral("Calculus"), QStringLiteral("60")};
    case 4: return {QStringLiteral("Precalculus Diagnostic"), QStringLiteral("Calculus"), QStringLiteral("40")};
    // The empty next course is why readinessSentence words kind 7 differently.
    case 7: return {QStringLiteral("Algebra Readiness"), QString(), QStringLiteral("40")};
    case 8:
    case 9: return {QStringLiteral("Mathematics Assessment"), QStringLiteral("mathematics courses"), QStringLiteral("50")};
    // Kinds 0 and 5 and any unlisted number take the Algebra Readiness names with 50 questions.
    default: return {QStringLiteral("Algebra Readiness"), QStringLiteral("Elementary Algebra"), QStringLiteral("50")};
  }
}

TutorialPageText tutorialPageText(int page, const TutorialSettings& settings) {
  TutorialPageText text;
  if (page == 0) {
    text.paragraphs = introduction(settings.kind);
    // The small print goes with kinds 0 to 6 and with any negative kind; kinds 7 to 9 have none.
    // Page 0 never gets a heading.
    if (settings.kind <= 6)
      text.smallPrint = QStringLiteral("Mathematics Diagnostic Testing Project (R).  The questions of this test are "
                                       "copyrighted and may not be copied or passed on.");
    return text;
  }
  // The practice page alone carries no family heading.
  if (page != kTutorialPracticePage) text.heading = familyHeading(familyOf(settings.kind));
  text.paragraphs = pageParagraphs(page, settings);
  return text;
}

QString tutorialTitle(int page) {
  // "Tutorial" for pages from 4 up to and including the practice page; every other page gets an
  // empty title.
  return page >= 4 && page <= kTutorialPracticePage ? QStringLiteral("Tutorial") : QString();
}

std::vector<ToolbarExplanation> tutorialToolbarExplanations(bool removeTimeButton) {
  const ToolExplanations texts = toolExplanations(HelpLanguage::English, ToolWording::Questions);
  // The order is Next, Back, List, Time when kept, Help, Quit: six entries, or five without the
  // Time button.
  std::vector<ToolbarExplanation> entries{{widgets::ToolbarRole::Next, texts.next},
                                          {widgets::ToolbarRole::Back, texts.back},
                                          {widgets::ToolbarRole::List, texts.list}};
  if (!removeTimeButton) entries.push_back({widgets::ToolbarRole::Time, texts.time});
  entries.push_back({widgets::ToolbarRole::Help, texts.help});
  entries.push_back({widgets::ToolbarRole::Quit, texts.quit});
  return entries;
}

TutorialNavigation::TutorialNavigation(bool removePpReferences, int firstPage)
    : m_removePpReferences(removePpReferences) {
  // An out-of-range first page is clamped, so −3 opens page 0.
  goToPage(std::clamp(firstPage, 0, kTutorialPageCount - 1));
}

bool TutorialNavigation::nextAvailable() const {
  // The question page is left through yes or no and the last page through Start Test, so neither
  // offers Next.
  return m_position.page != kTutorialQuestionPage && m_position.page != kTutorialLastPage;
}

bool TutorialNavigation::startTestAvailable() const { return m_position.page == kTutorialLastPage; }

void TutorialNavigation::goToPage(int page) {
  m_position.page = page;
  // Any page other than the practice page resets the item, so entering the practice page forwards
  // starts at item 1.
  if (page != kTutorialPracticePage) m_position.practiceItem = 1;
}

void TutorialNavigation::next() {
  const int page = m_position.page;
  if (page == kTutorialPracticePage) {
    // On the practice page Next first walks the practice items. After the last one it goes to the
    // last page in the no-paper mode, otherwise to the question page.
    if (m_position.practiceItem < kTutorialPracticeItems) {
      ++m_position.practiceItem;
      return;
    }
    goToPage(m_removePpReferences ? kTutorialLastPage : kTutorialQuestionPage);
    return;
  }
  // In that mode page 0 jumps straight to page 2, skipping page 1.
  if (page == 0 && m_removePpReferences) {
    goToPage(2);
    return;
  }
  // Other pages step forward one, never past the last page.
  goToPage(std::min(page + 1, kTutorialLastPage));
}

void TutorialNavigation::back() {
  const int page = m_position.page;
  if (page == kTutorialPracticePage) {
    if (m_position.practiceItem > 1) {
      --m_position.practiceItem;
      return;
    }
    // From the first practice item, Back leaves for the page before.
    goToPage(page - 1);
    return;
  }
  // Back from the question page, or from the last page when the question page is skipped, lands on
  // the last practice item. The position is set directly because goToPage would reset the item to
  // 1.
  if (page == kTutorialQuestionPage || (m_removePpReferences && page == kTutorialLastPage)) {
    m_position = {kTutorialPracticePage, kTutorialPracticeItems};
    return;
  }
  if (m_removePpReferences && page == 2) {
    goToPage(0);
    return;
  }
  // The further page is reached through no, so Back returns to the question page.
  if (page == kTutorialFurtherPage) {
    goToPage(kTutorialQuestionPage);
    return;
  }
  goToPage(std::max(page - 1, 0));
}

void TutorialNavigation::yes() {
  // yes and no do nothing off the question page.
  if (m_position.page == kTutorialQuestionPage) goToPage(kTutorialLastPage);
}

void TutorialNavigation::no() {
  if (m_position.page == kTutorialQuestionPage) goToPage(kTutorialFurtherPage);
}

void TutorialNavigation::showPracticeItem(int item) {
  // Ignored off the practice page; the item is clamped, so 0 shows item 1.
  if (m_position.page == kTutorialPracticePage) m_position.practiceItem = std::clamp(item, 1, kTutorialPracticeItems);
}

}  // namespace delivery
