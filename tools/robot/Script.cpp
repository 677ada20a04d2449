/*
 * Turns script text into steps, one line at a time. tokenize splits a line into bare words and
 * quoted texts, and the first word is looked up in kCommands to check how many arguments follow.
 * readArguments then fills the Step fields for that command. A test-clock line sets the script's
 * clock start instead of adding a step. The first error stops parsing and returns an empty script
 * with the line number and reason, so a caller never gets a partly read script.
 */
#include "robot/Script.h"

#include <QStringList>
#include <array>

namespace robot {

namespace {

struct Token {
  QString text;
  // Set for a token read between quotes, so parseScript can reject a line that begins with quoted
  // text even when the text spells a command.
  bool quoted = false;
};

struct LineTokens {
  QString source;
  std::vector<Token> tokens;
  std::optional<QString> error;
};

// Splits a line into words and quoted texts and drops its comment.
LineTokens tokenize(const QString& line) {
  LineTokens result;
  qsizetype i = 0;
  qsizetype end = line.size();
  // end stays at the line length unless a # outside quotes cuts the line there; a # inside quotes
  // never gets here, because the quoted branch consumes it as text.
  while (i < line.size()) {
    const QChar c = line.at(i);
    if (c.isSpace()) {
      ++i;
    } else if (c == '#') {
      end = i;
      break;
    } else if (c == '"') {
      Token token{QString(), true};
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const QChar q = line.at(i++);
        if (q == '"') {
          closed = true;
          break;
        }
        if (q != '\\') {
          token.text += q;
          continue;
        }
        // A backslash as the last character leaves closed false, so the line is reported as quoted
        // text not closed.
        if (i == line.size()) break;
        const QChar escaped = line.at(i++);
        switch (escaped.unicode()) {
          case 'n': token.text += '\n'; break;
          case 'r': token.text += '\r'; break;
          case 't': token.text += '\t'; break;
          case '"':
          case '\\': token.text += escaped; break;
          default:
            result.error = QStringLiteral("unknown escape \\%1 in a quoted text").arg(escaped);
            return result;
        }
      }
      if (!closed) {
        result.error = QStringLiteral("quoted text not closed");
        return result;
      }
      result.tokens.push_back(token);
    } else {
      const qsizetype start = i;
      while (i < line.size() && !line.at(i).isSpace() && line.at(i) != '"' && line.at(i) != '#') ++i;
      result.tokens.push_back(Token{line.mid(start, i - start), false});
    }
  }
  // The line without its comment and outer spaces; parseScript stores it as the step's source.
  result.source = line.left(end).trimmed();
  return result;
}

struct CommandEntry {
  const char* name;
  Command command;
  int minArgs;
  int maxArgs;
  const char* usage;
};

// minArgs and maxArgs count the tokens after the command word, and usage is the message for a
// wrong count. key accepts 1 or 2 so its control can be left out, and expect-message does the same
// for its answer.
constexpr std::array kCommands = {
    CommandEntry{"wait", Command::Wait, 1, 1, "wait WINDOW"},
    CommandEntry{"type", Command::Type, 2, 2, "type CONTROL \"text\""},
    CommandEntry{"clear", Command::Clear, 1, 1, "clear CONTROL"},
    CommandEntry{"key", Command::Key, 1, 2, "key [CONTROL] KEY"},
    CommandEntry{"click", Command::Click, 1, 1, "click CONTROL"},
    CommandEntry{"double-click", Command::DoubleClick, 1, 1, "double-click CONTROL"},
    CommandEntry{"choose", Command::Choose, 2, 2, "choose CONTROL \"item\""},
    CommandEntry{"check", Command::Check, 2, 2, "check CONTROL on|off"},
    CommandEntry{"menu", Command::Menu, 1, 1, "menu ACTION"},
    CommandEntry{"expect-message", Command::ExpectMessage, 1, 2, "expect-message \"text\" [OK|Cancel|Yes|No]"},
    CommandEntry{"answer", Command::Answer, 1, 1, "answer OK|Cancel|Yes|No"},
    CommandEntry{"expect-text", Command::ExpectText, 2, 2, "expect-text CONTROL \"text\""},
    CommandEntry{"advance", Command::Advance, 1, 1, "advance MILLISECONDS"},
    CommandEntry{"timeout", Command::Timeout, 1, 1, "timeout SECONDS"},
    CommandEntry{"log", Command::Log, 1, 1, "log \"text\""},
    CommandEntry{"wait-exit", Command::WaitExit, 0, 0, "wait-exit"},
};

const CommandEntry* findCommand(const QString& name) {
  for (const CommandEntry& entry : kCommands) {
    if (name == QLatin1String(entry.name)) return &entry;
  }
  return nullptr;
}

// Matching is case-insensitive: OK, ok and Ok all give Ok.
std::optional<core::MessageAnswer> answerNamed(const QString& name) {
  using core::MessageAnswer;
  const QString lower = name.toLower();
  if (lower == "ok") return MessageAnswer::Ok;
  if (lower == "cancel") return MessageAnswer::Cancel;
  if (lower == "yes") return MessageAnswer::Yes;
  if (lower == "no") return MessageAnswer::No;
  return std::nullopt;
}

// Fills the step from its arguments; the reason when they are wrong.
std::optional<QString> readArguments(Step& step, const std::vector<Token>& args) {
  // word(i) relies on parseScript having checked the argument count against minArgs before this is
  // called.
  const auto word = [&](std::size_t i) { return args.at(i).text; };
  switch (step.command) {
    case Command::Wait:
    case Command::Clear:
    case Command::Click:
    case Command::DoubleClick:
    case Command::Menu:
      step.target = word(0);
      return std::nullopt;
    case Command::Type:
    case Command::Choose:
    case Command::ExpectText:
      step.target = word(0);
      step.text = word(1);
      return std::nullopt;
    case Command::Log:
      step.text = word(0);
      return std::nullopt;
    case Command::Key: {
      // The chord is always the last argument, so key X and key C X both read X; only the
      // two-argument form sets a target.
      if (args.size() == 2) step.target = word(0);
      const QString chord = args.back().text;
      const auto key = KeyChord::parse(chord);
      if (!key) return QStringLiteral("unknown key \"%1\"").arg(chord);
      step.key = *key;
      return std::nullopt;
    }
    case Command::Check: {
      const QString state = word(1).toLower();
      if (state != "on" && state != "off") return QStringLiteral("expected on or off, not \"%1\"").arg(word(1));
      step.target = word(0);
      step.on = state == "on";
      return std::nullopt;
    }
    case Command::ExpectMessage:
    case Command::Answer: {
      const bool withText = step.command == Command::ExpectMessage;
      if (withText) step.text = word(0);
      // With no answer word, step.answer stays empty.
      if (args.size() == (withText ? 1u : 0u)) return std::nullopt;
      const QString name = args.back().text;
      step.answer = answerNamed(name);
      if (!step.answer) return QStringLiteral("expected OK, Cancel, Yes or No, not \"%1\"").arg(name);
      return std::nullopt;
    }
    case Command::Advance:
    case Command::Timeout: {
      bool ok = false;
      const double number = word(0).toDouble(&ok);
      if (!ok || number < 0) {
        return QStringLiteral("expected a number of %1, not \"%2\"")
            .arg(step.command == Command::Advance ? "milliseconds" : "seconds", word(0));
      }
      // advance keeps its number as milliseconds, while timeout takes seconds: timeout 2.5 gives
      // 2500. The cast drops any fraction, so advance 1.9 gives 1.
      step.milliseconds = static_cast<qint64>(step.command == Command::Advance ? number : number * 1000.0);
      return std::nullopt;
    }
    case Command::WaitExit:
      return std::nullopt;
  }
  return QStringLiteral("unhandled command");
}

std::optional<QDateTime> readClockStart(const std::vector<Token>& args) {
  // With no argument, a fixed default start is used. A given text must match yyyy-MM-dd HH:mm
  // exactly, or the caller reports it.
  if (args.empty()) return QDateTime(QDate(2024, 1, 15), QTime(9, 0));
  const QDateTime start = QDateTime::fromString(args.front().text, "yyyy-MM-dd HH:mm");
  if (!start.isValid()) return std::nullopt;
  return start;
}

}  // namespace

