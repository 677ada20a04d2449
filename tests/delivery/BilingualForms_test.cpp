// The bilingual screen's page rules and texts without a window: where Next and
// Back lead in each language, which pages switch them off, the toolbar of each
// page, the titles, the page and question labels, the clock's line and the
// answer sheet's cells in both languages.

#include <gtest/gtest.h>

#include "delivery/BilingualForms.h"
#include "delivery/BilingualListForm.h"
#include "delivery/BilingualTexts.h"
#include "delivery/TestScreenClock.h"

namespace delivery {
namespace {

// Short names for the two languages that the case tables below pass to the page rules.
constexpr auto kEnglish = BilingualLanguage::English;
constexpr auto kSpanish = BilingualLanguage::Spanish;

// Each case names a form kind, a page, the language, and where Next and Back should lead. For
// example, from page 2 of kind 4 Next goes to page 4 in Spanish but to page 3 in English. Back
// leads to page 1 in both languages, since bilingualPrevPage takes no language.
TEST(BilingualFormsTest, NextAndBackFollowTheTutorialOfTheChosenLanguage) {
  struct Case {
    int kind;
    int page;
    BilingualLanguage language;
    int next;
    int back;
  };
  const Case cases[] = {
      {4, 2, kSpanish, 4, 1},   {4, 2, kEnglish, 3, 1},   {4, 4, kSpanish, 6, 2},   {4, 3, kEnglish, 5, 2},
      {4, 10, kSpanish, 12, 8}, {4, 11, kEnglish, 15, 9}, {4, 12, kSpanish, 15, 10}, {4, 13, kEnglish, 15, 9},
      {4, 14, kSpanish, 15, 10}, {5, 15, kSpanish, 16, 14}, {5, 33, kEnglish, 34, 32}, {0, 2, kSpanish, 3, 1},
      {3, 9, kEnglish, 10, 8},
  };
  for (const Case& c : cases) {
    const BilingualForm& form = bilingualForm(c.kind);
    EXPECT_EQ(bilingualNextPage(form, c.page, c.language), c.next) << c.kind << " page " << c.page;
    // The streamed kind and page identify which case failed.
    EXPECT_EQ(bilingualPrevPage(form, c.page), c.back) << c.kind << " page " << c.page;
  }
}

TEST(BilingualFormsTest, NextAndBackAreOffWhereTheTestSaysSo) {
  // Kind 4's rule is traced over every page. Next is on through page 8 and on pages 15 to 33, off
  // on pages 9 to 14 and off from page 34. Back is off on pages 1, 2 and 15, so page 15 cannot
  // lead back into the tutorial.
  const BilingualForm& xov = bilingualForm(4);
  for (int page = 1; page <= xov.lastPage; ++page) {
    EXPECT_EQ(bilingualNextEnabled(xov, page), page < 9 || (page > 14 && page < 34)) << page;
    EXPECT_EQ(bilingualBackEnabled(xov, page), page > 2 && page != 15) << page;
  }
  // Kind 2 is checked only at its edges. Next is off on page 2, on at page 16 and off at page 17.
  // Back is off on page 3 and on from page 4.
  const BilingualForm& nuvik3 = bilingualForm(2);
  EXPECT_FALSE(bilingualNextEnabled(nuvik3, 2));
  EXPECT_TRUE(bilingualNextEnabled(nuvik3, 16));
  EXPECT_FALSE(bilingualNextEnabled(nuvik3, 17));
  EXPECT_FALSE(bilingualBackEnabled(nuvik3, 3));
  EXPECT_TRUE(bilingualBackEnabled(nuvik3, 4));
}

TEST(BilingualFormsTest, NuvikNeverShowsHelpOrListAndXovShowsThemFromPracticeOn) {
  // Every kind and every page is covered. A page counts as working when it is a practice page or a
  // test page.
  for (int kind = 0; kind < kBilingualFormCount; ++kind) {
    const BilingualForm& form = bilingualForm(kind);
    for (int page = 1; page <= form.lastPage; ++page) {
      const BilingualToolbarState bar = bilingualToolbarFor(form, page, false);
      const bool working = form.inPractice(page) || form.isTestPage(page);
      // Quit shows on working pages in both families. Help and List show there only for the xov
      // kinds.
      EXPECT_EQ(bar.quit, working) << kind << " page " << page;
      EXPECT_EQ(bar.help, form.xov() && working) << kind << " page " << page;
      EXPECT_EQ(bar.list, form.xov() && working) << kind << " page " << page;
      // Time shows on every test page, but on practice pages only for xov. Passing true as the
      // third argument hides it on every page.
      EXPECT_EQ(bar.time, form.isTestPage(page) || (form.xov() && form.inPractice(page))) << kind << " page " << page;
      EXPECT_EQ(bar.startTest, page == form.startTestPage[0] || page == form.startTestPage[1]) << kind << " page " << page;
      EXPECT_FALSE(bilingualToolbarFor(form, page, true).time);
    }
  }
}

TEST(BilingualFormsTest, TitlesAndLabelsInBothLanguages) {
  // Kind 5 adds " Tutorial" to the title on page 8 but not on test page 15. The page label number
  // is not the page index: page 17 reads "3", page 12 has no label, and page 5 of kind 1 also
  // reads "3".
  const BilingualForm& xov = bilingualForm(5);
  EXPECT_EQ(bilingualTitle(xov, 8), QStringLiteral("XOV-SPANISH B Tutorial"));
  EXPECT_EQ(bilingualTitle(xov, 15), QStringLiteral("XOV-SPANISH B"));
  EXPECT_EQ(bilingualTitle(bilingualForm(0), 2), QStringLiteral("NUVIK 1 Tutorial"));
  EXPECT_EQ(bilingualPageLabel(xov, 17, kSpanish), QStringLiteral("Página 3"));
  EXPECT_EQ(bilingualPageLabel(xov, 17, kEnglish), QStringLiteral("Page 3"));
  EXPECT_EQ(bilingualPageLabel(xov, 12, kEnglish), QString());
  EXPECT_EQ(bilingualPageLabel(bilingualForm(1), 5, kEnglish), QStringLiteral("Page 3"));
  // The label is singular when the first and last question are the same. Page 8 is given no
  // question label at all.
  EXPECT_EQ(bilingualQuestionLabel(xov, 17, 5, 8, kSpanish), QStringLiteral("Preguntas 5 - 8"));
  EXPECT_EQ(bilingualQuestionLabel(xov, 17, 5, 5, kSpanish), QStringLiteral("Pregunta 5"));
  EXPECT_EQ(bilingualQuestionLabel(xov, 17, 5, 8, kEnglish), QStringLiteral("Questions 5 - 8"));
  EXPECT_EQ(bilingualQuestionLabel(xov, 8, 1, 2, kEnglish), QString());
  EXPECT_EQ(bilingualHelpTitle(xov), QStringLiteral("XOV-Spanish"));
  EXPECT_EQ(bilingualHelpTitle(bilingualForm(3)), QStringLiteral("NUVIK"));
}

TEST(BilingualFormsTest, TheClockLineAndWarningFollowTheLanguage) {
  // 12 min 5 s is 725000 ms. remainingText splits it into minutes and seconds, wrapped in the
  // language's lead text and its word for seconds.
  const qint64 ms = (12 * 60 + 5) * 1000;
  EXPECT_EQ(TestScreenClock::remainingText(ms, bilingualClockLead(kSpanish), bilingualClockSeconds(kSpanish)),
            QStringLiteral("Tiempo restante: 12 min 5 seg"));
  EXPECT_EQ(TestScreenClock::remainingText(ms, bilingualClockLead(kEnglish), bilingualClockSeconds(kEnglish)),
            QStringLiteral("Time Remaining: 12 min 5 sec"));
  const TestScreen::WarningTexts warning = bilingualWarning(kSpanish);
  EXPECT_EQ(warning.title, QStringLiteral("Tiempo restante"));
  // The warning's two lines are joined with '|' so both can be checked in one comparison.
  EXPECT_EQ(warning.firstLine + u'|' + warning.secondLine, QStringLiteral("Le queda 1 minuto para|terminar la evaluación."));
  EXPECT_EQ(warning.mouseCaption, QStringLiteral("Regresar"));
}

TEST(BilingualFormsTest, AnswerSheetCellsRightAlignTheLetter) {
  // The number and its period are padded so the letter always starts at the sixth character. So
  // "7." takes three spaces, "10." two and "100." one. Digits '1' to '4' become 'a' to 'd'. '0' or
  // a space leaves only the number, with no padding.
  EXPECT_EQ(bilingualListCellText(7, u'1'), QStringLiteral("7.   a"));
  EXPECT_EQ(bilingualListCellText(10, u'4'), QStringLiteral("10.  d"));
  EXPECT_EQ(bilingualListCellText(100, u'2'), QStringLiteral("100. b"));
  EXPECT_EQ(bilingualListCellText(7, u'0'), QStringLiteral("7."));
  EXPECT_EQ(bilingualListCellText(7, u' '), QStringLiteral("7."));
}

}  // namespace
}  // namespace delivery
