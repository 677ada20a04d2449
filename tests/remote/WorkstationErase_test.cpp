// Leaving a borrowed workstation: the archives still waiting are counted and
// named in the login notice and the exit question; erasing takes the
// station's files, the program's folder unless it runs from a CD-ROM, the
// shortcuts of the Windows family and the settings files, and nothing else.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ScriptedInteraction.h"
#include "platform/HostConfig.h"
#include "remote/WaitingArchives.h"
#include "remote/WorkstationErase.h"

namespace {

// Creates the missing folders and writes one byte, so each file exists and is not empty.
void touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("x");
}

TEST(WaitingArchives, CountedInTheNoticeAndTheExitQuestion) {
  // Pairs a count with the exact notice and question it must produce, with CRLF line breaks inside
  // them.
  struct Case {
    int count;
    const char* notice;
    const char* question;
  };
  const Case cases[] = {
      {1,
       "There is 1 file on this workstation that\r\nneed to be uploaded to the ZOLT FTP Server.\r\n"
       "Use the \"Maintenance -> Upload Remote Testing\r\nData Files\" option in QEX to upload this file.",
       "There is 1 data file on the workstation that have not been successfully sent to the ZOLT FTP Server.\r\n"
       "Do you want to erase all QEX files from this workstation?"},
      {3,
       "There are 3 files on this workstation that\r\nneed to be uploaded to the ZOLT FTP Server.\r\n"
       "Use the \"Maintenance -> Upload Remote Testing\r\nData Files\" option in QEX to upload these files.",
       "There are 3 data files on the workstation that have not been successfully sent to the ZOLT FTP Server.\r\n"
       "Do you want to erase all QEX files from this workstation?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(remote::WaitingArchivesNotice(c.count), QString::fromLatin1(c.notice)) << c.count;
    EXPECT_EQ(remote::EraseWorkstationQuestion(c.count), QString::fromLatin1(c.question)) << c.count;
  }
  // With nothing waiting, only the bare question remains, with no count sentence.
  EXPECT_EQ(remote::EraseWorkstationQuestion(0), "Do you want to erase all QEX files from this workstation?");
}

class WorkstationEraseTest : public ::testing::Test {
 protected:
  // The scope is dropped before the config is replaced, since it was made from the old config
  // object. Drive C maps to the c/ folder under the temporary root, and the family is set by the
  // argument.
  void use(const char* osFamily) {
    scope.reset();
    config = std::make_unique<platform::HostConfig>(
        platform::HostConfig::Values{{QStringLiteral("QEX_DRIVE_C"), c(QString())},
                                     {QStringLiteral("QEX_OS_FAMILY"), QString::fromLatin1(osFamily)}},
        root.filePath(QStringLiteral("drives")));
    scope = std::make_unique<platform::ScopedHostConfig>(*config);
  }
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    use("nt");
    // A mix of station files, two archives in different letter cases, a non-archive, and files of
    // other programs and other shortcuts, so each test can see both what erasing takes and what it
    // leaves.
    for (const char* file : {"ZOLTCPT/ZOLT_TA.ini", "ZOLTCPT/REMOTE/DATA/DAT00001.zip", "ZOLTCPT/REMOTE/DATA/notes.txt",
                             "ZOLTCPT/REMOTE/DATA/DAT00002.ZIP", "QEXREMOT/qex", "WINNT/ZOLTCPT.INI", "WINNT/win.ini",
                             "WINDOWS/ZOLTCPT.INI", "WINDOWS/desktop/REMOTE.LNK", "WINDOWS/desktop/INSTALL.LNK",
                             "Documents and Settings/All Users/Desktop/QEX Remote.LNK",
                             "Documents and Settings/All Users/Desktop/QEX Remote CD Install.LNK",
                             "Documents and Settings/All Users/Desktop/Mail.LNK", "QEX/ZOLT_TA.ini"})
      touch(c(QString::fromLatin1(file)));
  }
  QString c(const QString& relative) const { return root.filePath(QStringLiteral("c/") + relative); }

  // The files left on drive C:, relative to it.
  QStringList left() const {
    QStringList files;
    QDir drive(c(QString()));
    QStringList pending{drive.path()};
    while (!pending.isEmpty()) {
      const QDir dir(pending.takeFirst());
      for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.isDir())
          pending << entry.filePath();
        else
          files << drive.relativeFilePath(entry.filePath());
      }
    }
    files.sort();
    return files;
  }

  QTemporaryDir root;
  std::unique_ptr<platform::HostConfig> config;
  std::unique_ptr<platform::ScopedHostConfig> scope;
};

