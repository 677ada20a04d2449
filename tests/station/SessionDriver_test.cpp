/*
 * Checks FinishMayProceed over combinations of a one-examinee start, auto-post mode and stopping
 * between examinees.
 */
#include "station/SessionDriver.h"

#include <gtest/gtest.h>

namespace station {
namespace {

TEST(FinishMayProceed, OnlyAOneExamineeStartOrAnUnstoppedDownloadLetsTheExamineeLeave) {
  struct Case {
    bool oneExamineeStart;
    bool autoPostMode;
    bool stopBetweenExaminees;
    bool mayProceed;
  };
  // Proceeding needs a one-examinee start, or else auto-post mode without the stop. Auto-post with
  // the stop set (false, true, true) does not proceed.
  const Case cases[] = {
      {false, false, false, false}, {false, false, true, false}, {true, false, false, true},
      {true, true, true, true},     {false, true, false, true},  {false, true, true, false},
  };
  for (const Case& c : cases) {
    core::SessionState state;
    state.AutoPostMode = c.autoPostMode;
    SessionWindow window;
    window.oneExamineeStart = c.oneExamineeStart;
    window.autoPostStopBetweenExaminees = c.stopBetweenExaminees;
    EXPECT_EQ(FinishMayProceed(state, window), c.mayProceed)
        << c.oneExamineeStart << c.autoPostMode << c.stopBetweenExaminees;
  }
}

}  // namespace
}  // namespace station
