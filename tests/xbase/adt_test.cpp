// ADT tables: every field kind round trips, plain and encrypted; passwords;
// what lies on disk; pack; copies between DBF and ADT.

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "xbase/error.h"
#include "xbase/field_list.h"
#include "xbase/memory_file_system.h"
#include "xbase/table.h"
#include "xbase/table_test_support.h"

namespace xbase {
namespace {

constexpr const char* kPassword = "wolv3390";
// Every memo-like type in this list (M, B, G, P) is written through setMemo in writeRows, so each
// one has its round trip checked.
constexpr const char* kFields =
    "NAME,C,20,0;SCORE,N,6,2;RATIO,F,10,4;TAKEN,D,8,0;PASSED,L,1,0;NOTE,M,10,0;PICTURE,B,10,0;OLE,G,10,0;PIC,P,10,0;";

std::string binaryBytes(std::size_t size) {
  std::string data(size, '\0');
  // The bytes include NUL and vary past 255: i = 0 gives 0, i = 1 gives 7, and i = 251 gives (1757
  // + 1) & 0xFF = 222, so binary memos cannot pass as text.
  for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return data;
}

struct Row {
  std::string name;
  double score;
  double ratio;
  Date taken;
  bool passed;
  std::string note;
  std::string picture;
};

// Memos shorter than a cipher unit, of several blocks, and past one cipher part.
std::vector<Row> sampleRows() {
  // The rows also cover an empty Date{}, negative numbers, a CR LF inside a memo, and a
  // 2,600,000-byte picture.
  return {
      {"Ada", 12.5, 0.125, Date::fromYmd(1999, 12, 31), true, "x", std::string("\0\1\2", 3)},
      {"Grace Hopper", -3.25, 1234.5678, Date{}, false, std::string(700, 'n'), binaryBytes(5000)},
      {"Blank memos", 0, 0, Date::fromYmd(2024, 2, 29), true, "", ""},
      {"Huge", 999.99, -1, Date::fromYmd(2000, 1, 1), false, "line one\r\nline two", binaryBytes(2'600'000)},
  };
}

// fs is left null by the tests that work on real files in a ScratchDir. Tests that pass a
// MemoryFileSystem keep the table in memory.
OpenOptions optionsWith(std::string password, ShareMode share = ShareMode::Shared, FileSystem* fs = nullptr) {
  OpenOptions o;
  o.share = share;
  o.password = std::move(password);
  o.fileSystem = fs;
  return o;
}

void writeRows(Table& t, const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    t.append();
    t.setString("NAME", r.name);
    t.setDouble("SCORE", r.score);
    t.setDouble("RATIO", r.ratio);
    t.setDate("TAKEN", r.taken);
    t.setLogical("PASSED", r.passed);
    t.setMemo("NOTE", r.note);
    t.setMemo("PICTURE", r.picture);
    // OLE holds the row's name and PIC the first three characters of the note, so "" stays "" and
    // "x" stays "x".
    t.setMemo("OLE", r.name);
    t.setMemo("PIC", r.note.substr(0, 3));
    t.post();
  }
}

void expectRows(Table& t, const std::vector<Row>& rows) {
  // ASSERT comes first so that rows.at(i) below is never reached with more records than rows.
  ASSERT_EQ(t.recordCount(), rows.size());
  std::size_t i = 0;
  // i advances together with next(), so the check after the loop shows that the walk visited every
  // record.
  for (bool more = t.first(); more; more = t.next(), ++i) {
    const Row& r = rows.at(i);
    SCOPED_TRACE(r.name);
    EXPECT_EQ(t.getTrimmed("NAME"), r.name);
    EXPECT_DOUBLE_EQ(t.getDouble("SCORE"), r.score);
    EXPECT_DOUBLE_EQ(t.getDouble("RATIO"), r.ratio);
    EXPECT_EQ(t.getDate("TAKEN"), r.taken);
    EXPECT_EQ(t.getLogical("PASSED"), r.passed);
    EXPECT_EQ(t.getMemo("NOTE"), r.note);
    // The memos are compared with == rather than EXPECT_EQ, so a failure does not print a 2.6 MB
    // memo.
    EXPECT_TRUE(t.getMemo("PICTURE") == r.picture) << "binary memo differs";
    EXPECT_EQ(t.getMemo("OLE"), r.name);
    EXPECT_EQ(t.getMemo("PIC"), r.note.substr(0, 3));
    EXPECT_FALSE(t.isDeleted());
  }
  EXPECT_EQ(i, rows.size());
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AdtRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(AdtRoundTrip, EveryFieldKindSurvivesWritesRewritesAndReopening) {
  const std::string password = GetParam();
  testing::ScratchDir dir;
  const std::string path = dir.file("Content.adt");
  const auto rows = sampleRows();
  {
    auto t = Table::create(path, parseFieldList(kFields), optionsWith(password, ShareMode::Exclusive));
    EXPECT_EQ(t->kind(), TableKind::Adt);
    // A table is encrypted exactly when it is created with a non-empty password.
    EXPECT_EQ(t->encrypted(), !password.empty());
    writeRows(*t, rows);
    expectRows(*t, rows);
  }
  // Creating the table also creates the memo file Content.adm next to it.
  EXPECT_TRUE(std::ifstream(dir.file("Content.adm")).good());
  auto t = Table::open(path, optionsWith(password));
  EXPECT_EQ(t->kind(), TableKind::Adt);
  expectRows(*t, rows);

  // Rewrites in place (shorter, same blocks) and elsewhere (longer), and a
  // delete, seen by a second open.
  t->go(2);
  // Record 2 gets a shorter note (700 characters down to 9) and a longer picture (5000 bytes up to
  // 9000). Record 1's note grows from 1 to 300 characters.
  t->setMemo("NOTE", "short now");
  t->setMemo("PICTURE", binaryBytes(9000));
  t->post();
  t->go(1);
  t->setMemo("NOTE", std::string(300, 'y'));
  t->post();
  t->go(3);
  t->remove();
  // The second shared open sees the posted changes while t is still open.
  auto other = Table::open(path, optionsWith(password));
  other->go(2);
  EXPECT_EQ(other->getMemo("NOTE"), "short now");
  EXPECT_TRUE(other->getMemo("PICTURE") == binaryBytes(9000));
  other->go(1);
  EXPECT_EQ(other->getMemo("NOTE"), std::string(300, 'y'));
  other->go(3);
  EXPECT_TRUE(other->isDeleted());
  other->setFilter(".NOT. DELETED()");
  // Record 3 is deleted, so the filter leaves 3 of the 4 records visible.
  EXPECT_EQ(other->visibleCount(), 3u);
}

INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, AdtRoundTrip, ::testing::Values("", kPassword),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(*p.param ? "Encrypted" : "Plain"); });

