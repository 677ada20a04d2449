/*
 * Checks ParseCommandLine: the parameter count picks the StartForm, and each form fills its own
 * CommandLine fields, with switches, file extensions and examinee fields cut to fixed widths.
 */
#include "core/CommandLine.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(CommandLine, TheParameterCountDecidesTheStartForm) {
  struct Case {
    QStringList parameters;
    StartForm form;
  };
  // By count: 0 is Administrator; 1 is Remote when it reads REMOTE in any case, else a hand-over
  // file; 2 is a login; 3 or 5 is many examinees; 7 is one examinee; 4, 6 and 8 are refused.
  const Case cases[] = {
      {{}, StartForm::Administrator},
      {{"REMOTE"}, StartForm::Remote},
      {{"remote"}, StartForm::Remote},
      {{"C:\\CPT\\HANDOVER.TXT"}, StartForm::CptHandOver},
      {{"MATH", "STANDARD"}, StartForm::OneExamineeLogin},
      {{"TRUE", "FALSE", "FALSE"}, StartForm::ManyExaminees},
      {{"TRUE", "FALSE", "FALSE", "MATH", "STANDARD"}, StartForm::ManyExaminees},
      {{"123456789", "DOE", "JANE", "Q", "01/02/1990", "MATH", "STANDARD"}, StartForm::OneExaminee},
      {{"a", "b", "c", "d"}, StartForm::IncorrectCount},
      {{"a", "b", "c", "d", "e", "f"}, StartForm::IncorrectCount},
      {{"a", "b", "c", "d", "e", "f", "g", "h"}, StartForm::IncorrectCount},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.parameters).form, c.form) << c.parameters.join(' ').toStdString();
}

TEST(CommandLine, ProfileAndOptionsWithoutFullStopGetTheirExtensions) {
  // A name without a full stop gets .cpr for the profile or .cop for the options; a name with one
  // is kept as given.
  const CommandLine two = ParseCommandLine({"MATH", "STANDARD"});
  EXPECT_EQ(two.branchingProfileFile, "MATH.cpr");
  EXPECT_EQ(two.testingOptionsFile, "STANDARD.cop");
  EXPECT_TRUE(two.profileOnCommandLine);

  const CommandLine given = ParseCommandLine({"MATH.PRO", "STANDARD.OPT"});
  EXPECT_EQ(given.branchingProfileFile, "MATH.PRO");
  EXPECT_EQ(given.testingOptionsFile, "STANDARD.OPT");
}

TEST(CommandLine, ThreeParameterSwitchesAreComparedInUpperCase) {
  struct Case {
    QStringList parameters;
    bool skipLogin, startAtOnce, download, hide, alwaysMinimised;
  };
  // The first TRUE sets both skip-login and start-at-once, and the second sets automatic download.
  // Hiding needs the second and third both TRUE. Always-minimised is set only in the
  // five-parameter FALSE TRUE TRUE case. Words other than TRUE, such as YES, count as false.
  const Case cases[] = {
      {{"TRUE", "FALSE", "FALSE"}, true, true, false, false, false},
      {{"true", "false", "false"}, true, true, false, false, false},
      {{"FALSE", "TRUE", "TRUE"}, false, false, true, true, false},
      {{"FALSE", "TRUE", "FALSE"}, false, false, true, false, false},
      {{"FALSE", "FALSE", "TRUE"}, false, false, false, false, false},
      {{"YES", "NO", "NO"}, false, false, false, false, false},
      {{"FALSE", "TRUE", "TRUE", "MATH", "STANDARD"}, false, false, true, true, true},
      {{"TRUE", "FALSE", "FALSE", "MATH", "STANDARD"}, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters.join(' ').toStdString());
    const CommandLine line = ParseCommandLine(c.parameters);
    EXPECT_EQ(line.skipStationLogin, c.skipLogin);
    EXPECT_EQ(line.startTestingAtOnce, c.startAtOnce);
    EXPECT_EQ(line.automaticDownload, c.download);
    EXPECT_EQ(line.hideMainWindow, c.hide);
    EXPECT_EQ(line.alwaysStartMinimised, c.alwaysMinimised);
    EXPECT_TRUE(line.multiExaminee());
    EXPECT_EQ(line.profileOnCommandLine, c.parameters.size() == 5);
  }
}

TEST(CommandLine, SevenParametersGiveTheExamineeCutToCapacity) {
  // Cut to the station's widths: SSN 11 characters, last name 30, first name 20, middle initial 1,
  // birth date 10.
  const CommandLine line = ParseCommandLine({"123-45-678901", QString(35, 'L'), QString(25, 'F'), "QR", "01/02/1990XX",
                                             "MATH", "STANDARD"});
  EXPECT_EQ(line.examineeSsn, "123-45-6789");
  EXPECT_EQ(line.lastName, QString(30, 'L'));
  EXPECT_EQ(line.firstName, QString(20, 'F'));
  EXPECT_EQ(line.middleInitial, "Q");
  EXPECT_EQ(line.birthDate, "01/02/1990");
  EXPECT_TRUE(line.oneExaminee());
  EXPECT_FALSE(line.multiExaminee());
}

}  // namespace
}  // namespace core
