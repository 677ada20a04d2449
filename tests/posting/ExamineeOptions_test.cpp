// Which branching profile and testing options an examinee gets, and the CPT
// program's result folder name.

#include <gtest/gtest.h>

#include "RegistrationFixture.h"
#include "core/ConversionError.h"
#include "core/ParamIniSettings.h"
#include "core/ZoltCptSettings.h"
#include "platform/FileOps.h"
#include "posting/AddDataForm.h"
#include "posting/ExamineeOptions.h"

namespace posting::testing {
namespace {

// The ID, the version passed to CptFolderName and the folder name it must return.
struct FolderNameCase {
  const char* id;
  int version;
  const char* folder;
};

class CptFolderNameTest : public ::testing::TestWithParam<FolderNameCase> {};

TEST_P(CptFolderNameTest, FollowsTheCptVersion) {
  const FolderNameCase& c = GetParam();
  EXPECT_EQ(CptFolderName(QString::fromLatin1(c.id), c.version), QString::fromLatin1(c.folder));
}

// Traced through the cases: 123456789 is hexadecimal 075BCD15, which version 1 returns as it is.
// From version 2 up, a first digit 0–3 becomes A–D, giving A75BCD15; likewise 10000000 becomes
// B0000000. With version 3, the eight-character ID and the non-numeric "A1234" come back trimmed
// but otherwise unchanged.
INSTANTIATE_TEST_SUITE_P(
    Ids, CptFolderNameTest,
    ::testing::Values(FolderNameCase{"123456789", 3, "A75BCD15"},   // 9 digits: a letter A-D first
                      FolderNameCase{"999999999", 3, "DB9AC9FF"},   // 3B9AC9FF
                      FolderNameCase{"268435456", 2, "B0000000"},   // 10000000
                      FolderNameCase{"12345678", 3, "12345678"},    // 8 characters: the ID itself
                      FolderNameCase{"  A1234 ", 3, "A1234"},       // blanks around removed
                      FolderNameCase{"123456789", 1, "075BCD15"},   // version 1: the hexadecimal digits
                      FolderNameCase{"1234", 0, "000004D2"},
                      FolderNameCase{"1500000000", 3, "59682F00"}),  // first digit above 3: kept
    [](const ::testing::TestParamInfo<FolderNameCase>& c) {
      // Parameterized test names may hold only letters, digits and underscores. So the ID's blanks
      // are dropped and the version is appended, e.g. "Id123456789Version3". The two rows for
      // 123456789 stay distinct through their versions.
      std::string name = "Id";
      for (const char* p = c.param.id; *p; ++p)
        if (*p != ' ') name += *p;
      return name + "Version" + std::to_string(c.param.version);
    });

TEST(CptFolderName, AnIdTooLargeForEightDigitsDoesNotConvert) {
  // Eight hexadecimal digits reach at most FFFFFFFF (4294967295), so an 11-digit ID must throw
  // ConversionError rather than return a longer name.
  EXPECT_THROW(CptFolderName(QStringLiteral("99999999999"), 3), core::ConversionError);
}

// SetUp writes the station's start settings, so every test begins with MATHPLAC.CPR and
// STANDARD.COP as the station's choice.
class ExamineeOptionsTest : public RegistrationFixture {
 protected:
  void SetUp() override {
    RegistrationFixture::SetUp();
    startTesting(kStation, "MATHPLAC.CPR", "STANDARD.COP");
  }

  // Creates the folder before writing the two start entries to its ZoltCptSettings. Calling it
  // with kExamineeFolder gives an examinee folder that holds its own choice.
  static void startTesting(const QString& folder, const char* profile, const char* options) {
    platform::makeFolders(folder);
    const core::ZoltCptSettings settings = core::ZoltCptSettings::in(folder);
    settings.set(core::ZoltCptSettings::StartBranchingProfile, QString::fromLatin1(profile));
    settings.set(core::ZoltCptSettings::StartTestingOptions, QString::fromLatin1(options));
  }

