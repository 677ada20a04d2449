// The archive layer: what it writes, `unzip -P` and Python read; what it
// refuses (unsafe names, links, a wrong password, a damaged entry) leaves
// the target folder exactly as it was.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "remote/ZipArchive.h"

namespace {

using remote::ArchiveFailure;

// Checks that archives written by the remote layer can be read by `unzip` and by the layer itself.
// It also feeds the extractor hostile or broken archives and requires the whole working folder to
// be unchanged afterwards. The helpers build the fixtures: writeFile and readFile handle single
// files, tree takes a snapshot of a folder so that a before and an after can be compared, and
// pythonArchive lets a Python script write entries that the layer's own writer cannot.
// ZipArchiveTest gives each test a fresh temporary folder with two input files. Its previousSetup
// seeds a target folder that a refused extraction must leave alone.
const QByteArray kPassword = "MERK52716";

void writeFile(const QString& path, const QByteArray& content) {
  // Creates any missing parent folders first, so callers can name nested paths such as
  // target/ZOLTSET/SETUP001 without preparing them.
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  // An ASSERT in a void helper only returns from this helper, so the calling test goes on and a
  // failed open also shows up as later mismatches.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // WriteOnly without Append truncates the file, so rewriting setup.zip in the damaged-entry test
  // replaces its old bytes.
  file.write(content);
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  // A missing or unreadable file reads as an empty array, the same result as an empty file, so
  // tests that care whether a file exists use QFile::exists.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below a folder, relative, with its contents.
std::map<QString, QByteArray> tree(const QString& folder) {
  // The keys are paths relative to the folder, held in a sorted map, so two snapshots compare
  // equal whatever order the directory listing returns.
  std::map<QString, QByteArray> files;
  QDir root(folder);
  // The folders still to visit form a work list, so the walk is breadth-first and needs no
  // recursion.
  QStringList pending{folder};
  while (!pending.isEmpty()) {
    QDir dir(pending.takeFirst());
    // Hidden and System bring in dot files and special entries, and NoDotAndDotDot stops the walk
    // from climbing back into the parent or revisiting the same folder.
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
      // Only files become keys; a folder is just queued, so the snapshot shows folders only
      // through the files they hold.
      if (entry.isDir())
        pending.append(entry.filePath());
      else
        files[root.relativeFilePath(entry.filePath())] = readFile(entry.filePath());
    }
  }
  return files;
}

// Python's zipfile writes what libzip would not: any name, a link, no password.
void pythonArchive(const QString& archive, const QString& entriesCode) {
  // add() shifts the Unix mode into the upper 16 bits of external_attr, and create_system 3 marks
  // the entry as Unix, so readers honour the mode. The default 0o100644 is a regular file, 0o40755
  // a folder and 0o120777 a symbolic link whose data is its target.
  const QString script = QStringLiteral(
                             "import sys, zipfile\n"
                             "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                             "def add(name, data, mode=0o100644):\n"
                             "    info = zipfile.ZipInfo(name)\n"
                             "    info.external_attr = mode << 16\n"
                             "    info.create_system = 3\n"
                             "    z.writestr(info, data)\n") +
                         entriesCode + QStringLiteral("\nz.close()\n");
  QProcess python;
  // With -c the script comes from the argument, and the archive path that follows becomes
  // sys.argv[1].
  python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, archive});
  // The script gets up to ten seconds; a timeout or a nonzero exit fails the helper, and the exit
  // check prints Python's error output.
  ASSERT_TRUE(python.waitForFinished(10000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

class ZipArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The 5000 repeated bytes make the entry worth compressing, and the trailing marker text lets
    // the first test check that the stored bytes do not show the contents.
    writeFile(path("in/STUDENT.DBF"), QByteArray(5000, 'S') + "end of student");
    writeFile(path("in/PLACE.DBF"), "placement");
  }
  QString path(const char* relative) const { return dir.filePath(QString::fromLatin1(relative)); }

  // A target folder that already holds a setup; what a refused archive must leave alone.
  QString previousSetup() {
    writeFile(path("target/ZOLT_TA.ini"), "[Remote Testing]\r\nCollege ID=1234\r\n");
    // This is the same relative path that the Python archive's entry uses, so an overwrite can be
    // seen, and a refused archive must keep the old text.
    writeFile(path("target/ZOLTSET/SETUP001/PLACE.DBF"), "old placement");
    return path("target");
  }

  // The folder is removed with the fixture; SetUp fails the test early if it could not be created.
  QTemporaryDir dir;
};

