// Damaged files give a typed Corrupt error with a specific message, never garbage.

#include <gtest/gtest.h>

#include <functional>

#include "xbase/error.h"
#include "xbase/field_list.h"
#include "xbase/memory_file_system.h"
#include "xbase/table.h"

namespace xbase {
namespace {

using Bytes = std::vector<std::uint8_t>;

// apply changes the table and memo bytes in place, and message is a substring the Corrupt error
// text must contain.
struct Damage {
  const char* name;
  std::function<void(Bytes& dbf, Bytes& fpt)> apply;
  const char* message;  // part of the error text
};

class TableDamage : public ::testing::TestWithParam<Damage> {};

// 2 records of SSN C(11), SCORE N(5,1), NOTE M: header 32 + 3*32 + 1 = 129, record 27.
void makeGoodTable(MemoryFileSystem& fs) {
  OpenOptions o;
  o.fileSystem = &fs;
  o.share = ShareMode::Exclusive;
  auto t = Table::create("/d/T.DBF", parseFieldList("SSN,C,11,0;SCORE,N,5,1;NOTE,M,10,0;"), o);
  for (int i = 0; i < 2; ++i) {
    t->append();
    t->setString("SSN", "111-22-333" + std::to_string(i));
    t->setMemo("NOTE", "memo text");
    t->post();
  }
}

// Opens without exclusive sharing and reads every field of every record as text, so memo pointers
// and memo blocks are read too.
void readEverything(MemoryFileSystem& fs) {
  OpenOptions o;
  o.fileSystem = &fs;
  auto t = Table::open("/d/T.DBF", o);
  for (bool more = t->first(); more; more = t->next()) {
    for (int i = 0; i < t->fieldCount(); ++i) t->getString(i);
  }
}

TEST_P(TableDamage, ReportsCorrupt) {
  MemoryFileSystem fs;
  makeGoodTable(fs);
  // fs.bytes returns the stored file contents, so apply damages the files that readEverything then
  // opens.
  GetParam().apply(fs.bytes("/d/T.DBF"), fs.bytes("/d/T.FPT"));
  try {
    readEverything(fs);
    ADD_FAILURE() << "damage went unnoticed";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Corrupt) << e.what();
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// From the field list: the header is 32 + 3*32 + 1 = 129 bytes, and a record is 1 + 11 + 5 + 10 =
// 27 bytes.
constexpr std::size_t kHeader = 129;
constexpr std::size_t kRecord = 27;

const Damage kDamages[] = {
    {"EmptyFile", [](Bytes& d, Bytes&) { d.clear(); }, "shorter than a header"},
    {"TruncatedHeader", [](Bytes& d, Bytes&) { d.resize(20); }, "shorter than a header"},
    {"UnknownVersion", [](Bytes& d, Bytes&) { d[0] = 0x42; }, "version byte 0x42"},
    {"HeaderLengthTooSmall", [](Bytes& d, Bytes&) { d[8] = 10, d[9] = 0; }, "bad header length"},
    {"HeaderLengthPastEnd", [](Bytes& d, Bytes&) { d[8] = 0xFF, d[9] = 0xFF; }, "past the end of the file"},
    {"RecordLengthMismatch", [](Bytes& d, Bytes&) { d[10] = 26; }, "does not match its fields"},
    {"RecordLengthZero", [](Bytes& d, Bytes&) { d[10] = 0, d[11] = 0; }, "bad record length"},
    {"CountPastFile", [](Bytes& d, Bytes&) { d[4] = 3; }, "header counts 3 records"},
    {"HugeCount", [](Bytes& d, Bytes&) { d[7] = 0x7F; }, "header counts"},
    {"TruncatedRecords", [](Bytes& d, Bytes&) { d.resize(kHeader + kRecord + 5); }, "header counts 2 records"},
    {"GarbageFieldName", [](Bytes& d, Bytes&) { d[32 + 1] = 0x07; }, "garbage in the name of field 1"},
    {"EmptyFieldName", [](Bytes& d, Bytes&) { d[64] = 0; }, "field 2 has no name"},
    {"UnknownFieldType", [](Bytes& d, Bytes&) { d[32 + 11] = '%'; }, "unknown type byte 0x25"},
    {"ZeroWidthField", [](Bytes& d, Bytes&) { d[64 + 16] = 0; }, "width of 0"},
    {"MemoPointerWidth", [](Bytes& d, Bytes&) { d[96 + 16] = 9, d[10] = 26; }, "width of 9"},
    {"NoFieldListEnd", [](Bytes& d, Bytes&) { d[128] = 'X'; }, "field list"},
    {"MemoPointerPastEnd",
     [](Bytes& d, Bytes&) {
       // The NOTE field of record 1 starts 17 bytes into the record (1 + 11 + 5). The ten
       // characters fill its width exactly.
       const std::string p = "     99999";
       std::copy(p.begin(), p.end(), d.begin() + kHeader + 17);
     },
     "points past the end"},
    {"MemoPointerIntoHeader",
     [](Bytes& d, Bytes&) {
       const std::string p = "         2";
       std::copy(p.begin(), p.end(), d.begin() + kHeader + 17);
     },
     "points past the end"},
    {"MemoPointerGarbage", [](Bytes& d, Bytes&) { d[kHeader + 20] = 'x'; }, "holds no memo pointer"},
    {"MemoLengthPastEnd", [](Bytes&, Bytes& f) { f[512 + 4] = 0x7F; }, "past the end of the memo file"},
    {"MemoFileTruncated", [](Bytes&, Bytes& f) { f.resize(100); }, "shorter than its header"},
    {"MemoBlockSizeZero", [](Bytes&, Bytes& f) { f[6] = 0, f[7] = 0; }, "block size is 0"},
};

// Names each instantiated case after its Damage entry, such as ReportsCorrupt/EmptyFile.
std::string CaseName(const ::testing::TestParamInfo<Damage>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Cases, TableDamage, ::testing::ValuesIn(kDamages),
                         CaseName);

TEST(TableDamage, MissingMemoFileIsNotFound) {
  MemoryFileSystem fs;
  makeGoodTable(fs);
  // Without the memo file, opening or reading reports NotFound rather than Corrupt.
  fs.remove("/d/T.FPT");
  try {
    readEverything(fs);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::NotFound);
  }
}

TEST(TableDamage, BytesPastTheCountedRecordsAreIgnored) {
  MemoryFileSystem fs;
  makeGoodTable(fs);
  auto& d = fs.bytes("/d/T.DBF");
  // Thirteen bytes go in before the file's last byte, so the file grows while the header still
  // counts 2 records.
  d.insert(d.end() - 1, 13, 'z');  // a torn append
  OpenOptions o;
  o.fileSystem = &fs;
  auto t = Table::open("/d/T.DBF", o);
  EXPECT_EQ(t->recordCount(), 2u);
  // The new record becomes record 3 and reads back after reopening, so the stray bytes neither
  // shift nor mix with it.
  t->append();
  t->setString("SSN", "3");
  t->post();
  t->close();
  t = Table::open("/d/T.DBF", o);
  t->go(3);
  EXPECT_EQ(t->getTrimmed("SSN"), "3");
}

}  // namespace
}  // namespace xbase
