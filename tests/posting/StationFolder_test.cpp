// The station folder before each examinee: installed when missing, its
// registration, test and writing-sample tables made from the templates and
// emptied, the day logs kept.

#include <gtest/gtest.h>

#include "RegistrationFixture.h"
#include "core/OpenTableWithRetry.h"
#include "core/ZoltCptSettings.h"
#include "platform/FileOps.h"
#include "posting/AddDataForm.h"

namespace posting::testing {
namespace {

// The files PrepareStationFolder must leave in place: registration, test, test list, essay with
// its memo file, and the two day logs in DATA.
const QStringList kStationTables{QStringLiteral("ZOLTREGL.DBF"),       QStringLiteral("TEMPTEST.DBF"),
                                 QStringLiteral("ZOLTTSTL.DBF"),       QStringLiteral("TEMPESSA.DBF"),
                                 QStringLiteral("TEMPESSA.FPT"),       QStringLiteral("DATA\\ZOLTREGD.DBF"),
                                 QStringLiteral("DATA\\ZOLTTSTD.DBF")};

class StationFolderTest : public RegistrationFixture {
 protected:
  // Answers the folder dialog with the text, or cancels it when there is none.
  void answerFolderDialog(std::optional<QString> folder) { boxes.enterNext(std::move(folder)); }

