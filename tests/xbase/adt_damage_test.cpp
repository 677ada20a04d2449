// Damaged ADT headers give Corrupt, never a table read as garbage.

#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "xbase/error.h"
#include "xbase/field_list.h"
#include "xbase/memory_file_system.h"
#include "xbase/table.h"

namespace xbase {
namespace {

// Creates a small ADT table with one record, an SSN and a NOTE memo, in a memory file system,
// either plain or under a password. It then damages the header bytes and expects the open, or
// reading every memo, to raise Corrupt. Each Damage entry names a case, chooses encryption and
// holds a lambda that edits the .adt bytes in place. The parameterised test seeds the table,
// applies the lambda, reopens it and walks the records. Two separate tests cover a cut memo file
// and a flipped salt byte; the salt case must give WrongPassword, not Corrupt.
constexpr const char* kPath = "/d/T.adt";
constexpr std::size_t kFields = 2;
// The layout is a 32-byte table header, one 32-byte descriptor per field and one terminator byte:
// 32 + 64 + 1 = 97 for two fields.
constexpr std::size_t kExtension = 32 + 32 * kFields + 1;  // where the ADT extension starts
// The name list starts 96 bytes past the extension start, at 193 here, and the cases below edit
// its first length byte and its characters.
constexpr std::size_t kNameList = kExtension + 96;          // "\3SSN\4NOTE"

// Builds the file through Table::create and one posted record, so the header bytes and any
// encryption come from the library itself; an empty password gives a plain table.
void seed(MemoryFileSystem& fs, const std::string& password) {
  OpenOptions o;
  o.fileSystem = &fs;
  o.share = ShareMode::Exclusive;
  o.password = password;
  auto t = Table::create(kPath, parseFieldList("SSN,C,11,0;NOTE,M,10,0;"), o);
  t->append();
  t->setString("SSN", "123456789");
  t->setMemo("NOTE", "a memo of some length");
  t->post();
}

// Writes v little-endian, low byte first, so 0xFFF0 is stored as F0 then FF; at + 1 must lie
// inside b.
void putLe16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

struct Damage {
  const char* name;
  bool encrypted;
  std::function<void(std::vector<std::uint8_t>&)> apply;
};

// Makes gtest print a case by its name instead of its raw bytes.
void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class AdtDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(AdtDamage, OpenReportsCorrupt) {
  const Damage& d = GetParam();
  const std::string password = d.encrypted ? "secret" : "";
  MemoryFileSystem fs;
  seed(fs, password);
  // fs.bytes hands over the file's live buffer, so the lambda's edits, a resize included, are what
  // Table::open reads.
  d.apply(fs.bytes(kPath));
  OpenOptions o;
  o.fileSystem = &fs;
  o.password = password;
  try {
    auto t = Table::open(kPath, o);
    // Reading every memo means damage that only shows when records or memos are fetched also
    // throws inside the try.
    for (bool more = t->first(); more; more = t->next()) t->getMemo("NOTE");
    FAIL() << "damaged table opened";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Corrupt) << e.what();
  }
}

// Offsets are counted from kExtension unless they address the base header: byte 4 starts the
// record count, bytes 8 to 9 hold the header length and bytes 10 to 11 the record length.
const std::vector<Damage> kDamages = {
    {"BadMagic", false, [](auto& b) { b[kExtension + 3] = 'X'; }},
    {"BadMagicEncrypted", true, [](auto& b) { b[kExtension] = 0; }},
    {"UnknownFormatVersion", false, [](auto& b) { putLe16(b, kExtension + 8, 3); }},
    {"UnknownFlags", true, [](auto& b) { putLe16(b, kExtension + 10, 0x0003); }},
    {"SaltLengthShort", true, [](auto& b) { b[kExtension + 12] = 15; }},
    {"SaltLengthLong", true, [](auto& b) { b[kExtension + 12] = 64; }},
    {"NoIterations", true, [](auto& b) { b[kExtension + 32] = b[kExtension + 33] = b[kExtension + 34] = 0; }},
    {"EndlessIterations", true, [](auto& b) { b[kExtension + 35] = 0x7F; }},
    {"HeaderLengthLongerThanTheExtension", false, [](auto& b) { putLe16(b, 8, static_cast<std::uint16_t>(b[8] + 1)); }},
    {"HeaderLengthShorterThanTheExtension", true, [](auto& b) { putLe16(b, 8, static_cast<std::uint16_t>(kExtension + 40)); }},
    {"HeaderLengthWithoutExtension", false, [](auto& b) { putLe16(b, 8, static_cast<std::uint16_t>(kExtension)); }},
    {"HeaderLengthPastTheFile", true, [](auto& b) { putLe16(b, 8, 0xFFF0); }},
    {"RecordCountPastTheFile", true, [](auto& b) { b[4] = 9; }},
    {"ShortEncryptedRecordLength", true,
     [](auto& b) {
       // SSN narrowed to 1: a consistent 12-byte record, too short for a cipher unit.
       b[32 + 16] = 1;
       // 12 = 1 byte before the fields + 1 for SSN + 10 for NOTE, the same sum as 1 + 11 + 10
       // before the change.
       putLe16(b, 10, 12);
     }},
    {"FileCutInTheExtension", true, [](auto& b) { b.resize(kExtension + 20); }},
    {"FirstFormatWithANameList", false, [](auto& b) { putLe16(b, kExtension + 8, 1); }},
    {"NameListLongerThanTheHeader", false, [](auto& b) { putLe16(b, kExtension + 68, 10); }},
    {"NameListNameRunsPastTheList", true, [](auto& b) { b[kNameList] = 40; }},
    {"NameListEmptyName", false, [](auto& b) { b[kNameList] = 0; }},
    {"NameListDisagreesWithTheDescriptor", true, [](auto& b) { b[kNameList + 1] = 'X'; }},
    {"NameListControlCharacter", false, [](auto& b) { b[kNameList + 3] = '\n'; }},
};

// The generator turns each case name into the test name, so names must stay unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(Headers, AdtDamage, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& p) { return std::string(p.param.name); });

TEST(AdtDamageMemo, EncryptedMemoPointingPastTheEndIsCorrupt) {
  MemoryFileSystem fs;
  seed(fs, "secret");
  // Cuts the .adm file to 522 bytes, so the record's memo reference points past the new end.
  fs.bytes("/d/T.adm").resize(512 + 10);
  OpenOptions o;
  o.fileSystem = &fs;
  o.password = "secret";
  // The open succeeds here; the fault is meant to appear only when the memo is read.
  auto t = Table::open(kPath, o);
  try {
    t->getMemo("NOTE");
    FAIL() << "memo read past the end of the file";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Corrupt) << e.what();
  }
}

TEST(AdtDamageSalt, AChangedSaltFailsThePasswordCheck) {
  MemoryFileSystem fs;
  seed(fs, "secret");
  // Flipping one bit of a salt byte leaves the header well formed, so the open must fail the
  // password check and report WrongPassword rather than Corrupt.
  fs.bytes(kPath)[kExtension + 16] ^= 1;
  OpenOptions o;
  o.fileSystem = &fs;
  o.password = "secret";
  try {
    Table::open(kPath, o);
    FAIL() << "opened under a changed salt";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::WrongPassword) << e.what();
  }
}

}  // namespace
}  // namespace xbase