  // Sets up a single-station hand-over for ID 123456789. By the folder-name rule this ID gives
  // A75BCD15, the folder the hand-over tests create under C:\QEX\EPR.
  void handOver() {
    state.MultiExamineeStation = false;
    state.CptHandOver = true;
    state.ExamineeID = QStringLiteral("123456789");
  }
};

// With no settings in the examinee folder, the station's profile and options file are taken, and
// ProfileCodes must come out as ARD then EAD.
TEST_F(ExamineeOptionsTest, TheStationsChoiceWithoutAnOpenSession) {
  TAddDataForm(state, session).SelectExamineeOptions();

  EXPECT_EQ(state.TestingOptionsFile, QStringLiteral("STANDARD.COP"));
  EXPECT_EQ(state.BranchingProfileFile, QStringLiteral("MATHPLAC.CPR"));
  EXPECT_EQ(state.ProfileCodes, (QStringList{QStringLiteral("ARD"), QStringLiteral("EAD")}));
}

// Settings in the examinee folder win over the station's, and no message box is shown.
TEST_F(ExamineeOptionsTest, AnOpenSessionKeepsItsOwnChoice) {
  startTesting(kExamineeFolder, "MATHCHOS.CPR", "KEYBOARD.COP");

  TAddDataForm(state, session).SelectExamineeOptions();

  EXPECT_EQ(state.TestingOptionsFile, QStringLiteral("KEYBOARD.COP"));
  EXPECT_EQ(state.BranchingProfileFile, QStringLiteral("MATHCHOS.CPR"));
  EXPECT_EQ(boxes.shown().size(), 0);
}

// In auto-post mode, names already set in state before the call must survive, although both the
// station and the examinee folder hold other choices.
TEST_F(ExamineeOptionsTest, AutoPostingTakesTheNamesItWasGiven) {
  startTesting(kExamineeFolder, "MATHCHOS.CPR", "KEYBOARD.COP");
  state.AutoPostMode = true;
  state.BranchingProfileFile = QStringLiteral("ACCUDOWN.CPR");
  state.TestingOptionsFile = QStringLiteral("CLASSDGN.COP");

  TAddDataForm(state, session).SelectExamineeOptions();

  EXPECT_EQ(state.TestingOptionsFile, QStringLiteral("CLASSDGN.COP"));
  EXPECT_EQ(state.BranchingProfileFile, QStringLiteral("ACCUDOWN.CPR"));
}

// The hand-over reads ParamIniSettings from the examinee's result folder; the path is given with a
// trailing backslash.
TEST_F(ExamineeOptionsTest, ACptHandOverReadsTheResultFolderOfTheExaminee) {
  handOver();
  platform::makeFolders(QStringLiteral("C:\\QEX\\EPR\\A75BCD15"));
  const core::ParamIniSettings param = core::ParamIniSettings::in(QStringLiteral("C:\\QEX\\EPR\\A75BCD15\\"));
  param.set(core::ParamIniSettings::BranchingProfile, QStringLiteral("MATHCHOS.CPR"));
  param.set(core::ParamIniSettings::TestingOptions, QStringLiteral("KEYBOARD.COP"));

  TAddDataForm(state, session).SelectExamineeOptions();

  EXPECT_EQ(state.TestingOptionsFile, QStringLiteral("KEYBOARD.COP"));
  EXPECT_EQ(state.BranchingProfileFile, QStringLiteral("MATHCHOS.CPR"));
  EXPECT_EQ(boxes.shown().size(), 0);
}

// The folder is never created here. The answer is queued before the call, because the box is
// answered as it is shown. Answering OK sets SessionGo to 1, clears TestingOptionsFile and leaves
// ProfileCodes empty. The text names the ID and the folder path it looked in.
TEST_F(ExamineeOptionsTest, AMissingCptFolderMayFallBackOnTheDefaults) {
  handOver();
  state.TestingOptionsFile = QStringLiteral("STANDARD.COP");
  boxes.answerNext(core::MessageAnswer::Ok);

  TAddDataForm(state, session).SelectExamineeOptions();

  EXPECT_EQ(boxes.holds(), 1) << "the administrator is called first";
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].request.text,
            QStringLiteral("The testing options file for CPT cannot be found.\r\nPlease note error: 123456789, "
                           "C:\\QEX\\EPR\\A75BCD15\\\r\nand report this error to ZOLT Associates\r\n"
                           "OK to use default testing options?"));
  EXPECT_EQ(state.SessionGo, 1);
  EXPECT_EQ(state.TestingOptionsFile, QString());
  EXPECT_TRUE(state.ProfileCodes.isEmpty());
}

// Answering Cancel sets SessionGo to 0, keeps the options file set before the call, and ends with
// the cancel message as the last box.
TEST_F(ExamineeOptionsTest, AMissingCptFolderCancelledStopsWithoutLoading) {
  handOver();
  state.TestingOptionsFile = QStringLiteral("STANDARD.COP");
  boxes.answerNext(core::MessageAnswer::Cancel);

  TAddDataForm(state, session).SelectExamineeOptions();

  EXPECT_EQ(boxes.shownTexts().last(), QStringLiteral("Cancelled.  ZOLT Data for this session is not stored."));
  EXPECT_EQ(state.SessionGo, 0);
  EXPECT_EQ(state.TestingOptionsFile, QStringLiteral("STANDARD.COP")) << "nothing is applied";
}

}  // namespace
}  // namespace posting::testing