  // The first folder prompt the scripted boxes recorded; tests that call it must have answered
  // one.
  const core::TextRequest& folderDialog() const { return boxes.textRequests().at(0); }
};

// The administrator agrees to install and gives a path without a trailing backslash. StationDir
// then keeps it with one added, the settings store the same text as StationDir2, and every station
// table is made.
TEST_F(StationFolderTest, AMissingStationFolderIsInstalledWhereTheAdministratorSays) {
  state.StationDir = QStringLiteral("C:\\NOWHERE\\");
  boxes.answerNext(core::MessageAnswer::Yes);
  answerFolderDialog(QStringLiteral("C:\\Stations\\Two"));

  TAddDataForm(state, session).PrepareStationFolder();

  EXPECT_EQ(boxes.shownTexts(), QStringList{QStringLiteral("ZOLT-CPT Connection has not been installed on this "
                                                           "computer.\r\nWould you like to install it now?")});
  EXPECT_EQ(folderDialog().title, QStringLiteral("ZOLT-CPT Directory"));
  EXPECT_EQ(folderDialog().label, QStringLiteral("Enter path:"));
  // The suggested folder is shown without a trailing backslash.
  EXPECT_EQ(folderDialog().initial, QStringLiteral("C:\\ZOLTCPT"));
  EXPECT_EQ(state.SessionGo, 1);
  EXPECT_EQ(state.StationDir, QStringLiteral("C:\\Stations\\Two\\"));
  EXPECT_EQ(core::ZoltCptSettings::in(state.StationDir).get(core::ZoltCptSettings::StationDir2),
            QStringLiteral("C:\\Stations\\Two\\"));
  for (const QString& table : kStationTables) EXPECT_TRUE(exists(state.StationDir + table)) << table.toStdString();
}

// Refusing stops the visit, and nothing is installed at the default folder.
TEST_F(StationFolderTest, ARefusedInstallationStopsTheVisit) {
  state.StationDir = QStringLiteral("C:\\NOWHERE\\");
  boxes.answerNext(core::MessageAnswer::No);

  TAddDataForm(state, session).PrepareStationFolder();

  EXPECT_EQ(state.SessionGo, 0);
  EXPECT_FALSE(exists(QStringLiteral("C:\\ZOLTCPT\\ZOLTREGL.DBF")));
}

// Cancelling the path prompt keeps the old StationDir.
TEST_F(StationFolderTest, ACancelledFolderDialogStopsTheVisit) {
  state.StationDir = QStringLiteral("C:\\NOWHERE\\");
  boxes.answerNext(core::MessageAnswer::Yes);
  answerFolderDialog(std::nullopt);

  TAddDataForm(state, session).PrepareStationFolder();

  EXPECT_EQ(state.SessionGo, 0);
  EXPECT_EQ(state.StationDir, QStringLiteral("C:\\NOWHERE\\"));
}

// A path climbing above the drive root cannot be made, so a message is shown and ProgramTerminated
// is thrown.
TEST_F(StationFolderTest, AFolderThatCannotBeMadeEndsTheProgram) {
  state.StationDir = QStringLiteral("C:\\NOWHERE\\");
  boxes.answerNext(core::MessageAnswer::Yes);
  answerFolderDialog(QStringLiteral("C:\\..\\..\\outside"));

  EXPECT_THROW(TAddDataForm(state, session).PrepareStationFolder(), core::ProgramTerminated);
  EXPECT_EQ(boxes.shownTexts().last(),
            QStringLiteral("C:\\..\\..\\outside is an invalid directory path.  Application will terminate."));
}

TEST_F(StationFolderTest, TheExamineeTablesAreEmptiedAndTheDayLogsKept) {
  TAddDataForm(state, session).PrepareStationFolder();
  for (const QString& table : kStationTables) ASSERT_TRUE(exists(kStation + table)) << table.toStdString();
  append(kStation + QStringLiteral("ZOLTREGL.DBF"), {{"SSN", std::string("111111111")}});
  append(kStation + QStringLiteral("TEMPTEST.DBF"), {{"CODE", std::string("ARD")}});
  append(kStation + QStringLiteral("DATA\\ZOLTREGD.DBF"), {{"SSN", std::string("111111111")}});
  append(kStation + QStringLiteral("DATA\\ZOLTTSTD.DBF"), {{"CODE", std::string("ARD")}});

  // A second preparation empties the examinee's tables but keeps both day logs.
  TAddDataForm(state, session).PrepareStationFolder();

  EXPECT_TRUE(records(kStation + QStringLiteral("ZOLTREGL.DBF")).empty());
  EXPECT_TRUE(records(kStation + QStringLiteral("TEMPTEST.DBF")).empty());
  EXPECT_EQ(records(kStation + QStringLiteral("DATA\\ZOLTREGD.DBF")).size(), 1u);
  EXPECT_EQ(records(kStation + QStringLiteral("DATA\\ZOLTTSTD.DBF")).size(), 1u);
}

TEST_F(StationFolderTest, AMissingTestRecordRenewsTheDayLogOfTests) {
  TAddDataForm(state, session).PrepareStationFolder();
  append(kStation + QStringLiteral("DATA\\ZOLTTSTD.DBF"), {{"CODE", std::string("ARD")}});
  append(kStation + QStringLiteral("DATA\\ZOLTREGD.DBF"), {{"SSN", std::string("111111111")}});
  // Without TEMPTEST, preparation remakes it and empties the day log of tests; the registration
  // day log is untouched.
  platform::deleteFile(kStation + QStringLiteral("TEMPTEST.DBF"));

  TAddDataForm(state, session).PrepareStationFolder();

  EXPECT_TRUE(exists(kStation + QStringLiteral("TEMPTEST.DBF")));
  EXPECT_TRUE(records(kStation + QStringLiteral("DATA\\ZOLTTSTD.DBF")).empty());
  EXPECT_EQ(records(kStation + QStringLiteral("DATA\\ZOLTREGD.DBF")).size(), 1u);
}

// The folder existed at the first call, yet is checked again at the next one: its deletion brings
// the install question back, and refusing stops the visit.
TEST_F(StationFolderTest, ADeletedStationFolderIsOfferedAgainAtTheNextExaminee) {
  TAddDataForm(state, session).PrepareStationFolder();
  platform::deleteTree(kStation);
  boxes.answerNext(core::MessageAnswer::No);

  TAddDataForm(state, session).PrepareStationFolder();

  EXPECT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(state.SessionGo, 0);
}

// StartRegistration turns the refusal into ProgramTerminated, where PrepareStationFolder alone
// only sets SessionGo to 0.
TEST_F(StationFolderTest, StartRegistrationEndsTheProgramWhenTheInstallationIsRefused) {
  state.StationDir = QStringLiteral("C:\\NOWHERE\\");
  boxes.answerNext(core::MessageAnswer::No);

  EXPECT_THROW(TAddDataForm(state, session).StartRegistration(), core::ProgramTerminated);
}

}  // namespace
}  // namespace posting::testing