struct PasswordCase {
  const char* name;
  const char* createdWith;
  const char* openedWith;
  std::optional<ErrorKind> error;
};

// This makes test output show the case name instead of the raw struct.
void PrintTo(const PasswordCase& c, std::ostream* os) { *os << c.name; }

class AdtPasswords : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(AdtPasswords, OpenSucceedsOnlyWithTheRightPassword) {
  const PasswordCase& c = GetParam();
  MemoryFileSystem fs;
  {
    auto t = Table::create("/d/T.adt", parseFieldList("SSN,C,11,0;NOTE,M,10,0;"),
                           optionsWith(c.createdWith, ShareMode::Exclusive, &fs));
    t->append();
    t->setString("SSN", "123-45-6789");
    t->setMemo("NOTE", "kept");
    t->post();
  }
  try {
    auto t = Table::open("/d/T.adt", optionsWith(c.openedWith, ShareMode::Shared, &fs));
    ASSERT_FALSE(c.error) << "opened without its password";
    EXPECT_EQ(t->getString("SSN"), "123-45-6789");
    EXPECT_EQ(t->getMemo("NOTE"), "kept");
  } catch (const Error& e) {
    ASSERT_TRUE(c.error) << e.what();
    EXPECT_EQ(e.kind(), *c.error) << e.what();
    // Only a non-empty password is searched for, because find("") always matches at 0.
    if (*c.openedWith) {
      EXPECT_EQ(std::string(e.what()).find(c.openedWith), std::string::npos) << "password in a message";
    }
    // Every case that expects an error was created with kPassword, so this search never looks for
    // "".
    EXPECT_EQ(std::string(e.what()).find(c.createdWith), std::string::npos) << "password in a message";
  }
}

