/*
 * Tests the mapping of DOS-style path texts to host paths, with each drive letter backed by a
 * folder from TempDrives. Existing components match without regard to case, preferring exact
 * spelling, while missing ones keep the given case. Dot steps must stay within the drive, a floppy
 * needs its folder inserted, and drive kinds follow QEX_DRIVE_KIND_ settings. Texts without a
 * drive resolve from QEX_EXE_DIR, and malformed texts are refused; failures are FileErrors
 * carrying a kind.
 */
#include "platform/DrivePath.h"

#include <gtest/gtest.h>

#include "platform/FileError.h"
#include "platform/TempDrives.h"

namespace platform {
namespace {

using testing::TempDrives;

// Returns the kind of the FileError hostPath throws. If it returns normally the test fails and Io
// comes back, a kind no caller here expects, so the caller's comparison fails too.
FileErrorKind errorKindOf(const QString& driveText) {
  try {
    hostPath(driveText);
  } catch (const FileError& error) {
    return error.kind();
  }
  ADD_FAILURE() << "no error for " << driveText.toStdString();
  return FileErrorKind::Io;
}

TEST(DrivePath, FindsExistingComponentsWithoutRegardToCase) {
  TempDrives drives;
  drives.makeFile(u'c', QStringLiteral("ZOLTCPT/ZoltData/DATA001/ZOLTREGL.DBF"));
  const QString expected = drives.folder(u'c') + QStringLiteral("/ZOLTCPT/ZoltData/DATA001/ZOLTREGL.DBF");

  // Backslashes and slashes both separate, and neither the drive letter's case nor any component's
  // matters; the result keeps the spelling on disk.
  EXPECT_EQ(hostPath(QStringLiteral("C:\\ZOLTCPT\\ZOLTDATA\\DATA001\\ZOLTRegL.dbf")), expected);
  EXPECT_EQ(hostPath(QStringLiteral("c:\\zoltcpt\\zoltdata\\data001\\zoltregl.dbf")), expected);
  EXPECT_EQ(hostPath(QStringLiteral("C:/ZOLTCPT/zoltDATA/Data001/ZOLTREGL.DBF")), expected);
}

TEST(DrivePath, MissingComponentsKeepTheGivenCase) {
  TempDrives drives;
  drives.makeFile(u'c', QStringLiteral("ZOLTCPT/keep"));
  // The existing ZOLTCPT is spelled as on disk; the missing NewFolder and NewFile.Txt keep the
  // case given.
  EXPECT_EQ(hostPath(QStringLiteral("C:\\zoltcpt\\NewFolder\\NewFile.Txt")),
            drives.folder(u'c') + QStringLiteral("/ZOLTCPT/NewFolder/NewFile.Txt"));
}

TEST(DrivePath, ExactSpellingWinsOverOtherCases) {
  TempDrives drives;
  drives.makeFile(u'c', QStringLiteral("x/a.dbf"));
  drives.makeFile(u'c', QStringLiteral("x/A.DBF"));
  // Both spellings exist side by side, so the one that matches exactly is chosen.
  EXPECT_EQ(hostPath(QStringLiteral("C:\\X\\A.DBF")), drives.folder(u'c') + QStringLiteral("/x/A.DBF"));
  EXPECT_EQ(hostPath(QStringLiteral("C:\\X\\a.dbf")), drives.folder(u'c') + QStringLiteral("/x/a.dbf"));
}

TEST(DrivePath, DotsStepWithinTheDrive) {
  TempDrives drives;
  drives.makeFile(u'c', QStringLiteral("A/B/f.txt"));
  // Dots resolve before matching: a\.\b\..\B becomes a\B, found as A/B; stepping back from A
  // leaves x at the drive root.
  EXPECT_EQ(hostPath(QStringLiteral("C:\\a\\.\\b\\..\\B\\F.TXT")), drives.folder(u'c') + QStringLiteral("/A/B/f.txt"));
  EXPECT_EQ(hostPath(QStringLiteral("C:\\A\\..\\x")), drives.folder(u'c') + QStringLiteral("/x"));
  // A drive with a backslash, or a bare drive letter and colon, both name the drive's folder.
  EXPECT_EQ(hostPath(QStringLiteral("C:\\")), drives.folder(u'c'));
  EXPECT_EQ(hostPath(QStringLiteral("C:")), drives.folder(u'c'));
}

TEST(DrivePath, ClimbingAboveTheDriveRootIsRefused) {
  TempDrives drives;
  drives.makeFile(u'c', QStringLiteral("A/f.txt"));
  // Each text climbs above its starting root, whether it names a drive with or without a
  // separator, starts at the root of the current drive, or is relative; dots that cancel out first
  // (A\.\..\.) still leave one step too many.
  for (const char* text : {"C:\\..", "C:\\..\\d\\x", "C:\\A\\..\\..\\x", "C:..\\x", "C:/A/../../d",
                           "C:\\A\\.\\..\\.\\..\\x", "\\..\\x", "..\\..\\..\\x"}) {
    EXPECT_EQ(errorKindOf(QString::fromLatin1(text)), FileErrorKind::OutsideDrive) << text;
  }
}

// Before insertFloppy, A: has no disc for both hostPath and driveKind; after it, paths resolve
// into the a folder and the drive reports Removable, whatever the letter's case.
TEST(DrivePath, FloppyWithoutItsFolderHasNoDisc) {
  TempDrives drives;
  EXPECT_EQ(errorKindOf(QStringLiteral("A:\\DATA\\x.zip")), FileErrorKind::NoDisc);
  EXPECT_EQ(driveKind(QStringLiteral("A:\\")), DriveKind::NoDisc);
  drives.insertFloppy();
  EXPECT_EQ(hostPath(QStringLiteral("A:\\DATA\\x.zip")), drives.folder(u'a') + QStringLiteral("/DATA/x.zip"));
  EXPECT_EQ(driveKind(QStringLiteral("a:\\")), DriveKind::Removable);
}

// C is Fixed without any setting. D and E are both set to cdrom, yet only D reports CdRom while E
// reports NoDisc, as does B, which has no setting.
TEST(DrivePath, DriveKindsFollowTheHostSettings) {
  TempDrives drives({{QStringLiteral("QEX_DRIVE_KIND_D"), QStringLiteral("cdrom")},
                     {QStringLiteral("QEX_DRIVE_KIND_E"), QStringLiteral("cdrom")}});
  EXPECT_EQ(driveKind(QStringLiteral("C:\\QEX\\")), DriveKind::Fixed);
  EXPECT_EQ(driveKind(QStringLiteral("D:\\QEXREMOT\\")), DriveKind::CdRom);
  EXPECT_EQ(driveKind(QStringLiteral("E:\\")), DriveKind::NoDisc);
  EXPECT_EQ(driveKind(QStringLiteral("B:\\")), DriveKind::NoDisc);
}

TEST(DrivePath, TextsWithoutADriveAreBelowTheProgramFolder) {
  TempDrives drives({{QStringLiteral("QEX_EXE_DIR"), QStringLiteral("D:\\Qex")}});
  drives.makeFile(u'd', QStringLiteral("QEX/ZOLT_TA.INI"));
  EXPECT_EQ(hostPath(QStringLiteral("zolt_ta.ini")), drives.folder(u'd') + QStringLiteral("/QEX/ZOLT_TA.INI"));
  EXPECT_EQ(hostPath(QStringLiteral("\\ZOLTCPT")), drives.folder(u'd') + QStringLiteral("/ZOLTCPT"));
  EXPECT_EQ(driveLetterOf(QStringLiteral("ZOLTSET\\x.dbf")), QChar(u'D'));
}

TEST(DrivePath, TextsThatNameNoFileAreRefused) {
  TempDrives drives;
  // Empty or blank text, a UNC path, and a *, ?, colon or | inside a component all give BadPath.
  for (const char* text : {"", "   ", "\\\\server\\share\\x", "C:\\a*b", "C:\\a?", "C:\\x\\a:b", "C:\\a|b"}) {
    EXPECT_EQ(errorKindOf(QString::fromLatin1(text)), FileErrorKind::BadPath) << text;
  }
}

}  // namespace
}  // namespace platform
