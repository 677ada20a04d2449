// A newcomer's first starts of the station: asking for help, starting it
// where there is no display, and starting it before a college was written.
// Each mistake gets one message that says what is wrong and what to do.

#include "station/FirstRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QUuid>

#include "ScriptedInteraction.h"
#include "core/TemporaryDrives.h"
#include "platform/HostConfig.h"
#include "station/MainForm.h"

namespace station {
namespace {

// Only the given pairs are present, so nothing from the environment of the process running the
// test reaches the check; a repeated key keeps its last value.
QProcessEnvironment environment(const QList<std::pair<QString, QString>>& values) {
  QProcessEnvironment result;
  for (const auto& [key, value] : values) result.insert(key, value);
  return result;
}

// One start of the station: its command-line parameters and the environment variables the check
// sees.
struct StartCase {
  const char* name;
  QStringList parameters;
  QList<std::pair<QString, QString>> environment;
  int exitCode;             // -1: the station starts
  QStringList textHolds;    // what the one message must say
};

class RefuseBeforeStartTest : public ::testing::TestWithParam<StartCase> {};

// A case with exitCode -1 must get no refusal. Any other case needs a refusal with that exit code,
// counted as help exactly when the code is 0, whose text holds every listed part.
TEST_P(RefuseBeforeStartTest, AnswersOnceWithWhatToDo) {
  const StartCase& c = GetParam();
  const std::optional<StartRefusal> refusal = refuseBeforeStart(c.parameters, environment(c.environment));
  if (c.exitCode < 0) {
    // The streamed text is built only when the expectation fails, which is when refusal holds a
    // value.
    EXPECT_FALSE(refusal) << refusal->text.toStdString();
    return;
  }
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->exitCode, c.exitCode);
  EXPECT_EQ(refusal->isHelp, c.exitCode == 0);
  for (const QString& part : c.textHolds) EXPECT_TRUE(refusal->text.contains(part)) << refusal->text.toStdString();
}

// DISPLAY alone, with no platform named, counts as a display the station can use.
const std::pair<QString, QString> kX11{"DISPLAY", ":0"};

// The last argument gives each instance its case's name field, so a failing case shows up by that
// name in the test output.
INSTANTIATE_TEST_SUITE_P(
    Newcomer, RefuseBeforeStartTest,
    ::testing::Values(
        StartCase{"Help", {"--help"}, {}, 0, {"usage: qex", "qex HANDOVER-FILE", "qex PROFILE OPTIONS", "scripts/demo"}},
        StartCase{"ShortHelpAmongParameters", {"MATH.CPR", "-h"}, {kX11}, 0, {"usage: qex"}},
        StartCase{"MistypedOption", {"--hlep"}, {kX11}, 2, {"unknown option --hlep", "qex --help"}},
        StartCase{"NoDisplayAtAll", {}, {}, 1, {"no display", "neither DISPLAY nor WAYLAND_DISPLAY", "scripts/demo"}},
        StartCase{"OffscreenPlatform", {}, {kX11, {"QT_QPA_PLATFORM", "offscreen"}}, 1, {"nobody sees them"}},
        // Qt's own options on the command line are station parameters: Qt never sees them.
        StartCase{"QtPlatformOptionOnADisplay", {"-platform", "offscreen"}, {kX11}, -1, {}},
        StartCase{"QtPlatformOptionWithoutADisplay", {"-platform", "xcb", "-display", ":0"}, {}, 1,
                  {"neither DISPLAY nor WAYLAND_DISPLAY"}},
        StartCase{"X11WithoutDisplay", {}, {{"QT_QPA_PLATFORM", "xcb"}}, 1, {"DISPLAY is not set"}},
        StartCase{"WaylandWithoutCompositor", {}, {{"QT_QPA_PLATFORM", "wayland"}}, 1, {"WAYLAND_DISPLAY is not set"}},
        StartCase{"X11Display", {}, {kX11}, -1, {}},
        StartCase{"WaylandDisplay", {}, {{"WAYLAND_DISPLAY", "wayland-0"}}, -1, {}},
        StartCase{"HandOverFile", {"HANDOVER.DAT"}, {kX11}, -1, {}}),
    [](const ::testing::TestParamInfo<StartCase>& param) { return std::string(param.param.name); });

// Every file and folder below the root, as relative paths.
QStringList treeOf(const QString& root) {
  QStringList entries;
  // Hidden entries are included and the list is sorted, so two listings compare equal exactly when
  // the same paths exist, whatever order the directory gives.
  QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) entries << QDir(root).relativeFilePath(it.next());
  entries.sort();
  return entries;
}

// Drive C is mapped to a folder that was never made. The message names the mapping and the command
// for the demo college, and asking for it creates nothing.
TEST(MissingCollegeTest, ADriveWithoutItsFolderIsNamedWithTheWayToTheDemoCollege) {
  QTemporaryDir root;
  const QString absent = root.filePath("not-there");
  const platform::HostConfig config({{"QEX_DRIVE_C", absent}}, root.filePath("drives"));
  const std::optional<QString> message = missingCollegeMessage("C:\\QEX\\", config);
  ASSERT_TRUE(message);
  EXPECT_TRUE(message->contains("C:\\QEX\\"));
  EXPECT_TRUE(message->contains("drive C: stands for the host folder " + absent + ", which does not exist"));
  EXPECT_TRUE(message->contains("scripts/demo"));
  EXPECT_TRUE(message->contains("democollege 'C:\\QEX\\'"));
  EXPECT_FALSE(QDir(absent).exists());
}

// Only the settings file exists, so the message blames the missing ZOLTDATA. A folder named
// zoltdata in lower case then satisfies the check.
TEST(MissingCollegeTest, AProgramFolderWithoutTheCollegesDataIsNamedByItsHostFolder) {
  const core::testing::TemporaryDrives drives;
  drives.writeFile("QEX/ZOLT_TA.ini", "");
  const std::optional<QString> message = missingCollegeMessage("C:\\QEX\\", drives.config());
  ASSERT_TRUE(message);
  EXPECT_TRUE(message->contains("(host folder " + drives.onC("QEX") + ")")) << message->toStdString();
  EXPECT_TRUE(message->contains("its folder ZOLTDATA is missing"));

  drives.makeFolder("QEX/zoltdata");
  EXPECT_FALSE(missingCollegeMessage("C:\\QEX\\", drives.config()));
}

TEST(MissingCollegeTest, TheStationEndsWithTheMessageAndMakesNoFolder) {
  const core::testing::TemporaryDrives drives{{{"QEX_EXE_DIR", "C:\\QEX\\"}}};
  const QStringList before = treeOf(drives.onC(""));
  qex::testing::ScriptedInteraction boxes;
  // A unique instance name keeps this station from meeting any other one running.
  TMainForm form({}, "QEX-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces));
  EXPECT_FALSE(form.FormCreate());
  EXPECT_EQ(form.exitCode(), 1);
  ASSERT_EQ(boxes.shownTexts().size(), 1);
  EXPECT_TRUE(boxes.shownTexts().front().startsWith("There is no college set up in the program folder C:\\QEX\\"));
  // The whole tree of drive C is compared before and after, so any file or folder the failed start
  // made would show.
  EXPECT_EQ(treeOf(drives.onC("")), before);
}

}  // namespace
}  // namespace station