TEST_F(WorkstationEraseTest, ArchivesAreCountedByTheirZipFilesOnly) {
  EXPECT_EQ(remote::WaitingArchiveCount(QStringLiteral("C:\\ZOLTCPT\\")), 2);
  EXPECT_EQ(remote::WaitingArchiveCount(QStringLiteral("C:\\ELSEWHERE\\")), 0);
}

// On the nt family the WINDOWS desktop shortcuts and the other programs' files stay, while both
// ZOLTCPT.INI files and the station shortcuts under Documents and Settings go.
TEST_F(WorkstationEraseTest, ErasingOnTheNtFamilyTakesOnlyTheStationsFiles) {
  remote::EraseWorkstation(false);
  EXPECT_EQ(left(), (QStringList{"Documents and Settings/All Users/Desktop/Mail.LNK", "QEX/ZOLT_TA.ini",
                                 "WINDOWS/desktop/INSTALL.LNK", "WINDOWS/desktop/REMOTE.LNK", "WINNT/win.ini"}));
  EXPECT_FALSE(QDir(c(QStringLiteral("ZOLTCPT"))).exists());
  EXPECT_FALSE(QDir(c(QStringLiteral("QEXREMOT"))).exists());
}

// Running from a CD-ROM keeps QEXREMOT. On 9x the shortcuts under Documents and Settings stay,
// while those on the WINDOWS desktop go.
TEST_F(WorkstationEraseTest, FromACdRomOnThe9xFamilyTheProgramsFolderStays) {
  use("9x");
  remote::EraseWorkstation(true);
  EXPECT_EQ(left(), (QStringList{"Documents and Settings/All Users/Desktop/Mail.LNK",
                                 "Documents and Settings/All Users/Desktop/QEX Remote CD Install.LNK",
                                 "Documents and Settings/All Users/Desktop/QEX Remote.LNK", "QEX/ZOLT_TA.ini", "QEXREMOT/qex",
                                 "WINNT/win.ini"}));
}

TEST_F(WorkstationEraseTest, TheOfferErasesOnlyOnYes) {
  // Feeds the queued answers to the questions the code asks, and records every text it shows.
  qex::testing::ScriptedInteraction person;
  person.answerNext(core::MessageAnswer::No);
  EXPECT_FALSE(remote::OfferToEraseWorkstation(QStringLiteral("C:\\ZOLTCPT\\"), false));
  EXPECT_TRUE(QFile::exists(c(QStringLiteral("ZOLTCPT/ZOLT_TA.ini"))));
  person.answerNext(core::MessageAnswer::Yes);
  EXPECT_TRUE(remote::OfferToEraseWorkstation(QStringLiteral("C:\\ZOLTCPT\\"), false));
  EXPECT_FALSE(QFile::exists(c(QStringLiteral("ZOLTCPT/ZOLT_TA.ini"))));
  // Three texts: the question on each of the two offers and the closing message after the Yes. The
  // first question counts the 2 archives set up in SetUp.
  ASSERT_EQ(person.shownTexts().size(), 3);
  EXPECT_TRUE(person.shownTexts()[0].startsWith("There are 2 data files")) << person.shownTexts()[0].toStdString();
  EXPECT_EQ(person.shownTexts()[2], "All QEX files have been erased from this workstation.");
}

}  // namespace
