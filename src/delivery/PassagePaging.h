#pragma once
// The page rules of the passage screen that need no window: where Next and
// Prev lead and when they are enabled, which toolbar controls a page shows,
// and in which phase of the clock a page lies.

#include "delivery/PassageForms.h"

namespace delivery {

struct PassagePaging {
  const PassageForm& form;
  int passageTestCount = 1;  // 1: the session's first passage test
  bool removePpReferences = false;

  bool firstPassageTest() const { return passageTestCount <= 1 || form.alwaysFirstTest; }
  int startPage() const { return firstPassageTest() ? 1 : form.secondStartPage; }

  bool prevEnabled(int page) const;
  bool nextEnabled(int page) const;
  // 0: the test ends (a listening test's last page).
  int nextPage(int page) const;
  int prevPage(int page) const;
  bool isStartTestPage(int page) const;
};

// The toolbar of a page.
struct PassageToolbarState {
  bool quit = false;
  bool help = false;
  bool time = false;
  bool list = false;
  bool startTest = false;
};
PassageToolbarState passageToolbarFor(const PassageForm& form, int page, bool removeTimeButton);

// How a chosen answer is marked on a page.
struct PassageMarking {
  bool highlight = true;  // the choice takes the highlight colour
  bool frame = true;      // the selection frame behind it
  bool indicator = true;  // the moving indicator (method 1)
  bool indicatorAtLeftEdge = false;  // form 22's picture answers
};
PassageMarking passageMarkingFor(const PassageForm& form, int page);

enum class PassageClockPhase {
  Tutorial,  // the clock hidden, the Deadline re-armed to the limit on every page
  Practice,  // the clock running from the full limit
  Test,      // armed from the record once
};
PassageClockPhase passageClockPhase(const PassageForm& form, int page);

}  // namespace delivery