// The cases cover a password that differs in one character, one that differs only in case, no
// password at all, and a password given for a plain table, which is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdtPasswords,
    ::testing::Values(PasswordCase{"Right", kPassword, kPassword, std::nullopt},
                      PasswordCase{"Wrong", kPassword, "wolv3391", ErrorKind::WrongPassword},
                      PasswordCase{"CaseMatters", kPassword, "WOLV3390", ErrorKind::WrongPassword},
                      PasswordCase{"Missing", kPassword, "", ErrorKind::WrongPassword},
                      PasswordCase{"OnPlainTableIgnored", "", "anything", std::nullopt}),
    [](const ::testing::TestParamInfo<PasswordCase>& p) { return std::string(p.param.name); });

TEST(AdtEncryption, PlaintextOfRecordsAndMemosNeverReachesTheDisk) {
  const std::string marker = "ZEBRA-CROSSING-4711";
  for (const std::string& password : {std::string(), std::string(kPassword)}) {
    SCOPED_TRACE(password.empty() ? "plain" : "encrypted");
    testing::ScratchDir dir;
    const std::string path = dir.file("QUES.ADT");
    {
      auto t = Table::create(path, parseFieldList("Q_TEXT,C,40,0;NOTE,M,10,0;PICTURE,B,10,0;"),
                             optionsWith(password, ShareMode::Exclusive));
      for (int i = 0; i < 3; ++i) {
        t->append();
        t->setString("Q_TEXT", marker);
        t->setMemo("NOTE", marker);
        // The marker is placed after 200 filler bytes so that it lies inside the blob rather than
        // at its start.
        t->setMemo("PICTURE", std::string(200, 'Q') + marker);
        t->post();
      }
    }
    const std::string data = fileText(path);
    const std::string memo = fileText(dir.file("QUES.ADM"));
    ASSERT_FALSE(data.empty());
    ASSERT_FALSE(memo.empty());
    const bool visible = data.find(marker) != std::string::npos || memo.find(marker) != std::string::npos;
    // The marker may appear in the data or memo file only when the table is plain.
    EXPECT_EQ(visible, password.empty());
    // Field names stay readable: the structure is not secret.
    EXPECT_NE(data.find("Q_TEXT"), std::string::npos);
    // 0xAD is the same first byte that the tool reports as the version.
    EXPECT_EQ(static_cast<std::uint8_t>(data[0]), 0xAD);
  }
}

// If encryption depended only on the content, the two equal records would store equal bytes.
TEST(AdtEncryption, EqualRecordsEncryptDifferentlyAtDifferentPlaces) {
  testing::ScratchDir dir;
  const std::string path = dir.file("T.adt");
  int recordLength = 0;
  int headerLength = 0;
  {
    auto t = Table::create(path, parseFieldList("SSN,C,20,0;"), optionsWith(kPassword, ShareMode::Exclusive));
    for (int i = 0; i < 2; ++i) {
      t->append();
      t->setString("SSN", "same text");
      t->post();
    }
    recordLength = t->recordLength();
  }
  const std::string data = fileText(path);
  // Bytes 8 and 9 hold the header length as a little-endian 16-bit value, for example 0x20 and
  // 0x03 give 0x0320 = 800. The records start right after it.
  headerLength = static_cast<unsigned char>(data[8]) | (static_cast<unsigned char>(data[9]) << 8);
  EXPECT_NE(data.substr(headerLength, recordLength), data.substr(headerLength + recordLength, recordLength));
}

