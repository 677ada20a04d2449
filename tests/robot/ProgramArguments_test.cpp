// The robot program's command line: its own options before "--", the
// station's parameters after it, untouched.

#include <gtest/gtest.h>

#include "robot/ProgramArguments.h"

namespace robot {
namespace {

// One accepted command line; the name becomes the test's suffix, and an absent log is expected as
// an empty string.
struct Accepted {
  const char* name;
  QStringList arguments;
  QString scriptPath;
  QString logPath;
  QStringList stationParameters;
};

class AcceptedProgramArguments : public ::testing::TestWithParam<Accepted> {};

// The message after << is built only when the assertion fails, so error is dereferenced only when
// it holds a value.
TEST_P(AcceptedProgramArguments, GiveTheFilesAndTheStationParameters) {
  const ParsedProgramArguments parsed = parseProgramArguments(GetParam().arguments);
  ASSERT_FALSE(parsed.error) << parsed.error->toStdString();
  EXPECT_EQ(parsed.arguments.scriptPath, GetParam().scriptPath);
  EXPECT_EQ(parsed.arguments.logPath, GetParam().logPath);
  EXPECT_EQ(parsed.arguments.stationParameters, GetParam().stationParameters);
}

// Options may come in any order. Everything after the first "--" goes to the station unchanged,
// including later "--" and option names, and a trailing "--" gives no parameters.
INSTANTIATE_TEST_SUITE_P(
    Robot, AcceptedProgramArguments,
    ::testing::Values(
        Accepted{"ScriptOnly", {"--script", "v.robot"}, "v.robot", "", {}},
        Accepted{"LogFirst", {"--log", "r.log", "--script", "v.robot"}, "v.robot", "r.log", {}},
        Accepted{"StationParameters", {"--script", "v.robot", "--", "TRUE", "FALSE", "TRUE"}, "v.robot", "",
                 {"TRUE", "FALSE", "TRUE"}},
        // After "--" everything is the station's, even what looks like the robot's options.
        Accepted{"OptionsAfterTheSeparator", {"--script", "v.robot", "--log", "r.log", "--", "--script", "--", "x"},
                 "v.robot", "r.log", {"--script", "--", "x"}},
        Accepted{"EmptySeparatedRest", {"--script", "v.robot", "--"}, "v.robot", "", {}}),
    [](const ::testing::TestParamInfo<Accepted>& accepted) { return accepted.param.name; });

// One refused command line with the exact error text expected.
struct Refused {
  const char* name;
  QStringList arguments;
  QString error;
};

class RefusedProgramArguments : public ::testing::TestWithParam<Refused> {};

// The whole error text must match, not just its presence.
TEST_P(RefusedProgramArguments, SayWhatIsWrong) {
  const ParsedProgramArguments parsed = parseProgramArguments(GetParam().arguments);
  ASSERT_TRUE(parsed.error);
  EXPECT_EQ(*parsed.error, GetParam().error);
}

// --script is required even when it appears only after the separator. A missing or empty file
// value, and an option given twice, are each refused with their own text.
INSTANTIATE_TEST_SUITE_P(
    Robot, RefusedProgramArguments,
    ::testing::Values(
        Refused{"Nothing", {}, "no --script given"},
        Refused{"OnlyStationParameters", {"--", "--script", "v.robot"}, "no --script given"},
        // A station parameter before "--" is refused rather than taken for the robot's or dropped.
        Refused{"StationParameterBeforeTheSeparator",
                {"--script", "v.robot", "TRUE"},
                "unknown argument \"TRUE\" (station parameters go after \"--\")"},
        Refused{"ScriptWithoutItsFile", {"--script"}, "--script needs a file"},
        Refused{"ScriptWithAnEmptyFile", {"--script", "", "--log", "r.log"}, "--script needs a file"},
        Refused{"LogWithoutItsFile", {"--script", "v.robot", "--log"}, "--log needs a file"},
        Refused{"ScriptTwice", {"--script", "a.robot", "--script", "b.robot"}, "--script given twice"},
        Refused{"LogTwice", {"--log", "a.log", "--log", "b.log", "--script", "v.robot"}, "--log given twice"}),
    [](const ::testing::TestParamInfo<Refused>& refused) { return refused.param.name; });

}  // namespace
}  // namespace robot
