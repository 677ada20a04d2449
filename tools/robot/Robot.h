#pragma once
// The robot plays a script against the program's own windows, from inside the
// program: it polls on the event loop, so it keeps running inside every modal
// exec() that a step opens. Each step waits (polling every pollIntervalMs)
// until its window or control is there and ready, then acts as a user would:
// keys and mouse clicks through QTest. A step that cannot be done within the
// timeout fails with a report of what the robot sees.
//
// In the robot program (qex-robot): startFromFiles() after making the
// QApplication and before the station's first window; the robot is kept until
// exec() has returned. In tests: construct a Robot with a parsed script, start() it,
// then call the code that blocks in exec() or runUntilDone().

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "platform/TestClock.h"
#include "robot/Script.h"

class QMessageBox;

namespace robot {

struct RobotOutcome {
  bool finished = false;
  bool failed = false;
  int line = 0;        // of the step that failed
  QString failure;     // why, then what the robot saw, one item a line
};

class Robot : public QObject {
  Q_OBJECT

 public:
  enum class OnFailure {
    ExitProgram,        // report, then end the process with kFailureExitCode
    CloseModalWindows,  // report, then close every modal window that comes up, so blocked exec() calls return
  };

  struct Options {
    std::function<void(const QString&)> log;     // each step and message box; empty: standard error
    std::function<void(const QString&)> report;  // the failure report; empty: the log
    OnFailure onFailure = OnFailure::CloseModalWindows;
    int pollIntervalMs = 20;
    qint64 timeoutMs = 10000;  // for each wait, until a "timeout" step changes it
    // The clock "advance" moves. Without one, a "test-clock" line makes the
    // robot put its own test clock in force for its lifetime.
    platform::TestClock* clock = nullptr;
    // Called when a "wait" step finds its window, before the next step; the
    // robot takes no step while it runs, so it may spin the event loop (a
    // test disturbs the window and checks what the station did).
    std::function<void(QWidget* window)> windowFound;
  };

  static constexpr int kFailureExitCode = 3;

  Robot(Script script, Options options, QObject* parent = nullptr);
  ~Robot() override;
  Robot(const Robot&) = delete;
  Robot& operator=(const Robot&) = delete;

  // Runs the first step at the next turn of the event loop.
  void start();

  // Spins an event loop until the script has finished or failed.
  const RobotOutcome& runUntilDone();

  const RobotOutcome& outcome() const { return m_outcome; }

  // Reads the script file and starts the robot, which logs each step to the
  // log file (standard error when logPath is empty) and ends the program when
  // a step fails or the program ends (its event loop, or the robot is
  // destroyed) before the script does. A script that cannot be read or has a
  // mistake ends the program at once with the line and the reason.
  // REQUIRES: a QApplication exists, no window or platform timer yet.
  static std::unique_ptr<Robot> startFromFiles(const QString& scriptPath, const QString& logPath);

 signals:
  void finished();

 private:
  struct Attempt;

  void tick();
  void scheduleTick();
  void nextStep();
  Attempt attempt(const Step& step);
  Attempt attemptWait(const Step& step);
  Attempt attemptControlAction(const Step& step);
  Attempt attemptMessageBox(const Step& step);
  Attempt attemptExpectText(const Step& step);
  Attempt attemptAdvance(const Step& step);
  void answerBox(QMessageBox* box, const Step& step);
  void watchMessageBoxes();
  void logStep(const Step& step);
  void log(const QString& line);
  void succeed();
  void fail(const Step* step, const QString& reason);
  void closeModalWindows();
  void programEnding();

  Script m_script;
  Options m_options;
  std::unique_ptr<platform::TestClock> m_ownClock;
  std::unique_ptr<platform::ScopedClock> m_clockScope;
  platform::TestClock* m_clock = nullptr;
  std::size_t m_next = 0;
  QElapsedTimer m_stepWait;
  qint64 m_timeoutMs;
  bool m_activationRequested = false;  // for the current step
  bool m_started = false;
  bool m_abandoned = false;
  bool m_inWindowFound = false;
  QPointer<QMessageBox> m_seenBox;
  QString m_lastMessageText;
  RobotOutcome m_outcome;
};

}  // namespace robot