TEST(AdtEncryption, ShortRecordLayoutGetsAFillerAndWorks) {
  MemoryFileSystem fs;
  auto t = Table::create("/d/PCONDTMP.ADT", parseFieldList("OK,L,1,0;N,N,2,0;"),
                         optionsWith(kPassword, ShareMode::Exclusive, &fs));
  // The fields add up to only 3 bytes, but with a password the record is padded to at least 16.
  EXPECT_GE(t->recordLength(), 16);
  t->append();
  t->setLogical("OK", true);
  t->setInteger("N", 42);
  t->post();
  // reset() releases the table before it is opened again.
  t.reset();
  auto again = Table::open("/d/PCONDTMP.ADT", optionsWith(kPassword, ShareMode::Shared, &fs));
  EXPECT_TRUE(again->getLogical("OK"));
  EXPECT_EQ(again->getInteger("N"), 42);
}

TEST(AdtEncryption, PackKeepsLiveRecordsReadableUnderTheirNewNumbers) {
  MemoryFileSystem fs;
  auto t = Table::create("/d/T.adt", parseFieldList("SSN,C,11,0;NOTE,M,10,0;"),
                         optionsWith(kPassword, ShareMode::Exclusive, &fs));
  for (int i = 1; i <= 6; ++i) {
    t->append();
    t->setString("SSN", std::to_string(i));
    t->setMemo("NOTE", "memo " + std::to_string(i));
    t->post();
  }
  for (std::uint32_t r : {1u, 4u}) {
    t->go(r);
    t->remove();
  }
  // After records 1 and 4 are removed, pack renumbers the 4 live records. Their memos must still
  // decrypt under their new record numbers.
  t->pack();
  t.reset();
  auto packed = Table::open("/d/T.adt", optionsWith(kPassword, ShareMode::Shared, &fs));
  std::vector<std::string> seen;
  for (bool more = packed->first(); more; more = packed->next()) {
    seen.push_back(packed->getTrimmed("SSN") + "=" + packed->getMemo("NOTE"));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"2=memo 2", "3=memo 3", "5=memo 5", "6=memo 6"}));
}

// C.tmp opens as ADT without the kind option, so on open the kind comes from the file itself, not
// from its name.
TEST(AdtKinds, KindFollowsTheNameOrTheOptionAndMismatchesAreRefused) {
  MemoryFileSystem fs;
  Table::create("/d/A.ADT", parseFieldList("X,C,5,0;"), optionsWith("", ShareMode::Exclusive, &fs));
  Table::create("/d/B.dbf", parseFieldList("X,C,5,0;"), optionsWith("", ShareMode::Exclusive, &fs));
  OpenOptions asAdt = optionsWith("", ShareMode::Exclusive, &fs);
  asAdt.kind = TableKind::Adt;
  Table::create("/d/C.tmp", parseFieldList("X,C,5,0;"), asAdt);
  EXPECT_EQ(Table::open("/d/A.ADT", optionsWith("", ShareMode::Shared, &fs))->kind(), TableKind::Adt);
  EXPECT_EQ(Table::open("/d/B.dbf", optionsWith("", ShareMode::Shared, &fs))->kind(), TableKind::Cdx);
  EXPECT_EQ(Table::open("/d/C.tmp", optionsWith("", ShareMode::Shared, &fs))->kind(), TableKind::Adt);

  OpenOptions asCdx = optionsWith("", ShareMode::Shared, &fs);
  asCdx.kind = TableKind::Cdx;
  try {
    // Asking for the Cdx kind on an ADT file is refused as InvalidArgument.
    Table::open("/d/A.ADT", asCdx);
    FAIL() << "an ADT table opened as a DBF table";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::InvalidArgument);
  }
  try {
    // A .dbf name makes a DBF table, and such a table cannot take a password.
    Table::create("/d/D.dbf", parseFieldList("X,C,5,0;"), optionsWith(kPassword, ShareMode::Exclusive, &fs));
    FAIL() << "a DBF table created with a password";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::InvalidArgument);
  }
}

