#pragma once
// Script pieces for the passage test of the reading profile (the demo's
// RAVK 1 form). The demo college sets Remove PP References, so the tutorial
// runs 1, 3-7, the practice page 8, then page 12 with Start Test.

#include <QString>

namespace e2e {

// From the first tutorial page to the practice page (page 8).
inline QString passageTutorialToPractice() {
  QString script = QStringLiteral("wait MainRAVKForm\n");
  for (int next = 0; next < 6; ++next) script += QStringLiteral("click btnNext\n");  // from pages 1, 3, 4, 5, 6, 7
  return script + QStringLiteral("expect-text lblTitle \"RAVK 1 Tutorial\"\n");
}

// From the practice page through the Start Test page to the first test page.
inline QString passagePracticeToTest() {
  return QStringLiteral("click btnNext\nclick btnStartTest\nwait MainRAVKForm\nexpect-text lblPassage \"Passage 1\"\n");
}

inline QString quitPassageTest() { return QStringLiteral("click btnQuit\nwait QuitTestForm\nclick btnQuit\n"); }

// The reading test taken without answers: through the tutorial into the
// test, then quit. On the test clock the screen closes once the script moves
// the clock.
inline QString passageTestQuitAtOnce(bool onTestClock = false) {
  return passageTutorialToPractice() + passagePracticeToTest() + quitPassageTest() +
         (onTestClock ? QStringLiteral("advance 200\n") : QString());
}

}  // namespace e2e
