/*
 * Tests ProfileFile, which reads and writes INI-style files of [section] headers and key=value
 * lines at a given path. Each fixture test works in its own temporary folder: make() writes raw
 * bytes, bytesOf() reads them back, and folderEntries() shows whether any temporary file was left.
 * Reads ignore case but not trailing blanks in names, trim values, take the first of repeated
 * names and fall back to the given default. Writes keep every other line, switch to CRLF ends and
 * keep the file's encoding. The last two tests check, in a forked child limited in file size, that
 * a failed write leaves the old file in place.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/ProfileFile.h"

namespace platform {
namespace {

class ProfileFileTest : public ::testing::Test {
 protected:
  QString pathOf(const QString& name) const { return dir_.filePath(name); }

  // Writes the bytes as given, without any conversion, and returns the path. WriteOnly truncates,
  // so a later call with the same name replaces the file.
  QString make(const QByteArray& bytes, const QString& name = QStringLiteral("settings.ini")) const {
    QFile file(pathOf(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  }

  static QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Hidden is included so that temporary files whose names start with a dot are also listed; "."
  // and ".." are left out.
  QStringList folderEntries() const { return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

  QTemporaryDir dir_;
};

TEST_F(ProfileFileTest, SectionsAndKeysMatchWithoutRegardToCaseAndValuesAreTrimmed) {
  // The key is padded with blanks and the value "   1  " is trimmed to "1". The lookup names
  // differ in case from the file.
  const ProfileFile file(make("[QEX Options]\r\n  Remove Time Button  =   1  \r\nPreface Letter=X\r\n"));
  EXPECT_EQ(file.readString("qex options", "REMOVE TIME BUTTON"), "1");
  EXPECT_EQ(file.readString("QEX OPTIONS", "preface letter"), "X");
  EXPECT_TRUE(file.readFlag("Qex Options", "remove time button", false));
}

TEST_F(ProfileFileTest, MissingFileSectionOrKeyGivesTheDefault) {
  // When the file is missing, every reader gives its default and readSection gives an empty list.
  const ProfileFile missing(pathOf("absent.ini"));
  EXPECT_EQ(missing.readString("Server", "Local Server", "dflt"), "dflt");
  EXPECT_EQ(missing.readInteger("Server", "Local Server", 7), 7);
  EXPECT_TRUE(missing.readFlag("Server", "Local Server", true));
  EXPECT_TRUE(missing.readSection("Server").isEmpty());

  const ProfileFile file(make("[Server]\nLocal Server=0\n"));
  EXPECT_EQ(file.readInteger("Other", "Local Server", 5), 5);
  EXPECT_EQ(file.readInteger("Server", "Client Server", 5), 5);
  // readString falls back to an empty string when no default is given.
  EXPECT_EQ(file.readString("Server", "Client Server"), "");
  // The stored "0" wins over the default true.
  EXPECT_FALSE(file.readFlag("Server", "Local Server", true));
}

TEST_F(ProfileFileTest, TrailingBlankMakesASectionOfItsOwn) {
  // "[RAVK Test Options ]", with a trailing blank, is a section of its own. A lookup finds 7 or 3
  // depending on the blank, and case is still ignored.
  const ProfileFile file(make("[RAVK Test Options]\nRAVK Indicator=7\n[RAVK Test Options ]\nRAVK Indicator=3\n"));
  EXPECT_EQ(file.readInteger("RAVK Test Options ", "RAVK Indicator", 1), 3);
  EXPECT_EQ(file.readInteger("RAVK Test Options", "RAVK Indicator", 1), 7);
  EXPECT_EQ(file.readInteger("ravk test options ", "ravk indicator", 1), 3);

  const ProfileFile written(pathOf("new.ini"));
  written.writeInteger("VUVU Test Options ", "VUVU Indicator", 4);
  // Writing keeps the trailing blank in the header, so a read without the blank does not find the
  // key and returns the default 1.
  EXPECT_EQ(bytesOf(written.path()), "[VUVU Test Options ]\r\nVUVU Indicator=4\r\n");
  EXPECT_EQ(written.readInteger("VUVU Test Options", "VUVU Indicator", 1), 1);
}

TEST_F(ProfileFileTest, IntegersThatDoNotParseGiveTheDefault) {
  struct Case {
    const char* text;
    int expected;
  };
  // Integers are decimal with an optional sign, or hex after "$" or "0x" ("$1F" and "0x1f" both
  // give 31). The whole value must parse within the int range: 2147483647 and -2147483648 are
  // read, 2147483648 overflows and gives the default. Surrounding quotes are dropped first, so
  // "\"5\"" gives 5.
  const Case cases[] = {
      {"42", 42},    {"-17", -17},     {"+3", 3},           {"$1F", 31},          {"0x1f", 31},
      {"", 99},      {"abc", 99},      {"12abc", 99},       {"1 2", 99},          {"2147483647", 2147483647},
      {"2147483648", 99}, {"-2147483648", -2147483648LL}, {"9999999999999999999999", 99}, {"$", 99}, {"1.5", 99},
      {"\"5\"", 5},
  };
  for (const Case& c : cases) {
    // Each case rewrites settings.ini through make() before it is read.
    const ProfileFile file(make(QByteArray("[S]\nK=") + c.text + "\n"));
    EXPECT_EQ(file.readInteger("S", "K", 99), c.expected) << c.text;
  }
}

TEST_F(ProfileFileTest, FlagsReadAsIntegersAndWriteAsOneOrZero) {
  // A flag is an integer that is not zero, so 5 and -1 read as true. "yes" does not parse, so the
  // default comes back, whichever it is. An empty value also gives the default.
  const ProfileFile file(make("[F]\nZero=0\nOne=1\nFive=5\nMinus=-1\nWord=yes\nEmpty=\n"));
  EXPECT_FALSE(file.readFlag("F", "Zero", true));
  EXPECT_TRUE(file.readFlag("F", "One", false));
  EXPECT_TRUE(file.readFlag("F", "Five", false));
  EXPECT_TRUE(file.readFlag("F", "Minus", false));
  EXPECT_TRUE(file.readFlag("F", "Word", true));
  EXPECT_FALSE(file.readFlag("F", "Word", false));
  EXPECT_FALSE(file.readFlag("F", "Empty", false));

  // Flags are written as "1" or "0", whatever text was stored before.
  file.writeFlag("F", "Five", true);
  file.writeFlag("F", "One", false);
  EXPECT_EQ(file.readString("F", "Five"), "1");
  EXPECT_EQ(file.readString("F", "One"), "0");
}

TEST_F(ProfileFileTest, FirstOfRepeatedSectionsAndKeysWinsAndQuotesAreDropped) {
  // The first K wins over the second. "[a]" is the same section as "[A]", so K=third is also
  // ignored. A matching pair of double or single quotes is dropped, but a lone opening quote stays
  // in the value.
  const ProfileFile file(make("[A]\nK=first\nK=second\nQ=\"quoted value\"\nR='x'\nU=\"half\n[a]\nK=third\n"));
  EXPECT_EQ(file.readString("A", "K"), "first");
  EXPECT_EQ(file.readString("A", "Q"), "quoted value");
  EXPECT_EQ(file.readString("A", "R"), "x");
  EXPECT_EQ(file.readString("A", "U"), "\"half");
}

TEST_F(ProfileFileTest, ReadsWholeSectionInFileOrderSkippingCommentsAndOtherSections) {
  const ProfileFile file(make("; heading\n[Before]\nX=1\n[Wanted]\n; note\nFile 1=ALG\nCode 1 = A01 \nno equals sign\n\n"
                              "Number of Tests=1\n[After]\nY=2\n"));
  // Entries come back in file order with keys and values trimmed. Comments, blank lines and lines
  // without '=' are skipped, and the section ends at the next header.
  const ProfileFile::Entries expected{{"File 1", "ALG"}, {"Code 1", "A01"}, {"Number of Tests", "1"}};
  EXPECT_EQ(file.readSection("wanted"), expected);
  EXPECT_EQ(file.readSectionKeys("WANTED"), (QStringList{"File 1", "Code 1", "Number of Tests"}));
}

TEST_F(ProfileFileTest, ReadingToleratesLfCrlfBomAndLatin1) {
  // These bytes are not valid UTF-8, so the file is read as Latin-1.
  const QByteArray latin1 = "[Institution]\nName=Coll\xE8ge Saint-\xC9loi\n";
  EXPECT_EQ(ProfileFile(make(latin1, "a.ini")).readString("Institution", "Name"), QString::fromUtf8("Collège Saint-Éloi"));
  // A UTF-8 byte order mark is skipped, and CRLF ends are accepted.
  const QByteArray utf8Bom = "\xEF\xBB\xBF[Institution]\r\nName=Coll\xC3\xA8ge\r\n";
  EXPECT_EQ(ProfileFile(make(utf8Bom, "b.ini")).readString("Institution", "Name"), QString::fromUtf8("Collège"));
  // Valid UTF-8 without a mark is read as UTF-8, and the last line may lack a line end.
  const QByteArray utf8 = "[Institution]\nName=Coll\xC3\xA8ge";
  EXPECT_EQ(ProfileFile(make(utf8, "c.ini")).readString("institution", "name"), QString::fromUtf8("Collège"));
}

TEST_F(ProfileFileTest, WritingKeepsEveryOtherLineCommentAndOrderWithCrlfEnds) {
  const ProfileFile file(make("; written by the setup editor\n[Server]\nLocal Server=1\n; keep me\nClient Server=0\n\n"
                              "[QEX Options]\nScreen Resolution=0\n"));
  // An existing key is updated in place and keeps its spelling, "Client Server", even though it
  // was named in another case.
  file.writeString("server", "CLIENT SERVER", "1");
  // A new key goes after the last entry of its section and before the blank line that follows it.
  file.writeString("Server", "Extra", "x y");
  file.writeInteger("QEX Options", "Screen Resolution", 2);
  // A missing section is added at the end of the file. The expected bytes show that the comments
  // and the blank line stay and that every line end becomes CRLF.
  file.writeString("New Section", "Key", "v");
  EXPECT_EQ(bytesOf(file.path()),
            "; written by the setup editor\r\n[Server]\r\nLocal Server=1\r\n; keep me\r\nClient Server=1\r\nExtra=x y\r\n\r\n"
            "[QEX Options]\r\nScreen Resolution=2\r\n[New Section]\r\nKey=v\r\n");
}

TEST_F(ProfileFileTest, WritingCreatesTheFile) {
  // The file does not exist yet. The first write creates it, and the second adds a section after
  // the first.
  const ProfileFile file(pathOf("ZOLTCPT.ini"));
  file.writeString("Directories", "StationDir2", "C:\\ZOLTCPT\\");
  file.writeFlag("ZOLT Start Testing", "Stop", true);
  EXPECT_EQ(bytesOf(file.path()), "[Directories]\r\nStationDir2=C:\\ZOLTCPT\\\r\n[ZOLT Start Testing]\r\nStop=1\r\n");
  // No temporary file is left next to the new one.
  EXPECT_EQ(folderEntries(), QStringList{"ZOLTCPT.ini"});
}

TEST_F(ProfileFileTest, LineBreaksInAValueCannotStartANewKeyOrSection) {
  const ProfileFile file(pathOf("x.ini"));
  // The value holds CR, LF and text shaped like a section header and a key.
  file.writeString("S", "Name", "evil\r\n[Administrative Exit]\nPassword=x");
  // When read back, neither a new section nor a new key appears, and section S still holds a
  // single entry.
  EXPECT_EQ(file.readString("Administrative Exit", "Password", "none"), "none");
  EXPECT_EQ(file.readSection("S").size(), 1);
}

TEST_F(ProfileFileTest, WritingKeepsTheEncodingItWasReadIn) {
  const ProfileFile latin1(make("[I]\nName=Caf\xE9\n", "latin1.ini"));
  latin1.writeString("I", "Street", QString::fromUtf8("Rue d'Été"));
  // A file read as Latin-1 is written back in Latin-1, so é and É take one byte each.
  EXPECT_EQ(bytesOf(latin1.path()), "[I]\r\nName=Caf\xE9\r\nStreet=Rue d'\xC9t\xE9\r\n");

  const ProfileFile bom(make("\xEF\xBB\xBF[I]\nName=x\n", "bom.ini"));
  bom.writeString("I", "Name", QString::fromUtf8("é"));
  // A file that began with a UTF-8 byte order mark keeps the mark and is written as UTF-8.
  EXPECT_EQ(bytesOf(bom.path()), "\xEF\xBB\xBF[I]\r\nName=\xC3\xA9\r\n");
}

TEST_F(ProfileFileTest, EraseSectionRemovesEveryCopyWithItsKeysAndKeepsTheRest) {
  const ProfileFile file(make("[Keep]\nA=1\n[Current Testing Options]\nMouse_Key=1\n; old\n[Other]\nB=2\n"
                              "[current testing options]\nAddress=0\n"));
  // Every copy of the section is removed, whatever its case, with its keys and with the comment
  // line inside it. The rest is rewritten with CRLF ends.
  file.eraseSection("Current Testing Options");
  EXPECT_EQ(bytesOf(file.path()), "[Keep]\r\nA=1\r\n[Other]\r\nB=2\r\n");
  EXPECT_EQ(file.readInteger("Current Testing Options", "Mouse_Key", 9), 9);
}

TEST_F(ProfileFileTest, EraseOfAMissingSectionOrFileWritesNothing) {
  const ProfileFile missing(pathOf("none.ini"));
  // Erasing from a missing file does not create it.
  missing.eraseSection("Status");
  EXPECT_FALSE(QFile::exists(missing.path()));

  const QByteArray original = "[A]\nK=1\n";
  const ProfileFile file(make(original));
  file.eraseSection("B");
  // When the section is missing, the file is not rewritten: even its LF ends stay as they were.
  EXPECT_EQ(bytesOf(file.path()), original);
}

TEST_F(ProfileFileTest, ReplaceSectionWritesExactlyTheNewEntriesAtTheEnd) {
  const ProfileFile file(make("[Current Branching Profile]\nFile 1=OLD\nFile 2=GONE\n[Status]\nActive=1\n"));
  // The old section is removed entirely, File 2 included, and the new entries are appended at the
  // end of the file in the order given.
  file.replaceSection("Current Branching Profile", {{"Branching Profile", "A.CPR"}, {"Number of Tests", "1"}});
  EXPECT_EQ(bytesOf(file.path()),
            "[Status]\r\nActive=1\r\n[Current Branching Profile]\r\nBranching Profile=A.CPR\r\nNumber of Tests=1\r\n");
}

TEST_F(ProfileFileTest, WriteIntoAMissingFolderFailsWithAnError) {
  const ProfileFile file(pathOf("no-such-folder/ZOLTCPT.ini"));
  // The folder is not created; the write throws AtomicFileError.
  EXPECT_THROW(file.writeString("Status", "Active", "0"), AtomicFileError);
}

// Runs `write` in a child process whose files may not grow beyond `limit`
// bytes; returns the child's wait status.
template <typename Write>
int writeInChildWithSizeLimit(rlim_t limit, bool dieOnLimit, Write write) {
  // After fork the child runs the write under the limits below, while the parent only waits for
  // it.
  const pid_t child = fork();
  if (child == 0) {
    // Turns core dumps off, so a child killed by the size limit leaves no core file behind.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
    // process, so the write can throw AtomicFileError.
    if (!dieOnLimit) std::signal(SIGXFSZ, SIG_IGN);
    const rlimit size{limit, limit};
    // Caps the size of any file the child writes at limit bytes. A 4096-character value cannot fit
    // in 256 bytes.
    setrlimit(RLIMIT_FSIZE, &size);
    try {
      write();
    } catch (const AtomicFileError&) {
      // Exit code 3 means the write threw AtomicFileError, and 0 means it returned. _exit ends the
      // child without running exit handlers or flushing stdio buffers copied from the parent.
      _exit(3);
    }
    _exit(0);
  }
  int status = 0;
  // Returns the raw wait status, which the tests decode with WIFSIGNALED, WTERMSIG, WIFEXITED and
  // WEXITSTATUS.
  waitpid(child, &status, 0);
  return status;
}

TEST_F(ProfileFileTest, CrashWhileWritingLeavesTheOldFileIntact) {
  const QByteArray original = "; station settings\r\n[Status]\r\nActive=1\r\n";
  const ProfileFile file(make(original, "ZOLTCPT.ini"));
  const QString longValue(4096, u'x');

  // The process is killed by the system part way through writing the new text,
  // as a power cut or crash would stop it before the rename.
  const int status = writeInChildWithSizeLimit(256, true, [&] { file.writeString("Status", "Note", longValue); });
  // The child must die from SIGXFSZ, which happens only when the new text was being written past
  // 256 bytes.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  // The file keeps its original bytes, CRLF ends included, and this process still reads Active as
  // 1.
  EXPECT_EQ(bytesOf(file.path()), original);
  EXPECT_EQ(file.readInteger("Status", "Active", 0), 1);

  // The leftover temporary file does not disturb the next write.
  file.writeString("Status", "Active", "0");
  EXPECT_EQ(file.readInteger("Status", "Active", 1), 0);
}

TEST_F(ProfileFileTest, FailedWriteReportsAnErrorAndLeavesTheOldFileAndNoTemporaryFile) {
  const QByteArray original = "[Status]\r\nActive=1\r\n";
  const ProfileFile file(make(original, "ZOLTCPT.ini"));
  const QString longValue(4096, u'x');

  const int status = writeInChildWithSizeLimit(256, false, [&] { file.writeString("Status", "Note", longValue); });
  // With SIGXFSZ ignored, the child must exit normally with code 3, that is with AtomicFileError
  // thrown.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(bytesOf(file.path()), original);
  // The failed write removed its temporary file, so only the settings file remains.
  EXPECT_EQ(folderEntries(), QStringList{"ZOLTCPT.ini"});
}

}  // namespace
}  // namespace platform