TEST(AdtCopies, DbfToEncryptedAdtAndBackKeepsEveryValue) {
  testing::ScratchDir dir;
  const auto rows = sampleRows();
  // Only the first three rows are used, which leaves out the 2.6 MB one.
  const std::vector<Row> someRows(rows.begin(), rows.begin() + 3);
  auto dbf = Table::create(dir.file("SCORES.DBF"), parseFieldList(kFields), optionsWith("", ShareMode::Exclusive));
  writeRows(*dbf, someRows);

  // The backup table of a master: an encrypted ADT table appended from the DBF.
  dbf->copyStructureTo(dir.file("plain.adt"));
  auto plainCopy = Table::open(dir.file("plain.adt"), optionsWith(""));
  EXPECT_EQ(plainCopy->kind(), TableKind::Adt);
  EXPECT_FALSE(plainCopy->encrypted());
  EXPECT_EQ(plainCopy->recordCount(), 0u);

  auto backup = Table::create(dir.file("SCORES.ADT"), dbf->fields(), optionsWith(kPassword, ShareMode::Shared));
  // appendFrom returns the number of records it copied.
  EXPECT_EQ(backup->appendFrom(*dbf), someRows.size());
  expectRows(*backup, someRows);

  // A copy to another .adt keeps the encryption and needs the same password.
  backup->copyTo(dir.file("again.adt"));
  auto encryptedCopy = Table::open(dir.file("again.adt"), optionsWith(kPassword));
  EXPECT_TRUE(encryptedCopy->encrypted());
  expectRows(*encryptedCopy, someRows);

  // A copy to a .DBF name produces a Cdx-kind table whose memos go into BACK.FPT.
  backup->copyTo(dir.file("BACK.DBF"));
  auto back = Table::open(dir.file("BACK.DBF"));
  EXPECT_EQ(back->kind(), TableKind::Cdx);
  expectRows(*back, someRows);
  back->close();
  EXPECT_TRUE(std::ifstream(dir.file("BACK.FPT")).good());
  // An independent reader takes the copy back as an ordinary FoxPro table.
  const std::string names = testing::runPython(
      "import sys, dbfread\n"
      "class Parser(dbfread.FieldParser):\n"
      "    def parseW(self, field, data): return None\n"
      "for r in dbfread.DBF(sys.argv[1], parserclass=Parser): print(r['NAME'].strip() + '|' + (r['NOTE'] or ''))\n",
      {dir.file("BACK.DBF")});
  EXPECT_EQ(names, "Ada|x\nGrace Hopper|" + std::string(700, 'n') + "\nBlank memos|\n");
}

TEST(AdtCopies, EncryptedShortLayoutCopiedToDbfLeavesTheFillerBehind) {
  MemoryFileSystem fs;
  auto t = Table::create("/d/T.adt", parseFieldList("OK,L,1,0;"), optionsWith(kPassword, ShareMode::Exclusive, &fs));
  t->append();
  t->setLogical("OK", true);
  t->post();
  t->copyTo("/d/T.dbf");
  auto dbf = Table::open("/d/T.dbf", optionsWith("", ShareMode::Shared, &fs));
  ASSERT_EQ(dbf->fieldCount(), 1);
  // The record is the 1-byte OK field plus one byte, so the filler that the encrypted layout added
  // is not copied.
  EXPECT_EQ(dbf->recordLength(), 2);
  EXPECT_TRUE(dbf->getLogical("OK"));
}

}  // namespace
}  // namespace xbase
