/*
 * Implements the page rules of the passage screen that need no window: where Next and Prev lead
 * and when they are enabled, which toolbar controls and answer marks a page gets, and its clock
 * phase. The PassagePaging methods read the form together with the session's passage-test count
 * and removePpReferences, while the free functions read only the form and the page. Forms of type
 * 5 or lower follow one set of page skips and higher types another.
 */
#include "delivery/PassagePaging.h"

namespace delivery {

bool PassagePaging::isStartTestPage(int page) const {
  // Page 0 is excluded even when an entry of startTestPage holds 0.
  return page > 0 && (page == form.startTestPage[0] || page == form.startTestPage[1]);
}

bool PassagePaging::prevEnabled(int page) const {
  // Pages 1 and 2 never go back. Page 3 goes back only on the session's first passage test of a
  // non-listening form. The first test page blocks Prev except on listening forms.
  if (page <= 2) return false;
  if (page == 3 && (!firstPassageTest() || form.listening)) return false;
  if (page == form.firstTestPage && !form.listening) return false;
  return true;
}

bool PassagePaging::nextEnabled(int page) const {
  // Listening forms keep Next on even at the last page, where nextPage returns 0 to end the test.
  if (form.listening) return true;
  if (page >= form.lastPage) return false;
  // Next is off between the end of practice and the second start page. For example,
  // practiceLastPage 10 and startTestPage[1] 14 disable it on pages 11 to 13.
  if (page > form.practiceLastPage && page < form.startTestPage[1]) return false;
  // With restartClockAtTest, the second start page also disables Next; passageToolbarFor sets
  // startTest on that page.
  if (form.restartClockAtTest && page == form.startTestPage[1]) return false;
  return true;
}

int PassagePaging::nextPage(int page) const {
  if (form.listening && page >= form.lastPage) return 0;
  // On forms up to type 5 with removePpReferences, page 1 skips to 3 and page 8 to 12, and pages 9
  // and 10 always lead to 13. prevPage undoes these: 3 goes to 1, 12 to 8, and 11 to 9.
  if (form.formType <= 5) {
    if (page == 1 && removePpReferences) return 3;
    if (page == 8 && removePpReferences) return 12;
    if (page == 9 || page == 10) return 13;
    return page + 1;
  }
  // Later forms skip page 4 after page 3 unless this is the session's first passage test.
  if (page == 3 && !firstPassageTest()) return 5;
  return page + 1;
}

int PassagePaging::prevPage(int page) const {
  if (form.formType <= 5) {
    if (page == 3 && removePpReferences) return 1;
    if (page == 11) return 9;
    if (page == 12) return 8;
    return page - 1;
  }
  // Forms 17, 19 and 21 step back from page 5 to 4 even when page 4 was skipped going forward.
  const bool skipsBack = form.formType != 17 && form.formType != 19 && form.formType != 21;
  if (page == 5 && !firstPassageTest() && skipsBack) return 3;
  return page - 1;
}

PassageToolbarState passageToolbarFor(const PassageForm& form, int page, bool removeTimeButton) {
  PassageToolbarState bar;
  bar.startTest = page > 0 && (page == form.startTestPage[0] || page == form.startTestPage[1]);
  const bool working = form.inPractice(page) || form.isTestPage(page);
  // Outside practice and test pages, and on any listening form, only startTest can be set.
  if (!working || form.listening) return bar;
  bar.quit = true;
  // backDialog forms hide Help and Time, and List shows only below form type 16.
  bar.help = !form.backDialog;
  bar.time = !removeTimeButton && !form.backDialog;
  bar.list = form.formType < 16;
  return bar;
}

PassageMarking passageMarkingFor(const PassageForm& form, int page) {
  PassageMarking marking;
  const int type = form.formType;
  const bool writingFirstPages = (type == 10 || type == 11 || type == 14) &&
                                 (page == form.practiceFirstPage || page == form.firstTestPage);
  // For example, form 22 with firstTestPage 20 gives picture answers on pages up to 32: an
  // indicator at the left edge and no frame.
  const bool pictureAnswers = type == 22 && page <= form.firstTestPage + 12;
  const bool plainGrammar = ((type == 17 || type == 19) && page >= 29 && page <= 41) || (type == 21 && page >= 25 && page <= 35);
  // Any one of these cases removes the frame. The indicator stays only with a frame or with
  // picture answers.
  marking.frame = !(form.hideFrames || writingFirstPages || pictureAnswers || plainGrammar);
  marking.indicator = pictureAnswers || marking.frame;
  marking.indicatorAtLeftEdge = pictureAnswers;
  // Forms 16, 18 and 20 never highlight. Forms 17 and 19 highlight from page 35, and form 21 only
  // on pages 31 to 41.
  if (type == 16 || type == 18 || type == 20) marking.highlight = false;
  if ((type == 17 || type == 19) && page < 35) marking.highlight = false;
  if (type == 21 && (page < 31 || page > 41)) marking.highlight = false;
  return marking;
}

PassageClockPhase passageClockPhase(const PassageForm& form, int page) {
  // Practice is tested first, so a practice page at or after firstTestPage still counts as
  // practice. Pages before both are the tutorial.
  if (form.inPractice(page)) return PassageClockPhase::Practice;
  if (page >= form.firstTestPage) return PassageClockPhase::Test;
  return PassageClockPhase::Tutorial;
}

}  // namespace delivery