TEST_F(ZipArchiveTest, WrittenArchiveIsEncryptedAndReadByUnzipAndByUs) {
  // WriteArchive creates the archive with one entry and AddToArchive appends a second;
  // ArchiveEntries must then list them in that order.
  ASSERT_TRUE(remote::WriteArchive(path("DAT00001.zip"), {{path("in/STUDENT.DBF"), "STUDENT.DBF"}}, kPassword).ok());
  ASSERT_TRUE(remote::AddToArchive(path("DAT00001.zip"), {path("in/PLACE.DBF"), "PLACE.DBF"}, kPassword).ok());
  EXPECT_EQ(remote::ArchiveEntries(path("DAT00001.zip")), QStringList({"STUDENT.DBF", "PLACE.DBF"}));
  // The bytes on disc do not show the contents.
  EXPECT_FALSE(readFile(path("DAT00001.zip")).contains("end of student"));

  QProcess unzip;
  // -P supplies the password and -p sends the entry to standard output, so an independent reader
  // must decrypt it to the original bytes.
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-P"), QString::fromLatin1(kPassword), QStringLiteral("-p"),
                                        path("DAT00001.zip"), QStringLiteral("STUDENT.DBF")});
  ASSERT_TRUE(unzip.waitForFinished(10000));
  EXPECT_EQ(unzip.exitCode(), 0);
  EXPECT_EQ(unzip.readAllStandardOutput(), readFile(path("in/STUDENT.DBF")));

  // The out folder does not exist yet, so extraction has to create the target.
  ASSERT_TRUE(remote::ExtractArchive(path("DAT00001.zip"), path("out"), kPassword).ok());
  EXPECT_EQ(readFile(path("out/STUDENT.DBF")), readFile(path("in/STUDENT.DBF")));
  EXPECT_EQ(readFile(path("out/PLACE.DBF")), "placement");
  EXPECT_TRUE(remote::VerifyArchive(path("DAT00001.zip"), kPassword).ok());
}

TEST_F(ZipArchiveTest, ArchiveFromAnotherProgramWithFoldersExtractsBelowTheTarget) {
  // The folder entry comes after a file inside it, and these entries carry no encryption although
  // a password is passed to the extractor.
  pythonArchive(path("setup.zip"), QStringLiteral("add('ZOLTSET/SETUP001/PLACE.DBF', b'new')\nadd('ZOLTSET/', b'', 0o40755)\n"));
  const QString target = previousSetup();
  ASSERT_TRUE(remote::ExtractArchive(path("setup.zip"), target, kPassword).ok());
  EXPECT_EQ(readFile(path("target/ZOLTSET/SETUP001/PLACE.DBF")), "new");
  // Extraction adds and overwrites files; files already in the target that the archive does not
  // name are kept.
  EXPECT_TRUE(QFile::exists(path("target/ZOLT_TA.ini")));
}

struct RefusedArchive {
  const char* name;
  const char* entries;  // Python lines calling add(name, data[, mode])
  // The failure that ExtractArchive must report for this archive.
  ArchiveFailure failure;
};

class RefusedArchiveTest : public ZipArchiveTest, public ::testing::WithParamInterface<RefusedArchive> {};

