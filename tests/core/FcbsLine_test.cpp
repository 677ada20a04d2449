/*
 * Tests SetFcbsLine, which adds or removes the FCBS=64,0 line in start-up files on the scratch C:
 * drive. The QEX_OS_FAMILY value given to TemporaryDrives picks the files. nt works on CONFIG.NT
 * under both WINDOWS and WINNT, while 9x and unknown work on CONFIG.SYS alone. A false first
 * argument makes the call do nothing.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "core/FcbsLine.h"
#include "TemporaryDrives.h"

namespace core {
namespace {

const QString kConfigNt = QStringLiteral("WINDOWS/SYSTEM32/CONFIG.NT");
const QString kWinntConfigNt = QStringLiteral("WINNT/SYSTEM32/CONFIG.NT");

// Only the CONFIG.NT that exists is changed; neither the WINNT one nor CONFIG.SYS is created. The
// rewritten file has its LF line ends turned into CRLF, and the new line is appended with CRLF.
TEST(FcbsLine, AddAppendsTheLineToEveryNtStartUpFileThatExists) {
  const testing::TemporaryDrives drives({{"QEX_OS_FAMILY", "nt"}});
  drives.writeFile(kConfigNt, "dos=high, umb\nfiles=40\n");
  SetFcbsLine(true, FcbsAction::Add);
  EXPECT_EQ(drives.readFile(kConfigNt), "dos=high, umb\r\nfiles=40\r\nFCBS=64,0\r\n");
  EXPECT_FALSE(QFileInfo::exists(drives.onC(kWinntConfigNt)));
  EXPECT_FALSE(QFileInfo::exists(drives.onC("CONFIG.SYS")));
}

TEST(FcbsLine, NineXAndUnknownFamiliesUseConfigSys) {
  // Each family gets its own drive, so a file changed in one pass cannot affect the next.
  for (const char* family : {"9x", "unknown"}) {
    const testing::TemporaryDrives drives({{"QEX_OS_FAMILY", family}});
    drives.writeFile("CONFIG.SYS", "DEVICE=HIMEM.SYS\r\n");
    drives.writeFile(kConfigNt, "files=40\r\n");
    SetFcbsLine(true, FcbsAction::Add);
    EXPECT_EQ(drives.readFile("CONFIG.SYS"), "DEVICE=HIMEM.SYS\r\nFCBS=64,0\r\n") << family;
    EXPECT_EQ(drives.readFile(kConfigNt), "files=40\r\n") << family;
  }
}

// When the exact line is already present, the file is not rewritten at all. Its bytes and
// modification time both stay, even though its line ends are bare LF.
TEST(FcbsLine, AddOnAFileThatHasTheLineLeavesItUntouched) {
  const testing::TemporaryDrives drives({{"QEX_OS_FAMILY", "nt"}});
  const QByteArray original = "files=40\nFCBS=64,0\n";
  drives.writeFile(kWinntConfigNt, original);
  const QDateTime before = QFileInfo(drives.onC(kWinntConfigNt)).lastModified();
  SetFcbsLine(true, FcbsAction::Add);
  EXPECT_EQ(drives.readFile(kWinntConfigNt), original);
  EXPECT_EQ(QFileInfo(drives.onC(kWinntConfigNt)).lastModified(), before);
}

// Removal matches the whole line, letter case included. The first FCBS=64,0 goes, while the
// lowercase one and the later duplicate stay. A file without the line is left as it was.
TEST(FcbsLine, RemoveDeletesOnlyTheFirstExactLine) {
  const testing::TemporaryDrives drives({{"QEX_OS_FAMILY", "nt"}});
  drives.writeFile(kConfigNt, "FCBS=64,0\r\nfcbs=64,0\r\nfiles=40\r\nFCBS=64,0\r\n");
  drives.writeFile(kWinntConfigNt, "files=40\r\n");
  SetFcbsLine(true, FcbsAction::Remove);
  EXPECT_EQ(drives.readFile(kConfigNt), "fcbs=64,0\r\nfiles=40\r\nFCBS=64,0\r\n");
  EXPECT_EQ(drives.readFile(kWinntConfigNt), "files=40\r\n");
}

// With false as the first argument the file is not touched, so even its LF ends stay.
TEST(FcbsLine, NothingHappensWithoutWirm) {
  const testing::TemporaryDrives drives({{"QEX_OS_FAMILY", "nt"}});
  drives.writeFile(kConfigNt, "files=40\n");
  SetFcbsLine(false, FcbsAction::Add);
  EXPECT_EQ(drives.readFile(kConfigNt), "files=40\n");
}

// Byte E9 must come back as the same single byte, so the file round-trips as Latin-1.
TEST(FcbsLine, KeepsLatin1BytesOfTheFile) {
  const testing::TemporaryDrives drives({{"QEX_OS_FAMILY", "9x"}});
  drives.writeFile("CONFIG.SYS", "REM Caf\xE9\r\n");
  SetFcbsLine(true, FcbsAction::Add);
  EXPECT_EQ(drives.readFile("CONFIG.SYS"), "REM Caf\xE9\r\nFCBS=64,0\r\n");
}

}  // namespace
}  // namespace core
