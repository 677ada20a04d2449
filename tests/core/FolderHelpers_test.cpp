#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/FolderHelpers.h"
#include "platform/FileError.h"
#include "TemporaryDrives.h"

namespace core {
namespace {

// AddBackslash adds one only when it is missing, so an empty string gives a lone backslash.
// RemoveBackslash strips just one, leaving the first of a doubled pair.
TEST(FolderHelpers, AddAndRemoveBackslash) {
  EXPECT_EQ(AddBackslash("C:\\ZOLTCPT"), "C:\\ZOLTCPT\\");
  EXPECT_EQ(AddBackslash("C:\\ZOLTCPT\\"), "C:\\ZOLTCPT\\");
  EXPECT_EQ(AddBackslash(""), "\\");
  EXPECT_EQ(RemoveBackslash("C:\\ZOLTCPT\\"), "C:\\ZOLTCPT");
  EXPECT_EQ(RemoveBackslash("C:\\ZOLTCPT\\\\"), "C:\\ZOLTCPT\\");
  EXPECT_EQ(RemoveBackslash("C:\\ZOLTCPT"), "C:\\ZOLTCPT");
}

class FolderHelpersOnDrive : public ::testing::Test {
 protected:
  testing::TemporaryDrives drives;
};

// The mask match ignores case (b.cpr is listed), and folders count like files (D.CPR). A folder
// that does not exist gives an empty list rather than an error.
TEST_F(FolderHelpersOnDrive, ListFilesGivesNamesOfFilesAndFoldersMatchingTheMask) {
  drives.writeFile("A.CPR", "");
  drives.writeFile("b.cpr", "");
  drives.writeFile("C.COP", "");
  drives.makeFolder("D.CPR");
  EXPECT_EQ(ListFiles("C:\\*.CPR"), (QStringList{"A.CPR", "b.cpr", "D.CPR"}));
  EXPECT_TRUE(ListFiles("C:\\MISSING\\*.*").isEmpty());
}

// The folder is named in lower case and still found. Deleting it again once it is gone does not
// throw.
TEST_F(FolderHelpersOnDrive, DeleteFolderFilesRemovesFilesAndTheFolder) {
  drives.writeFile("OPEN/one.dbf", "1");
  drives.writeFile("OPEN/two.txt", "2");
  DeleteFolderFiles("C:\\open");
  EXPECT_FALSE(QDir(drives.onC("OPEN")).exists());
  EXPECT_NO_THROW(DeleteFolderFiles("C:\\OPEN"));
}

// A subfolder stops the removal of the folder itself. The top-level files are already gone when
// FileError of kind Io is thrown, and the subfolder's files are not touched.
TEST_F(FolderHelpersOnDrive, DeleteFolderFilesWithASubFolderDeletesTheFilesThenFails) {
  drives.writeFile("OPEN/one.dbf", "1");
  drives.makeFolder("OPEN/SUB");
  drives.writeFile("OPEN/SUB/kept.dbf", "k");
  try {
    DeleteFolderFiles("C:\\OPEN");
    FAIL() << "no error for a folder that is not empty";
  } catch (const platform::FileError& error) {
    EXPECT_EQ(error.kind(), platform::FileErrorKind::Io);
  }
  EXPECT_FALSE(QFile::exists(drives.onC("OPEN/one.dbf")));
  EXPECT_TRUE(QFile::exists(drives.onC("OPEN/SUB/kept.dbf")));
}

// Unlike DeleteFolderFiles, this goes down through subfolders. A second call on the removed tree
// does not throw.
TEST_F(FolderHelpersOnDrive, DeleteFolderTreeRemovesEverythingBelow) {
  drives.writeFile("TREE/a.dbf", "a");
  drives.writeFile("TREE/SUB/b.dbf", "b");
  drives.writeFile("TREE/SUB/DEEP/c.dbf", "c");
  DeleteFolderTree("C:\\TREE");
  EXPECT_FALSE(QDir(drives.onC("TREE")).exists());
  EXPECT_NO_THROW(DeleteFolderTree("C:\\TREE"));
}

// Folders whose name starts with a dot keep their contents, so the tree itself remains. The link
// inside is removed without deleting anything in the folder it points to.
TEST_F(FolderHelpersOnDrive, DeleteFolderTreeLeavesDotFoldersAndNeverFollowsLinks) {
  drives.writeFile("TREE/a.dbf", "a");
  drives.writeFile("TREE/.hidden/keep.dbf", "k");
  drives.writeFile("OUTSIDE/precious.dbf", "p");
  ASSERT_TRUE(QFile::link(drives.onC("OUTSIDE"), drives.onC("TREE/LINK")));
  DeleteFolderTree("C:\\TREE");
  EXPECT_FALSE(QFile::exists(drives.onC("TREE/a.dbf")));
  EXPECT_FALSE(QFileInfo(drives.onC("TREE/LINK")).isSymLink());
  EXPECT_TRUE(QFile::exists(drives.onC("TREE/.hidden/keep.dbf")));
  EXPECT_TRUE(QFile::exists(drives.onC("OUTSIDE/precious.dbf")));
}

// Only folders named by exactly eight hex digits count, read as a hex number and shown in decimal:
// 075BCD15 is 123456789 and 00000001 is 1. Left out are 00000000, NOTES, the nine-digit FFFFFFFFF
// and the file 0000000A.TXT.
TEST_F(FolderHelpersOnDrive, ListOpenSessionsTurnsFolderNamesIntoNumbers) {
  drives.makeFolder("ZOLTCPT/ZOLTOPEN/075BCD15");
  drives.makeFolder("ZOLTCPT/ZOLTOPEN/00000001");
  drives.makeFolder("ZOLTCPT/ZOLTOPEN/00000000");
  drives.makeFolder("ZOLTCPT/ZOLTOPEN/NOTES");
  drives.makeFolder("ZOLTCPT/ZOLTOPEN/FFFFFFFFF");
  drives.writeFile("ZOLTCPT/ZOLTOPEN/0000000A.TXT", "");
  EXPECT_EQ(ListOpenSessions("C:\\ZOLTCPT\\"), (QStringList{"1", "123456789"}));
}

// The lowest free number, padded to four digits, is taken. With 0001 and 0003 used, the first call
// makes TEMP0002. The second call, now finding 0001-0003 used, makes TEMP0004. The result ends in
// a backslash, and the folder exists on return.
TEST_F(FolderHelpersOnDrive, MakeTempFolderTakesTheFirstFreeNumber) {
  drives.makeFolder("ZOLTCPT/TEMP0001");
  drives.makeFolder("ZOLTCPT/TEMP0003");
  EXPECT_EQ(MakeTempFolder("C:\\ZOLTCPT\\"), "C:\\ZOLTCPT\\TEMP0002\\");
  EXPECT_EQ(MakeTempFolder("C:\\ZOLTCPT\\"), "C:\\ZOLTCPT\\TEMP0004\\");
  EXPECT_TRUE(QDir(drives.onC("ZOLTCPT/TEMP0002")).exists());
  EXPECT_TRUE(QDir(drives.onC("ZOLTCPT/TEMP0004")).exists());
}

}  // namespace
}  // namespace core