// The first entries are harmless, so an extractor that writes as it goes would leave them behind.
TEST_P(RefusedArchiveTest, NothingOfTheArchiveIsWrittenAnywhere) {
  pythonArchive(path("evil.zip"), QString::fromLatin1(GetParam().entries));
  const QString target = previousSetup();
  // The snapshot covers the whole temporary folder, not just the target, so an entry that climbs
  // out of target into a sibling path such as dir/escaped.txt is caught.
  const std::map<QString, QByteArray> before = tree(dir.path());
  const remote::ArchiveStatus status = remote::ExtractArchive(path("evil.zip"), target, kPassword);
  EXPECT_EQ(status.failure, GetParam().failure) << status.message.toStdString();
  EXPECT_EQ(tree(dir.path()), before);
  // The absolute-path case would land outside the temporary folder, so it is checked by name.
  EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/qex-zip-escape")));
}

// Each archive starts with a harmless entry and ends with an unsafe one. The four backslashes in
// C++ become two in the Python source and one in the entry name. The link case names ZOLTSET as a
// link to /etc. The lambda turns each case's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Unsafe, RefusedArchiveTest,
    ::testing::Values(
        RefusedArchive{"ParentClimb", "add('ZOLTSET/ok.txt', b'ok')\nadd('../escaped.txt', b'x')", ArchiveFailure::UnsafeEntry},
        RefusedArchive{"ClimbInside", "add('ok.txt', b'ok')\nadd('ZOLTSET/../../escaped.txt', b'x')", ArchiveFailure::UnsafeEntry},
        RefusedArchive{"BackslashClimb", "add('ok.txt', b'ok')\nadd('..\\\\escaped.txt', b'x')", ArchiveFailure::UnsafeEntry},
        RefusedArchive{"Absolute", "add('ok.txt', b'ok')\nadd('/tmp/qex-zip-escape', b'x')", ArchiveFailure::UnsafeEntry},
        RefusedArchive{"DriveLetter", "add('ok.txt', b'ok')\nadd('C:\\\\WINNT\\\\ZOLTCPT.INI', b'x')", ArchiveFailure::UnsafeEntry},
        RefusedArchive{"Link", "add('ok.txt', b'ok')\nadd('ZOLTSET', b'/etc', 0o120777)", ArchiveFailure::UnsafeEntry}),
    [](const ::testing::TestParamInfo<RefusedArchive>& param) { return std::string(param.param.name); });

TEST_F(ZipArchiveTest, WrongPasswordRefusesTheWholeArchive) {
  // PLACE.DBF is stored under the name ZOLT_TA.ini, so if extraction ran, the target's existing
  // ini would be overwritten with "placement".
  ASSERT_TRUE(remote::WriteArchive(path("setup.zip"),
                                   {{path("in/PLACE.DBF"), "ZOLT_TA.ini"}, {path("in/STUDENT.DBF"), "STUDENT.DBF"}},
                                   kPassword)
                  .ok());
  const QString target = previousSetup();
  const std::map<QString, QByteArray> before = tree(target);
  const remote::ArchiveStatus status = remote::ExtractArchive(path("setup.zip"), target, "wrong");
  EXPECT_NE(status.failure, ArchiveFailure::None);
  // Either classification is accepted; the test only requires that something failed and that
  // nothing was written.
  EXPECT_TRUE(status.failure == ArchiveFailure::WrongPassword || status.failure == ArchiveFailure::Damaged);
  EXPECT_EQ(tree(target), before);
  EXPECT_FALSE(remote::VerifyArchive(path("setup.zip"), "wrong").ok());
}