// Gives an empty string for a command not in kCommands.
QString commandName(Command command) {
  for (const CommandEntry& entry : kCommands) {
    if (entry.command == command) return QString::fromLatin1(entry.name);
  }
  return QString();
}

ParsedScript parseScript(const QString& text) {
  ParsedScript parsed;
  // Clears any steps read so far, so a failed parse returns only the error.
  const auto fail = [&](int line, const QString& reason) {
    parsed.script = Script{};
    parsed.error = ScriptError{line, reason};
    return parsed;
  };
  // Splitting on \n and then chopping a trailing \r lets CRLF files read like LF ones; line
  // numbers count from 1.
  const QStringList lines = text.split('\n');
  for (int index = 0; index < lines.size(); ++index) {
    const int lineNumber = index + 1;
    QString line = lines.at(index);
    if (line.endsWith('\r')) line.chop(1);
    const LineTokens tokens = tokenize(line);
    if (tokens.error) return fail(lineNumber, *tokens.error);
    // Blank and comment-only lines add no step but still count toward line numbers.
    if (tokens.tokens.empty()) continue;

    const Token& head = tokens.tokens.front();
    const std::vector<Token> args(tokens.tokens.begin() + 1, tokens.tokens.end());
    if (head.quoted) return fail(lineNumber, QStringLiteral("a line starts with a command, not a quoted text"));

    if (head.text == "test-clock") {
      // Rejects a test-clock after any step, or a second test-clock even when no step lies between
      // the two.
      if (!parsed.script.steps.empty() || parsed.script.testClockStart) {
        return fail(lineNumber, "test-clock must come once, before the first step");
      }
      if (args.size() > 1) return fail(lineNumber, "usage: test-clock [\"yyyy-MM-dd HH:mm\"]");
      parsed.script.testClockStart = readClockStart(args);
      if (!parsed.script.testClockStart) {
        return fail(lineNumber, QStringLiteral("expected a start time \"yyyy-MM-dd HH:mm\", not \"%1\"")
                                    .arg(args.front().text));
      }
      continue;
    }

    const CommandEntry* entry = findCommand(head.text);
    if (!entry) return fail(lineNumber, QStringLiteral("unknown command \"%1\"").arg(head.text));
    const int count = static_cast<int>(args.size());
    if (count < entry->minArgs || count > entry->maxArgs) {
      return fail(lineNumber, QStringLiteral("usage: %1").arg(QLatin1String(entry->usage)));
    }
    Step step;
    step.line = lineNumber;
    step.source = tokens.source;
    step.command = entry->command;
    // Arguments are checked before the wait-exit rule, so a line after wait-exit with bad
    // arguments reports the argument error instead.
    if (const auto reason = readArguments(step, args)) return fail(lineNumber, *reason);
    // wait-exit must be the last step; comment and blank lines after it are still allowed, because
    // they add no step.
    if (!parsed.script.steps.empty() && parsed.script.steps.back().command == Command::WaitExit) {
      return fail(lineNumber, "nothing can follow wait-exit");
    }
    parsed.script.steps.push_back(step);
  }
  return parsed;
}

}  // namespace robot
