// The NUVIK ATB settings a remote station asks for before a visit: what the
// profile's ATB entries give, the dialog's values taken back, and the visit
// ended when the dialog is cancelled.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "ScriptedInteraction.h"
#include "core/SessionContext.h"
#include "core/TemporaryDrives.h"
#include "intake/NUVIKATBForm.h"
#include "station/NuvikAtb.h"

namespace {

using station::NuvikAtbDialogValues;

// ZOLTPros.ini gives ATBTEST a plain entry and two NUVIK entries that carry ATB values. PLAIN has
// only the plain entry, and NOATB has a NUVIK entry with Aux 0. ProfileAux and ProfileAuxNumbers
// start with one entry each, so a test can see them cleared.
class NuvikAtbSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    drives.writeFile(QStringLiteral("ZOLT/ZOLTSET/ZOLTPros.ini"),
                     "[ATBTEST.CPR]\r\nNumber of Tests=3\r\n"
                     "File 1=AR40S01\r\nCode 1=ARD\r\nAux 1=1\r\nAuxiliary Number 1=002\r\n"
                     "File 2=NUVIK1\r\nCode 2=NV1\r\nAux 2=1\r\nAuxiliary Number 2=999\r\n"
                     "College ID 2=12\r\nTester ID 2=7\r\nTester Name 2=Dana Reyes\r\nCollege Name 2=Cedar Valley\r\n"
                     "File 3=NUVIK2\r\nCode 3=NV2\r\nAux 3=1\r\nAuxiliary Number 3=999\r\n"
                     "College ID 3=345\r\nTester ID 3=8\r\nTester Name 3=Sam Ortiz\r\nCollege Name 3=Cedar Valley CC\r\n"
                     "[PLAIN.CPR]\r\nNumber of Tests=1\r\nFile 1=AR40S01\r\nCode 1=ARD\r\nAux 1=1\r\nAuxiliary Number 1=999\r\n"
                     "[NOATB.CPR]\r\nNumber of Tests=1\r\nFile 1=NUVIK1\r\nCode 1=NV1\r\nAux 1=0\r\nAuxiliary Number 1=999\r\n");
    state.SetDir = QStringLiteral("C:\\ZOLT\\ZOLTSET\\");
    state.SelectedBranchingProfile = QStringLiteral("ATBTEST.CPR");
    state.ProfileAux = {QStringLiteral("1")};
    state.ProfileAuxNumbers = {QStringLiteral("999")};
  }

  core::testing::TemporaryDrives drives;
  core::SessionState state;
  core::SessionContext session{state, {}};
};

TEST_F(NuvikAtbSettings, TheLastAtbEntryOfTheProfileCounts) {
  // Entries 2 and 3 both carry ATB values. Entry 3 wins: college 345, tester 8, code "2NV2".
  const station::NuvikAtbProfile atb = station::ReadNuvikAtbProfile(state.SetDir, QStringLiteral("ATBTEST.CPR"));
  EXPECT_TRUE(atb.active);
  EXPECT_EQ(atb.collegeId, QStringLiteral("345"));
  EXPECT_EQ(atb.testerId, QStringLiteral("8"));
  EXPECT_EQ(atb.testerName, QStringLiteral("Sam Ortiz"));
  EXPECT_EQ(atb.testCode, QStringLiteral("2NV2"));
  const station::NuvikAtbProfile other = station::ReadNuvikAtbProfile(state.SetDir, QStringLiteral("PLAIN.CPR"));
  // PLAIN stays active but has no NUVIK test code. NOATB's only entry has Aux 0, and it is not
  // active.
  EXPECT_TRUE(other.active);
  EXPECT_TRUE(other.testCode.isEmpty());
  EXPECT_FALSE(station::ReadNuvikAtbProfile(state.SetDir, QStringLiteral("NOATB.CPR")).active);
}

