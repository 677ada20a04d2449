/*
 * These tests check parseScript and KeyChord::parse without any window. Each parsing case feeds
 * script text and checks the steps that result: the command, the target control, quoted text,
 * on/off, message answers, timeouts converted to milliseconds, and the test-clock start. Other
 * cases cover comments, blank lines, Windows line ends and escapes. Mistakes must give the line, a
 * readable reason and no steps. Key chords are checked by name, by single character and with
 * modifiers, along with the spellings that must be refused.
 */
#include "robot/Script.h"

#include <gtest/gtest.h>

namespace robot {
namespace {

using core::MessageAnswer;

// Uses EXPECT rather than ASSERT because the helper returns a value. It returns a default Step
// when nothing parsed, so callers never read an empty vector.
Step onlyStep(const QString& line) {
  const ParsedScript parsed = parseScript(line);
  EXPECT_FALSE(parsed.error) << qPrintable(parsed.error ? parsed.error->toString() : QString());
  EXPECT_EQ(parsed.script.steps.size(), 1u) << qPrintable(line);
  return parsed.script.steps.empty() ? Step{} : parsed.script.steps.front();
}

TEST(ScriptParsing, CommandsAndTheirArguments) {
  Step step = onlyStep("wait TPasswordForm   # the station login");
  EXPECT_EQ(step.command, Command::Wait);
  EXPECT_EQ(step.target, "TPasswordForm");
  // source keeps the step as written, without the trailing comment or the spaces before it.
  EXPECT_EQ(step.source, "wait TPasswordForm");

  // A # inside quotes is part of the text, not the start of a comment.
  step = onlyStep("type edUserName \"QX # not a comment\"");
  EXPECT_EQ(step.command, Command::Type);
  EXPECT_EQ(step.target, "edUserName");
  EXPECT_EQ(step.text, "QX # not a comment");

  step = onlyStep("choose cbBranchingProfiles \"TWOTESTS.CPR\"");
  EXPECT_EQ(step.command, Command::Choose);
  EXPECT_EQ(step.text, "TWOTESTS.CPR");

  // on and off are accepted in any case, as OFF shows.
  step = onlyStep("check CheckBox1 OFF");
  EXPECT_EQ(step.command, Command::Check);
  EXPECT_FALSE(step.on);
  EXPECT_TRUE(onlyStep("check CheckBox1 on").on);

  step = onlyStep("key edPassword Return");
  EXPECT_EQ(step.target, "edPassword");
  EXPECT_EQ(step.key.key, Qt::Key_Return);

  // With no control given, the single argument is read as the key chord and the target stays
  // empty.
  step = onlyStep("key Ctrl+Shift+1");
  EXPECT_TRUE(step.target.isEmpty());
  EXPECT_EQ(step.key.key, Qt::Key_1);
  EXPECT_EQ(step.key.modifiers, Qt::ControlModifier | Qt::ShiftModifier);

  step = onlyStep("expect-message \"The Current Testing Period is not set.\"");
  EXPECT_EQ(step.command, Command::ExpectMessage);
  EXPECT_EQ(step.text, "The Current Testing Period is not set.");
  // An expect-message without an answer leaves the optional answer empty.
  EXPECT_FALSE(step.answer);
  EXPECT_EQ(onlyStep("expect-message \"Proceed?\" no").answer, MessageAnswer::No);
  EXPECT_EQ(onlyStep("answer Cancel").answer, MessageAnswer::Cancel);
  EXPECT_EQ(onlyStep("answer OK").answer, MessageAnswer::Ok);
  EXPECT_EQ(onlyStep("answer Yes").answer, MessageAnswer::Yes);

  // timeout takes seconds and converts them: 2.5 becomes 2500 ms. advance already takes
  // milliseconds.
  EXPECT_EQ(onlyStep("timeout 2.5").milliseconds, 2500);
  EXPECT_EQ(onlyStep("advance 45000").milliseconds, 45000);
  EXPECT_EQ(onlyStep("menu StartTesting1").command, Command::Menu);
  EXPECT_EQ(onlyStep("clear edUserName").command, Command::Clear);
  EXPECT_EQ(onlyStep("click btnOK").command, Command::Click);
  EXPECT_EQ(onlyStep("double-click lblItem7").target, "lblItem7");
  EXPECT_EQ(onlyStep("expect-text lblProcessing \"Please wait\"").command, Command::ExpectText);
  EXPECT_EQ(onlyStep("wait-exit").command, Command::WaitExit);
}

TEST(ScriptParsing, QuotedTextsKeepEscapesAndWindowsLineEnds) {
  const Step step = onlyStep(R"(expect-message "There is 1 file\r\nneed \"Upload\" a\\b\ttab")");
  EXPECT_EQ(step.text, "There is 1 file\r\nneed \"Upload\" a\\b\ttab");
  // Empty quotes give empty text rather than a usage error.
  EXPECT_EQ(onlyStep("log \"\"").text, "");
}

TEST(ScriptParsing, CommentsBlankLinesAndLineNumbers) {
  const ParsedScript parsed = parseScript(
      "# a visit\r\n"
      "\r\n"
      "wait TNameForm\r\n"
      "   # indented comment\n"
      "click btnOK # go on\n");
  ASSERT_FALSE(parsed.error);
  ASSERT_EQ(parsed.script.steps.size(), 2u);
  EXPECT_EQ(parsed.script.steps[0].line, 3);
  EXPECT_EQ(parsed.script.steps[1].line, 5);
  EXPECT_EQ(parsed.script.steps[1].source, "click btnOK");
  EXPECT_FALSE(parsed.script.testClockStart);
}

// Without an argument, test-clock uses a fixed default start. With a quoted date and time it uses
// that instead, and comment lines before it do not count as steps.
TEST(ScriptParsing, TestClockLineSetsTheStartBeforeAnyStep) {
  ParsedScript parsed = parseScript("test-clock\nadvance 10\n");
  ASSERT_FALSE(parsed.error);
  EXPECT_EQ(parsed.script.testClockStart, QDateTime(QDate(2024, 1, 15), QTime(9, 0)));
  parsed = parseScript("# first\ntest-clock \"2025-03-02 14:30\"\n");
  ASSERT_FALSE(parsed.error);
  EXPECT_EQ(parsed.script.testClockStart, QDateTime(QDate(2025, 3, 2), QTime(14, 30)));
}

TEST(ScriptParsing, MistakesGiveTheirLineAndReason) {
  const struct {
    const char* script;
    int line;
    const char* reason;
  } cases[] = {
      {"wait A\nclik btnOK\n", 2, "unknown command \"clik\""},
      {"type edUserName\n", 1, "usage: type CONTROL \"text\""},
      {"click btnOK btnCancel\n", 1, "usage: click CONTROL"},
      {"wait A\n\ntype edUserName \"QX\n", 3, "quoted text not closed"},
      {"log \"a\\qb\"\n", 1, "unknown escape \\q"},
      {"check CheckBox1 maybe\n", 1, "expected on or off, not \"maybe\""},
      {"answer Retry\n", 1, "expected OK, Cancel, Yes or No, not \"Retry\""},
      {"expect-message \"x\" Later\n", 1, "expected OK, Cancel, Yes or No, not \"Later\""},
      {"key edPassword Retrun\n", 1, "unknown key \"Retrun\""},
      {"key Hyper+1\n", 1, "unknown key \"Hyper+1\""},
      {"timeout soon\n", 1, "expected a number of seconds, not \"soon\""},
      {"advance -5\n", 1, "expected a number of milliseconds, not \"-5\""},
      {"wait A\ntest-clock\n", 2, "test-clock must come once, before the first step"},
      {"test-clock \"15.01.2024\"\n", 1, "expected a start time"},
      {"wait-exit\nwait A\n", 2, "nothing can follow wait-exit"},
      {"\"wait\" A\n", 1, "a line starts with a command"},
  };
  // Each mistake must give its line and a reason containing the expected text. The error's string
  // form must start with "line N: ".
  for (const auto& c : cases) {
    const ParsedScript parsed = parseScript(QString::fromUtf8(c.script));
    ASSERT_TRUE(parsed.error) << c.script;
    EXPECT_EQ(parsed.error->line, c.line) << c.script;
    EXPECT_TRUE(parsed.error->reason.contains(QString::fromUtf8(c.reason)))
        << c.script << " gave: " << qPrintable(parsed.error->reason);
    // Even steps parsed before the bad line are dropped, as the first case's "wait A" shows.
    EXPECT_TRUE(parsed.script.steps.empty()) << c.script;
    EXPECT_TRUE(parsed.error->toString().startsWith(QStringLiteral("line %1: ").arg(c.line)));
  }
}

// Key names ignore case, and Esc and Escape are the same key. Modifiers are joined with +, and in
// "Ctrl++" the last + is the key itself.
TEST(KeyChords, NamesModifiersAndSingleCharacters) {
  const struct {
    const char* text;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {
      {"Return", Qt::Key_Return, {}},
      {"return", Qt::Key_Return, {}},
      {"Esc", Qt::Key_Escape, {}},
      {"Escape", Qt::Key_Escape, {}},
      {"F4", Qt::Key_F4, {}},
      {"Alt+F4", Qt::Key_F4, Qt::AltModifier},
      {"Ctrl+Shift+1", Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier},
      {"ctrl+t", Qt::Key_T, Qt::ControlModifier},
      {"a", Qt::Key_A, {}},
      {"Shift+Tab", Qt::Key_Tab, Qt::ShiftModifier},
      {"PageDown", Qt::Key_PageDown, {}},
      {"Ctrl++", Qt::Key_Plus, Qt::ControlModifier},
      {"+", Qt::Key_Plus, {}},
      {"Print", Qt::Key_Print, {}},
  };
  for (const auto& c : cases) {
    const auto chord = KeyChord::parse(QString::fromLatin1(c.text));
    ASSERT_TRUE(chord) << c.text;
    EXPECT_EQ(chord->key, c.key) << c.text;
    EXPECT_EQ(chord->modifiers, c.modifiers) << c.text;
  }
  // The empty text, misspelled names, an unknown modifier, a bad key after a valid modifier and
  // F99 must all be refused.
  for (const char* wrong : {"", "Retrun", "Super+1", "Ctrl+Retrun", "F99"}) {
    EXPECT_FALSE(KeyChord::parse(QString::fromLatin1(wrong))) << wrong;
  }
}

}  // namespace
}  // namespace robot
