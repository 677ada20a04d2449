#pragma once
// A robot script: one step a line, "#" starts a comment outside quotes,
// arguments are words or double-quoted texts (\" \\ \n \r \t inside quotes).
// docs/robot.md describes every command.

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "robot/KeyChord.h"
#include "core/MessageBoxes.h"

namespace robot {

enum class Command {
  Wait,           // wait WINDOW
  Type,           // type CONTROL "text"
  Clear,          // clear CONTROL
  Key,            // key [CONTROL] CHORD
  Click,          // click CONTROL
  DoubleClick,    // double-click CONTROL
  Choose,         // choose CONTROL "item"
  Check,          // check CONTROL on|off
  Menu,           // menu ACTION
  ExpectMessage,  // expect-message "text" [ANSWER]
  Answer,         // answer ANSWER
  ExpectText,     // expect-text CONTROL "text"
  Advance,        // advance MILLISECONDS
  Timeout,        // timeout SECONDS
  Log,            // log "text"
  WaitExit,       // wait-exit
};

struct Step {
  int line = 0;
  QString source;  // the line as written, without its comment
  Command command = Command::Log;
  QString target;  // window, control or action name; empty for the focused control
  QString text;    // text typed, item chosen, text expected, text logged
  KeyChord key;
  std::optional<core::MessageAnswer> answer;  // empty: the box's default button
  bool on = false;
  qint64 milliseconds = 0;  // advance, timeout
};

struct Script {
  std::vector<Step> steps;
  // Set by a "test-clock" line: the robot runs the program on a test clock
  // starting at this time, moved only by "advance".
  std::optional<QDateTime> testClockStart;
};

struct ScriptError {
  int line = 0;
  QString reason;

  QString toString() const { return QStringLiteral("line %1: %2").arg(line).arg(reason); }
};

struct ParsedScript {
  Script script;
  std::optional<ScriptError> error;  // the first mistake; the script is empty then
};

ParsedScript parseScript(const QString& text);

// The script command's own name ("expect-message").
QString commandName(Command command);

}  // namespace robot