TEST_F(NuvikAtbSettings, TheDialogShowsPaddedNumbersAndItsValuesAreTakenBack) {
  NuvikAtbDialogValues shown;
  // The callback sees what the dialog would show: IDs padded to four digits (345 gives "0345", 8
  // gives "0008") and the last entry's college name. It edits the values and returns true, which
  // accepts them.
  station::LoadNuvikAtbSettings(session, [&shown](NuvikAtbDialogValues& values) {
    shown = values;
    values.collegeId = QStringLiteral("0346");
    values.testerId = QStringLiteral("0009");
    values.choices = {2, 0, 11};
    return true;
  });
  EXPECT_EQ(shown.collegeId, QStringLiteral("0345"));
  EXPECT_EQ(shown.testerId, QStringLiteral("0008"));
  EXPECT_EQ(shown.collegeName, QStringLiteral("Cedar Valley CC"));
  EXPECT_TRUE(state.NuvikAtbActive);
  // The edited IDs and choices are copied back into the state, the profile's aux lists are
  // emptied, and the visit goes on with SessionGo 1.
  EXPECT_EQ(state.AtbCollegeId, QStringLiteral("0346"));
  EXPECT_EQ(state.AtbTesterId, QStringLiteral("0009"));
  EXPECT_EQ(state.AtbChoices, QStringLiteral("0200011"));
  EXPECT_EQ(state.AtbTestCode, QStringLiteral("2NV2"));
  EXPECT_TRUE(state.ProfileAux.isEmpty());
  EXPECT_TRUE(state.ProfileAuxNumbers.isEmpty());
  EXPECT_EQ(state.SessionGo, 1);
}

TEST_F(NuvikAtbSettings, ACancelledDialogEndsTheVisit) {
  // Returning false, as a cancelled dialog does, sets SessionGo to 0.
  station::LoadNuvikAtbSettings(session, [](NuvikAtbDialogValues&) { return false; });
  EXPECT_EQ(state.SessionGo, 0);
}

TEST_F(NuvikAtbSettings, TheStationsDialogShowsTheProfilesValuesAndHandsBackTheProctorsChoices) {
  qex::testing::ScriptedInteraction boxes;
  QString shownCollege;
  // With no callback passed, the station shows its own TNUVIKATBForm modally. The timer reads the
  // college field, picks disability entry 3 and clicks OK.
  QTimer::singleShot(0, qApp, [&shownCollege] {
    auto* form = qobject_cast<intake::TNUVIKATBForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    shownCollege = form->findChild<QLineEdit*>(QStringLiteral("edtCollegeID"))->text();
    form->findChild<QComboBox*>(QStringLiteral("cbDisability"))->setCurrentIndex(3);
    form->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
  });
  station::LoadNuvikAtbSettings(session);
  EXPECT_EQ(shownCollege, QStringLiteral("0345"));
  EXPECT_EQ(state.AtbCollegeId, QStringLiteral("0345"));
  EXPECT_EQ(state.AtbTesterId, QStringLiteral("0008"));
  EXPECT_EQ(state.AtbChoices, QStringLiteral("000300"));
  EXPECT_TRUE(boxes.shown().isEmpty());
  EXPECT_EQ(state.SessionGo, 1);
}

TEST_F(NuvikAtbSettings, AProfileWithoutAnAtbTestAsksNothing) {
  qex::testing::ScriptedInteraction boxes;
  state.SelectedBranchingProfile = QStringLiteral("NOATB.CPR");
  bool asked = false;
  // The assignment both sets the flag and returns true. The callback must never be reached,
  // because the profile's NUVIK entry has Aux 0.
  station::LoadNuvikAtbSettings(session, [&asked](NuvikAtbDialogValues&) { return asked = true; });
  EXPECT_FALSE(asked);
  EXPECT_FALSE(state.NuvikAtbActive);
  EXPECT_TRUE(boxes.shown().isEmpty());
  EXPECT_EQ(state.SessionGo, 1);
}

}  // namespace
