// Where the 640 x 480 examinee screens stand and how much larger they are
// drawn on a display bigger than that.

#include "widgets/ExamineeArea.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

namespace widgets {
namespace {

TEST(ExamineeAreaTest, UnscaledScreensStandAtTheTopLeftAndScalesFitTheDisplayInQuarterSteps) {
  EXPECT_EQ(examineeArea(QGuiApplication::primaryScreen()).topLeft(),
            QGuiApplication::primaryScreen()->geometry().topLeft());
  struct Case {
    QSize display;
    double scale;
  };
  for (const Case& c : {Case{{640, 480}, 1.0}, Case{{800, 600}, 1.25}, Case{{1024, 768}, 1.5}, Case{{1280, 1024}, 2.0},
                        Case{{1920, 1080}, 2.25}, Case{{1366, 768}, 1.5}, Case{{3840, 2160}, 4.5}, Case{{320, 240}, 1.0}}) {
    EXPECT_EQ(examineeScaleFor(c.display), c.scale) << c.display.width() << "x" << c.display.height();
  }
}

}  // namespace
}  // namespace widgets
