// The shipped qex on a display of its own (an Xvfb the test starts), given
// odd command lines: Qt's own options (-platform, -style, -reverse,
// -qwindowgeometry ...), with and without their values, junk and long words,
// each after the proctor's three parameters. Qt must take nothing from the
// command line: every word is the station's, so each line has a count of
// parameters the station refuses, and qex says "Incorrect number of
// parameters." in its box on this display and ends when the box is closed.
// Had Qt taken its options out, three parameters would be left and the
// administrator window would open instead; had it obeyed -platform or
// -display, no box would come to this display; a bad value that Qt acted on
// would abort the program.

#include <gtest/gtest.h>

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include "StationProcess.h"
#include "VisitFixture.h"

namespace e2e {
namespace {

// One X server for the suite: "-displayfd 1" has it pick a free display and
// print its number.
class XServer {
 public:
  static XServer& instance() {
    static XServer server;
    return server;
  }
  const QString& display() const { return m_display; }
  const QString& problem() const { return m_problem; }

 private:
  XServer() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
      m_problem = QStringLiteral("Xvfb and xdotool are needed (scripts/setup-deps installs them)");
      return;
    }
    m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                          QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray number;
    while (!number.contains('\n') && m_server.waitForReadyRead(15000)) number += m_server.readAllStandardOutput();
    if (!number.contains('\n')) {
      m_problem = QStringLiteral("Xvfb did not start");
      return;
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
  }
  ~XServer() {
    m_server.terminate();
    if (!m_server.waitForFinished(5000)) m_server.kill();
  }

  QProcess m_server;
  QString m_display;
  QString m_problem;
};

struct OddLine {
  std::string name;
  QStringList words;  // after the proctor's three parameters
};

class QexCommandLineTest : public VisitFixture {
 protected:
  QString xdotool(const QStringList& arguments) const {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), XServer::instance().display());
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(10000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
  }

  // One start of qex with the words after the proctor's three parameters.
  void startWith(const QStringList& words) {
    QProcessEnvironment environment = StationProcessEnvironment(QDir(root.path()), hostSettings());
    environment.insert(QStringLiteral("DISPLAY"), XServer::instance().display());
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess qex;
    qex.setProcessEnvironment(environment);
    qex.start(QStringLiteral(QEX_BINARY_DIR "/bin/qex"), kAdministratorStart + words);
    ASSERT_TRUE(qex.waitForStarted(10000));

    // The station's box, on this display.
    QString box;
    for (int waited = 0; box.isEmpty() && qex.state() == QProcess::Running && waited < 30000; waited += 50) {
      box = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                     QString::number(qex.processId())})
                .section(QLatin1Char('\n'), 0, 0);
      if (box.isEmpty()) QThread::msleep(50);
    }
    ASSERT_FALSE(box.isEmpty()) << "no window came; qex "
                                << (qex.state() == QProcess::Running ? std::string("still runs")
                                                                     : "ended with " + std::to_string(qex.exitCode()))
                                << ": " << qex.readAllStandardError().toStdString();
    EXPECT_EQ(xdotool({QStringLiteral("getwindowname"), box}), core::applicationTitle());
    const QString geometry = xdotool({QStringLiteral("getwindowgeometry"), box});
    const int width = geometry.section(QStringLiteral("Geometry: "), 1).section(u'x', 0, 0).toInt();
    EXPECT_GT(width, 0);
    EXPECT_LT(width, 640) << "a box, not the administrator window";

    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(qex.waitForFinished(30000)) << "the box did not end the station";
    EXPECT_EQ(qex.exitStatus(), QProcess::NormalExit) << qex.readAllStandardError().toStdString();
    EXPECT_EQ(qex.exitCode(), 1);
  }
};

// A word count the station refuses: 1, 3, 5 or 6 words after the three.
std::vector<OddLine> oddLines() {
  std::vector<OddLine> lines = {
      {"PlatformOffscreen", {"-platform", "offscreen", "x"}},
      {"PlatformNoSuchPlugin", {"-platform", "nosuchplugin", "x"}},
      {"PlatformWithoutValue", {"-platform"}},
      {"AnotherDisplay", {"-display", ":97", "x"}},
      {"Style", {"-style", "fusion", "x"}},
      {"StyleWithoutValue", {"-style"}},
      {"Reverse", {"-reverse"}},
      {"WindowGeometry", {"-qwindowgeometry", "100x100+5+5", "x"}},
      {"WindowGeometryGarbage", {"-qwindowgeometry", "garbage", "x"}},
      {"WindowTitle", {"-qwindowtitle", "NOT QEX", "x"}},
      {"StyleSheetMissing", {"-stylesheet", "/nonexistent/x.qss", "x"}},
      {"PluginPath", {"-platformpluginpath", "/nonexistent", "x"}},
      {"PlatformTheme", {"-platformtheme", "nosuchtheme", "x"}},
      {"Plugin", {"-plugin", "nosuchplugin", "x"}},
      {"Session", {"-session", "abc_123", "x"}},
      {"NameAndSync", {"-name", "notqex", "-sync"}},
      {"WidgetCount", {"-widgetcount"}},
      {"QmlDebugger", {"-qmljsdebugger=port:1234,block"}},
      {"EmptyWord", {""}},
      {"LongWord", {QString(5000, QLatin1Char('A'))}},
      {"NonLatin", {QStringLiteral("\u00e9\u4e2d\u0416"), QStringLiteral("-\u00df"), "-"}},
  };
  // Words drawn from the same vocabulary, the same every run.
  const QStringList vocabulary{"-platform", "-style",  "-reverse", "-display", "-geometry", "-qwindowgeometry",
                               "-title",    "-name",   "-session", "-nograb",  "-dograb",   "-visual",
                               "xcb",       "minimal", "windows",  "0",        "-",         "TRUE"};
  QRandomGenerator random(24);
  const int counts[] = {1, 3, 5, 6};
  for (int n = 0; n < 8; ++n) {
    OddLine line{"Drawn" + std::to_string(n), {}};
    const int count = counts[random.bounded(4)];
    for (int w = 0; w < count; ++w) line.words << vocabulary.at(random.bounded(static_cast<int>(vocabulary.size())));
    lines.push_back(line);
  }
  return lines;
}

// Off until mended: on this bare X server (no window manager) one start in
// some runs shows no box that xdotool finds within the patience while qex
// still runs (seen for "-display :97 x" in a whole-suite run; 5 runs alone
// passed), so a start can hang where nothing is on the display.
TEST_F(QexCommandLineTest, DISABLED_TheStationReadsEveryWordAndQtNone) {
  if (!XServer::instance().problem().isEmpty()) GTEST_SKIP() << XServer::instance().problem().toStdString();
  for (const OddLine& line : oddLines()) {
    SCOPED_TRACE(line.name);
    startWith(line.words);
  }
}

}  // namespace
}  // namespace e2e
