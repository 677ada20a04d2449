/*
 * Tests the display-size layer. Text from xrandr is parsed for the current size of the screen it
 * reports. A recording implementation keeps every size it is given and is made
 * DisplaySize::instance() by ScopedDisplaySize. makeDisplaySize picks between recording and xrandr
 * from the environment, and the xrandr implementation is run against a private Xvfb server.
 */
#include "platform/DisplaySize.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include "platform/RecordingDisplaySize.h"
#include "platform/XrandrDisplaySize.h"

namespace platform {
namespace {

// Only a line starting "Screen N:" counts, and the size is taken after "current". Earlier lines
// such as a warning are skipped, and "current" in a mode line does not count.
TEST(XrandrOutput, CurrentSizeIsReadFromTheScreenLine) {
  const QString desktop = QStringLiteral(
      "Screen 0: minimum 320 x 200, current 1920 x 1080, maximum 16384 x 16384\n"
      "eDP-1 connected primary 1920x1080+0+0 (normal left inverted right x axis y axis) 344mm x 193mm\n"
      "   1920x1080     60.01*+  59.93  \n"
      "   1280x1024     60.02  \n");
  EXPECT_EQ(parseXrandrCurrentSize(desktop), QSize(1920, 1080));

  const QString secondScreen = QStringLiteral(
      "warning: output HDMI-2 not found\n"
      "Screen 1: minimum 8 x 8, current 640 x 480, maximum 32767 x 32767\n");
  EXPECT_EQ(parseXrandrCurrentSize(secondScreen), QSize(640, 480));

  EXPECT_FALSE(parseXrandrCurrentSize(QStringLiteral("Can't open display :9\n")).has_value());
  EXPECT_FALSE(parseXrandrCurrentSize(QStringLiteral("   1024x768 current 800 x 600\n")).has_value());
}

// The recording display starts at its configured size and after two sets reports the last one,
// 1280x1024; sizesSet keeps every call in order, even one equal to the starting size.
TEST(RecordingDisplay, AnswersTheConfiguredSizeThenWhatWasSet) {
  RecordingDisplaySize display(QSize(1280, 1024));
  EXPECT_EQ(display.current(), QSize(1280, 1024));
  display.set(QSize(640, 480));
  display.set(QSize(1280, 1024));
  EXPECT_EQ(display.current(), QSize(1280, 1024));
  EXPECT_EQ(display.sizesSet(), (QList<QSize>{QSize(640, 480), QSize(1280, 1024)}));

  ScopedDisplaySize scope(display);
  EXPECT_EQ(&DisplaySize::instance(), &display);
}

// DISPLAY and PATH are saved, then changed in turn: no DISPLAY, or a DISPLAY with no xrandr on
// PATH, must give the recording implementation. The xrandr one is expected only if the tool was
// found at the start. PATH is restored before that check and DISPLAY at the end, so later tests
// see the original environment.
TEST(MakeDisplaySize, UsesXrandrOnlyWithADisplayAndTheTool) {
  const QByteArray display = qgetenv("DISPLAY");
  const QByteArray path = qgetenv("PATH");
  const bool haveXrandr = !QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty();

  qunsetenv("DISPLAY");
  EXPECT_NE(dynamic_cast<RecordingDisplaySize*>(makeDisplaySize().get()), nullptr);
  qputenv("DISPLAY", ":0");
  qputenv("PATH", "/nonexistent");
  EXPECT_NE(dynamic_cast<RecordingDisplaySize*>(makeDisplaySize().get()), nullptr);
  qputenv("PATH", path);
  if (haveXrandr) {
    EXPECT_NE(dynamic_cast<XrandrDisplaySize*>(makeDisplaySize().get()), nullptr);
  }

  if (display.isNull()) {
    qunsetenv("DISPLAY");
  } else {
    qputenv("DISPLAY", display);
  }
}

// A private X server for the test: Xvfb picks a free display and tells it on
// its standard output.
class XvfbServer {
 public:
  // -displayfd 1 makes Xvfb write the display number it picked to standard output. The loop waits
  // until a whole line is readable or a 30-second wait brings nothing. An empty line leaves
  // display() empty, and the test then reports problem().
  XvfbServer() {
    m_process.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                             QStringLiteral("-screen"), QStringLiteral("0"),
                                             QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                             QStringLiteral("tcp")});
    if (!m_process.waitForStarted(30000)) return;
    while (!m_process.canReadLine() && m_process.waitForReadyRead(30000)) {
    }
    const QByteArray line = m_process.readLine().trimmed();
    if (!line.isEmpty()) m_display = u':' + QString::fromLatin1(line);
  }
  // Terminates the server and waits up to five seconds for it to end.
  ~XvfbServer() {
    m_process.terminate();
    m_process.waitForFinished(5000);
  }
  QString display() const { return m_display; }
  QString problem() { return m_process.errorString() + u' ' + QString::fromLocal8Bit(m_process.readAllStandardError()); }

 private:
  QProcess m_process;
  QString m_display;
};

// Skipped without Xvfb or xrandr. The server's one 1024x768 screen must read back and accept that
// same size; 640x480 must raise a DisplayError naming it; and current() on display :4242, where no
// server is expected, must throw.
TEST(XrandrDisplay, ReadsAndSetsTheSizeOfARealXServer) {
  if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty()) {
    GTEST_SKIP() << "needs Xvfb and xrandr";
  }
  XvfbServer server;
  ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start: " << server.problem().toStdString();

  XrandrDisplaySize display(server.display());
  EXPECT_EQ(display.current(), QSize(1024, 768));
  EXPECT_NO_THROW(display.set(QSize(1024, 768)));
  // Xvfb has one mode only, so any other size must be refused, not ignored.
  try {
    display.set(QSize(640, 480));
    ADD_FAILURE() << "an impossible size was accepted";
  } catch (const DisplayError& error) {
    EXPECT_NE(std::string(error.what()).find("640x480"), std::string::npos) << error.what();
  }
  EXPECT_THROW(XrandrDisplaySize(QStringLiteral(":4242")).current(), DisplayError);
}

}  // namespace
}  // namespace platform