TEST_F(ZipArchiveTest, DamagedLastEntryRefusesTheEntriesBeforeItToo) {
  writeFile(path("in/LAST.DBF"), QByteArray(20000, 'L'));
  // The damaged entry is the second one, so an extractor that writes entries as it goes would
  // already have replaced ZOLT_TA.ini.
  ASSERT_TRUE(remote::WriteArchive(path("setup.zip"),
                                   {{path("in/PLACE.DBF"), "ZOLT_TA.ini"}, {path("in/LAST.DBF"), "LAST.DBF"}}, kPassword)
                  .ok());
  // One byte inside the last entry's compressed data.
  QByteArray bytes = readFile(path("setup.zip"));
  // The name appears twice; the last occurrence is in the central directory and the first in the
  // local header, and the assertion checks that they are distinct.
  const qsizetype at = bytes.lastIndexOf("LAST.DBF");  // central directory name
  const qsizetype local = bytes.indexOf("LAST.DBF");   // local header name
  ASSERT_LT(local, at);
  // local + 8 is just past the eight-character name, and XOR with a nonzero mask always changes
  // the byte it hits.
  bytes[local + 8 + 40] = static_cast<char>(bytes[local + 8 + 40] ^ 0x5A);
  writeFile(path("setup.zip"), bytes);

  const QString target = previousSetup();
  const std::map<QString, QByteArray> before = tree(target);
  const remote::ArchiveStatus status = remote::ExtractArchive(path("setup.zip"), target, kPassword);
  // The intact first entry must not be written either, as the unchanged tree shows.
  EXPECT_EQ(status.failure, ArchiveFailure::Damaged) << status.message.toStdString();
  EXPECT_EQ(tree(target), before);
  EXPECT_FALSE(remote::VerifyArchive(path("setup.zip"), kPassword).ok());
}

TEST_F(ZipArchiveTest, NotAnArchiveCannotBeOpened) {
  writeFile(path("setup.zip"), "this is no zip archive");
  // A file that is not an archive and a path that does not exist both give CannotOpen.
  EXPECT_EQ(remote::ExtractArchive(path("setup.zip"), path("target"), kPassword).failure, ArchiveFailure::CannotOpen);
  EXPECT_EQ(remote::ExtractArchive(path("missing.zip"), path("target"), kPassword).failure, ArchiveFailure::CannotOpen);
}

TEST_F(ZipArchiveTest, OneEntryIsFoundInAnyCase) {
  ASSERT_TRUE(remote::WriteArchive(path("DAT00001.zip"), {{path("in/STUDENT.DBF"), "STUDENT.DBF"}}, kPassword).ok());
  // The lower-case request must find the entry stored as STUDENT.DBF, and the list folder does not
  // exist beforehand.
  ASSERT_TRUE(remote::ExtractEntry(path("DAT00001.zip"), "Student.dbf", path("list/Student.dbf"), kPassword).ok());
  EXPECT_EQ(readFile(path("list/Student.dbf")), readFile(path("in/STUDENT.DBF")));
  EXPECT_FALSE(remote::ExtractEntry(path("DAT00001.zip"), "Student.dbf", path("list/x.dbf"), "wrong").ok());
}

TEST(EntryNames, SafeAndUnsafe) {
  struct Case {
    const char* name;
    bool safe;
  };
  // Backslashes and a trailing slash are allowed as separators, and ".." inside a component is
  // allowed. Refused are an empty name, a leading slash or backslash, a drive letter, any "." or
  // ".." component and an empty component.
  const Case cases[] = {{"STUDENT.DBF", true},      {"ZOLTSET/SETUP001/X.DBF", true}, {"ZOLTSET/", true},
                        {"ZOLTSET\\X.DBF", true},   {"a..b/c", true},                 {"", false},
                        {"/etc/passwd", false},     {"\\WINNT\\x", false},            {"C:x", false},
                        {"../x", false},            {"a/../../x", false},             {"a/./b", false},
                        {"a//b", false},            {"..", false},                    {"a\\..\\..\\x", false}};
  for (const Case& c : cases) EXPECT_EQ(remote::IsSafeEntryName(QString::fromLatin1(c.name)), c.safe) << c.name;
}

}  // namespace
