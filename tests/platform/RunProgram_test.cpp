/*
 * Tests runAndWait, which starts a program named by a DOS path on the TempDrives drives, waits for
 * it and reports its exit code and whether it crashed. makeScript puts executable shell scripts on
 * drive C. The tests check exit codes, that arguments arrive unchanged without passing through a
 * shell, that the program runs in its own folder, and which FileError kinds come back when a
 * program cannot start.
 */
#include "platform/RunProgram.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/FileError.h"
#include "platform/TempDrives.h"

namespace platform {
namespace {

using testing::TempDrives;

// Adds a "#!/bin/sh" line in front of the body and sets the owner's execute permission, so the
// script can be started directly.
void makeScript(const TempDrives& drives, const QString& relative, const QByteArray& body) {
  const QString path = drives.makeFile(u'c', relative, "#!/bin/sh\n" + body);
  QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
}

QByteArray contentsOf(const QString& hostFile) {
  QFile file(hostFile);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(RunProgram, ReturnsTheExitCode) {
  TempDrives drives;
  makeScript(drives, QStringLiteral("QEX/exit.sh"), "exit \"$1\"\n");
  // The codes reach 255, the highest exit status a process can report.
  for (int code : {0, 1, 7, 255}) {
    const ProgramExit result = runAndWait(QStringLiteral("C:\\QEX\\EXIT.SH"), {QString::number(code)});
    EXPECT_EQ(result.exitCode, code);
    EXPECT_FALSE(result.crashed);
  }
}

TEST(RunProgram, ArgumentsArriveUnreadByAShellAndTheProgramRunsInItsFolder) {
  TempDrives drives;
  makeScript(drives, QStringLiteral("UEXIT/exit.sh"),
             "printf '%s|' \"$#\" \"$@\" > args.txt\npwd -P > where.txt\n");
  // The argument holds a semicolon, "$HOME", backquotes, quotes and "*". The script writes the
  // argument count and then each argument followed by '|'.
  const QString tricky = QStringLiteral("C:\\ZOLTCPT\\075BCD15.RSP; rm -rf $HOME `id` \"q\" *");
  ASSERT_EQ(runAndWait(QStringLiteral("c:\\uexit\\exit.sh"), {tricky, QString()}).exitCode, 0);
  // "2|", then the argument verbatim, then "||" for the empty second argument: both arguments
  // arrive exactly as given.
  EXPECT_EQ(contentsOf(drives.folder(u'c') + QStringLiteral("/UEXIT/args.txt")), "2|" + tricky.toUtf8() + "||");
  // pwd -P prints the resolved folder, so it is compared with the canonical path of the script's
  // folder.
  EXPECT_EQ(contentsOf(drives.folder(u'c') + QStringLiteral("/UEXIT/where.txt")).trimmed(),
            QFileInfo(drives.folder(u'c') + QStringLiteral("/UEXIT")).canonicalFilePath().toUtf8());
}

TEST(RunProgram, ACrashIsReportedAsSuch) {
  TempDrives drives;
  // The script kills itself with SIGKILL, which runAndWait reports as a crash instead of an exit
  // code.
  makeScript(drives, QStringLiteral("crash.sh"), "kill -KILL $$\n");
  EXPECT_TRUE(runAndWait(QStringLiteral("C:\\crash.sh"), {}).crashed);
}

TEST(RunProgram, MissingOrUnstartableProgramIsAClearError) {
  TempDrives drives;
  try {
    // A missing program throws NotFound, and the message names the program.
    runAndWait(QStringLiteral("C:\\QEX\\StdClose.exe"), {QStringLiteral("C:\\ZOLTCPT\\SSN.DAT")});
    ADD_FAILURE() << "missing program ran";
  } catch (const FileError& error) {
    EXPECT_EQ(error.kind(), FileErrorKind::NotFound);
    EXPECT_NE(error.message().indexOf(QStringLiteral("StdClose.exe")), -1) << error.what();
  }
  // A file that exists but is not executable throws Io instead.
  drives.makeFile(u'c', QStringLiteral("QEX/StdClose.exe"), "not a program");
  try {
    runAndWait(QStringLiteral("C:\\QEX\\StdClose.exe"), {});
    ADD_FAILURE() << "a data file ran";
  } catch (const FileError& error) {
    EXPECT_EQ(error.kind(), FileErrorKind::Io);
  }
  // A folder given as the program also throws a FileError.
  EXPECT_THROW(runAndWait(QStringLiteral("C:\\QEX"), {}), FileError);
}

}  // namespace
}  // namespace platform
