/*
 * Tests the drive-letter file operations against TempDrives, which maps drive letters to host
 * folders (drives.folder) and creates files on them. Paths are given as DOS paths in any letter
 * case, and the results are checked on host files that were created in a different case. Failures
 * are checked by FileErrorKind through errorKindOf. The cases cover mask listing, copying with
 * time stamps, moving, deleting, folder creation, folder time stamps, an empty floppy drive and a
 * path that climbs out of its drive.
 */
#include "platform/FileOps.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include "platform/FileError.h"
#include "platform/TempDrives.h"

namespace platform {
namespace {

using testing::TempDrives;

// Runs the operation and returns the kind of the FileError it throws. If the operation returns
// normally, the test is marked failed and Io is returned, so a caller expecting Io still fails.
// Exceptions of other types are not caught here.
template <typename Operation>
FileErrorKind errorKindOf(Operation operation) {
  try {
    operation();
  } catch (const FileError& error) {
    return error.kind();
  }
  ADD_FAILURE() << "no FileError";
  return FileErrorKind::Io;
}

// Reads a host file whole. A file that cannot be opened gives the text "<missing>", so a failed
// comparison shows that case instead of an empty array.
QByteArray contentsOf(const QString& hostFile) {
  QFile file(hostFile);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(FileOps, ListsByMaskSortedAndWithoutDotEntries) {
  TempDrives drives;
  drives.makeFile(u'c', QStringLiteral("ZOLTOPEN/075BCD15/ZOLTCPT.INI"));
  drives.makeFile(u'c', QStringLiteral("ZOLTOPEN/0000000a/x"));
  drives.makeFile(u'c', QStringLiteral("ZOLTOPEN/notes.txt"));
  drives.makeFile(u'c', QStringLiteral("ZOLTOPEN/B.ZIP"));
  drives.makeFile(u'c', QStringLiteral("ZOLTOPEN/a.zip"));

  // The lower-case folder name still reaches ZOLTOPEN. Only the two folders have no dot in their
  // names, so "*." lists just those two.
  EXPECT_EQ(listEntries(QStringLiteral("C:\\zoltopen\\*.")),
            (QStringList{QStringLiteral("0000000a"), QStringLiteral("075BCD15")}));
  // "a.zip" sorts before "B.ZIP", so the sort ignores case; a plain byte order would put 'B'
  // (0x42) before 'a' (0x61).
  EXPECT_EQ(listEntries(QStringLiteral("C:\\ZOLTOPEN\\*.zip")), (QStringList{QStringLiteral("a.zip"), QStringLiteral("B.ZIP")}));
  // The five entries are two folders and three files: "*.*" also takes names without a dot, and
  // "." and ".." are never counted.
  EXPECT_EQ(listEntries(QStringLiteral("C:\\ZOLTOPEN\\*.*")).size(), 5);
  EXPECT_EQ(listEntries(QStringLiteral("C:\\ZOLTOPEN\\*.*"), EntryFilter::Folders).size(), 2);
  EXPECT_EQ(listEntries(QStringLiteral("C:\\ZOLTOPEN\\*"), EntryFilter::Files).size(), 3);
}

// A missing folder on a drive that exists gives an empty list. Drive A has no files yet, so it
// counts as an empty floppy and listing it throws NoDisc.
TEST(FileOps, ListingAMissingFolderGivesNothingButAnEmptyFloppyDriveIsAnError) {
  TempDrives drives;
  EXPECT_TRUE(listEntries(QStringLiteral("C:\\NOWHERE\\*.*")).isEmpty());
  EXPECT_EQ(errorKindOf([] { listEntries(QStringLiteral("A:\\*.zip")); }), FileErrorKind::NoDisc);
  drives.makeFile(u'a', QStringLiteral("X1.ZIP"));
  // "A:*.zip" has no backslash after the colon and still lists the root of the drive.
  EXPECT_EQ(listEntries(QStringLiteral("A:*.zip")), QStringList{QStringLiteral("X1.ZIP")});
}

TEST(FileOps, CopyKeepsContentsAndModificationTime) {
  TempDrives drives;
  const QString source = drives.makeFile(u'c', QStringLiteral("SET/ZOLTTP.DBF"), "period table");
  // The stamp carries 250 ms, and QDateTime equality compares milliseconds, so the copy must keep
  // the time to the millisecond.
  const QDateTime stamp(QDate(2003, 8, 14), QTime(9, 30, 15, 250));
  setFileTime(QStringLiteral("C:\\SET\\ZOLTTP.DBF"), stamp);

  makeFolders(QStringLiteral("D:\\Backup\\Set"));
  // The source is named in lower case, and the target folders are named in a different case from
  // the one makeFolders used.
  copyFile(QStringLiteral("c:\\set\\zolttp.dbf"), QStringLiteral("D:\\BACKUP\\SET\\ZOLTTP.DBF"));

  // The folders keep the case they were created with ("Backup/Set"), and the new file takes the
  // name given to copyFile.
  const QString target = drives.folder(u'd') + QStringLiteral("/Backup/Set/ZOLTTP.DBF");
  EXPECT_EQ(contentsOf(target), QByteArray("period table"));
  EXPECT_EQ(QFileInfo(target).lastModified(), stamp);
  EXPECT_EQ(fileTime(QStringLiteral("D:\\BACKUP\\SET\\zolttp.dbf")), stamp);
  // Copying leaves the source untouched.
  EXPECT_EQ(contentsOf(source), QByteArray("period table"));
}

TEST(FileOps, CopyOverwritesUnlessAskedNotTo) {
  TempDrives drives;
  drives.makeFile(u'c', QStringLiteral("new.txt"), "new");
  const QString old = drives.makeFile(u'c', QStringLiteral("OLD.TXT"), "old");

  // With FailIfExists, an existing target in another case ("OLD.TXT" for "old.txt") throws
  // AlreadyExists and its contents stay the same.
  EXPECT_EQ(errorKindOf([] { copyFile(QStringLiteral("C:\\new.txt"), QStringLiteral("C:\\old.txt"), CopyMode::FailIfExists); }),
            FileErrorKind::AlreadyExists);
  EXPECT_EQ(contentsOf(old), QByteArray("old"));
  // The default mode overwrites. The contents appear in the existing host file "OLD.TXT" rather
  // than in a new "old.txt".
  copyFile(QStringLiteral("C:\\new.txt"), QStringLiteral("C:\\old.txt"));
  EXPECT_EQ(contentsOf(old), QByteArray("new"));
  EXPECT_EQ(errorKindOf([] { copyFile(QStringLiteral("C:\\none.txt"), QStringLiteral("C:\\x.txt")); }),
            FileErrorKind::NotFound);
  // A missing target folder is reported as Io, not NotFound; NotFound is used only for the missing
  // source above.
  EXPECT_EQ(errorKindOf([] { copyFile(QStringLiteral("C:\\new.txt"), QStringLiteral("C:\\NOFOLDER\\x.txt")); }),
            FileErrorKind::Io);
}

TEST(FileOps, MoveRenamesAndRefusesAnExistingTarget) {
  TempDrives drives;
  drives.makeFile(u'c', QStringLiteral("download/rec1.txt"), "one");
  drives.makeFile(u'c', QStringLiteral("done/rec2.txt"), "two");

  // The source is found in upper case, and the moved file takes the case of the target name
  // ("Rec1.txt") inside the existing "done" folder.
  moveEntry(QStringLiteral("C:\\DOWNLOAD\\REC1.TXT"), QStringLiteral("C:\\DONE\\Rec1.txt"));
  EXPECT_FALSE(fileExists(QStringLiteral("C:\\download\\rec1.txt")));
  EXPECT_EQ(contentsOf(drives.folder(u'c') + QStringLiteral("/done/Rec1.txt")), QByteArray("one"));

  // Moving onto an existing file throws AlreadyExists. "REC1.TXT" reaches the "Rec1.txt" moved
  // above.
  EXPECT_EQ(errorKindOf([] { moveEntry(QStringLiteral("C:\\DONE\\REC1.TXT"), QStringLiteral("C:\\DONE\\REC2.TXT")); }),
            FileErrorKind::AlreadyExists);
  EXPECT_EQ(errorKindOf([] { moveEntry(QStringLiteral("C:\\DONE\\GONE.TXT"), QStringLiteral("C:\\DONE\\X.TXT")); }),
            FileErrorKind::NotFound);

  // A whole folder moves from drive C to drive D under a new name, together with its contents.
  moveEntry(QStringLiteral("C:\\done"), QStringLiteral("D:\\Archive"));
  EXPECT_TRUE(fileExists(QStringLiteral("D:\\ARCHIVE\\REC2.TXT")));
}

TEST(FileOps, DeletingAndRemovingReportWhetherThereWasAnything) {
  TempDrives drives;
  drives.makeFile(u'c', QStringLiteral("Q/sub/deep/f.txt"));
  drives.makeFile(u'c', QStringLiteral("Q/top.txt"));

  // deleteFile returns true when it removed a file and false when there was nothing to remove.
  EXPECT_TRUE(deleteFile(QStringLiteral("C:\\q\\TOP.TXT")));
  EXPECT_FALSE(deleteFile(QStringLiteral("C:\\q\\TOP.TXT")));
  // deleteFile refuses a folder, and removeFolder refuses a folder that is not empty. Both throw
  // Io, and the folder DEEP below SUB survives.
  EXPECT_EQ(errorKindOf([] { deleteFile(QStringLiteral("C:\\Q\\SUB")); }), FileErrorKind::Io);
  EXPECT_EQ(errorKindOf([] { removeFolder(QStringLiteral("C:\\Q\\SUB")); }), FileErrorKind::Io);
  EXPECT_TRUE(folderExists(QStringLiteral("C:\\Q\\SUB\\DEEP")));

  // deleteTree removes SUB with everything below it and returns false once nothing is left.
  EXPECT_TRUE(deleteTree(QStringLiteral("C:\\Q\\SUB")));
  EXPECT_FALSE(exists(QStringLiteral("C:\\Q\\SUB")));
  EXPECT_FALSE(deleteTree(QStringLiteral("C:\\Q\\SUB")));
  // Q is empty by now, because TOP.TXT was deleted and SUB was removed, so removeFolder succeeds
  // once and then returns false.
  EXPECT_TRUE(removeFolder(QStringLiteral("C:\\Q")));
  EXPECT_FALSE(removeFolder(QStringLiteral("C:\\Q")));
}

TEST(FileOps, DeleteTreeRemovesLinksWithoutFollowingThem) {
  TempDrives drives;
  const QString kept = drives.makeFile(u'd', QStringLiteral("KEEP/data.dbf"));
  drives.makeFile(u'c', QStringLiteral("TREE/f.txt"));
  // Puts a symbolic link inside TREE that points at a folder on drive D holding a file.
  ASSERT_TRUE(QFile::link(drives.folder(u'd') + QStringLiteral("/KEEP"), drives.folder(u'c') + QStringLiteral("/TREE/link")));

  EXPECT_TRUE(deleteTree(QStringLiteral("C:\\TREE")));
  EXPECT_FALSE(exists(QStringLiteral("C:\\TREE")));
  // The file behind the link survives, so deleteTree removed the link itself and did not descend
  // into its target.
  EXPECT_TRUE(QFileInfo::exists(kept));
}

TEST(FileOps, MakeFolderClaimsOnlyAFreeName) {
  TempDrives drives;
  EXPECT_TRUE(makeFolder(QStringLiteral("C:\\TEMP0001")));
  // The name is taken by the folder made just above in another case, so makeFolder returns false
  // instead of throwing.
  EXPECT_FALSE(makeFolder(QStringLiteral("c:\\temp0001")));
  drives.makeFile(u'c', QStringLiteral("TEMP0002"));
  // A file with the same name also counts as a taken name.
  EXPECT_FALSE(makeFolder(QStringLiteral("C:\\TEMP0002")));
  // When the parent folder is missing, makeFolder throws NotFound; it does not create the parent.
  EXPECT_EQ(errorKindOf([] { makeFolder(QStringLiteral("C:\\MISSING\\TEMP0001")); }), FileErrorKind::NotFound);

  // makeFolders creates the whole chain and reuses "TEMP0001", which exists in another case.
  makeFolders(QStringLiteral("C:\\temp0001\\A\\B"));
  EXPECT_TRUE(QFileInfo(drives.folder(u'c') + QStringLiteral("/TEMP0001/A/B")).isDir());
  // A chain that passes through a file (TEMP0002) throws Io.
  EXPECT_EQ(errorKindOf([] { makeFolders(QStringLiteral("C:\\TEMP0002\\X")); }), FileErrorKind::Io);
}

TEST(FileOps, FolderTimeStampsCanBeSetAndRead) {
  TempDrives drives;
  makeFolders(QStringLiteral("C:\\ZOLTOPEN\\075BCD15"));
  const QDateTime stamp(QDate(2024, 2, 29), QTime(10, 0));
  // Time stamps can be set on folders too. The folder is addressed here in a case different from
  // the one it was created with.
  setFileTime(QStringLiteral("C:\\ZOLTOPEN\\075bcd15"), stamp);
  EXPECT_EQ(fileTime(QStringLiteral("C:\\ZOLTOPEN\\075BCD15")), stamp);
  // Reading the time of a missing entry throws NotFound.
  EXPECT_EQ(errorKindOf([] { fileTime(QStringLiteral("C:\\ZOLTOPEN\\NONE")); }), FileErrorKind::NotFound);
}

TEST(FileOps, QuestionsAboutAnEmptyFloppyDriveAnswerNo) {
  TempDrives drives;
  // These existence questions answer false for an empty floppy drive instead of throwing NoDisc,
  // as listEntries does.
  EXPECT_FALSE(exists(QStringLiteral("A:\\")));
  EXPECT_FALSE(fileExists(QStringLiteral("A:\\SETUP.ZIP")));
  EXPECT_FALSE(folderExists(QStringLiteral("A:\\DATA")));
  // ".." steps that climb above the drive root throw OutsideDrive rather than reaching a host
  // path.
  EXPECT_EQ(errorKindOf([] { exists(QStringLiteral("C:\\..\\..\\etc\\passwd")); }), FileErrorKind::OutsideDrive);
  drives.makeFile(u'a', QStringLiteral("SETUP.ZIP"));
  EXPECT_TRUE(fileExists(QStringLiteral("a:\\setup.zip")));
  // Once the drive holds a file, its root counts as an existing folder.
  EXPECT_TRUE(folderExists(QStringLiteral("A:\\")));
}

}  // namespace
}  // namespace platform
