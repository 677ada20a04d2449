// Field names: ADT tables keep names of up to 128 characters (placement inputs
// such as EAD_CORRECT), DBF tables the 10 their descriptors hold; ADT tables of
// the first layout, with names only in the descriptors, still open.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "xbase/error.h"
#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/memory_file_system.h"
#include "xbase/table.h"

namespace xbase {
namespace {

// Checks how field names survive in ADT and DBF tables. ADT tables are created, filled, indexed,
// filtered and copied, both plain and under a password, then reopened so their names and values
// can be compared. A raw header check pins the bytes for the ten-character descriptor name, the
// extension magic, the format version and the length-prefixed name list. Creation refuses names
// over 128 characters, headers over 65535 bytes and DBF names over ten characters, and leaves no
// file. The FirstLayout fixture copies older-layout files into a memory file system so they can be
// opened, read and appended to.
constexpr const char* kPassword = "wolv3390";
// 128 characters, the longest name an ADT table takes.
const std::string kNameAtTheLimit = "RESULT_" + std::string(121, 'X');

// The defaults give a plain, exclusive open; an empty password means no encryption.
OpenOptions options(MemoryFileSystem& fs, const std::string& password = {}, ShareMode share = ShareMode::Exclusive) {
  OpenOptions o;
  o.fileSystem = &fs;
  o.password = password;
  o.share = share;
  return o;
}

// Combines a lower-case name, names over ten characters, a memo and a name at the 128-character
// limit, so one round trip covers case, descriptor clashes and the limit.
std::vector<FieldDef> longNamedFields() {
  // PLACEMENT_A and PLACEMENT_B share their first ten characters, all a descriptor holds.
  return parseFieldList("ead_correct,N,3,0;EAD_TRANSF_SCR,N,4,0;PLACEMENT_A,C,4,0;PLACEMENT_B,C,4,0;Q9,C,1,0;NOTE,M,10,0;" +
                        kNameAtTheLimit + ",N,5,1;");
}

std::vector<std::string> namesOf(const Table& table) {
  std::vector<std::string> names;
  for (const FieldDef& field : table.fields()) names.push_back(field.name);
  return names;
}

// Passes only if action throws an Error of the given kind whose what() contains every part. A
// return without a throw is a non-fatal failure, so callers go on to check whether a file was left
// behind.
void expectError(ErrorKind kind, const std::vector<std::string>& inMessage, const std::function<void()>& action) {
  try {
    action();
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), kind) << e.what();
    for (const std::string& part : inMessage) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
  }
}

TEST(AdtFieldNames, LongNamesRoundTripPlainAndEncrypted) {
  // The names come back upper-cased even though the list declared ead_correct in lower case.
  const std::vector<std::string> expected = {"EAD_CORRECT", "EAD_TRANSF_SCR", "PLACEMENT_A", "PLACEMENT_B",
                                             "Q9",          "NOTE",           kNameAtTheLimit};
  // The same checks run on a plain table (empty password) and on an encrypted one.
  for (const std::string password : {"", kPassword}) {
    SCOPED_TRACE(password.empty() ? "plain" : "encrypted");
    MemoryFileSystem fs;
    {
      // Created inside a block so the exclusive handle is closed before the shared open below.
      auto t = Table::create("/d/PCritTmp.adt", longNamedFields(), options(fs, password));
      for (const double correct : {31.0, 12.0}) {
        t->append();
        t->setDouble("EAD_CORRECT", correct);
        // The lower-case name still reaches EAD_TRANSF_SCR, so field lookup ignores case.
        t->setDouble("ead_transf_scr", correct * 10);
        // 31 % 10 = 1 gives MA01; 12 gives MA02.
        t->setString("PLACEMENT_A", "MA0" + std::to_string(static_cast<int>(correct) % 10));
        t->setString("PLACEMENT_B", "EA02");
        t->setMemo("NOTE", "attempt");
        t->setDouble(kNameAtTheLimit, 2.5);
        t->post();
      }
      // STR pads EAD_CORRECT to three characters, so " 12" sorts before " 31".
      t->indexes().createTag("CORRECT", "STR(EAD_CORRECT,3)");
    }
    auto t = Table::open("/d/PCritTmp.adt", options(fs, password, ShareMode::Shared));
    EXPECT_EQ(namesOf(*t), expected);
    ASSERT_TRUE(t->first());
    EXPECT_EQ(t->getInteger("EAD_CORRECT"), 31);
    EXPECT_EQ(t->getInteger("EAD_TRANSF_SCR"), 310);
    EXPECT_EQ(t->getTrimmed("PLACEMENT_A"), "MA01");
    EXPECT_EQ(t->getTrimmed("PLACEMENT_B"), "EA02");
    EXPECT_EQ(t->getMemo("NOTE"), "attempt");
    EXPECT_DOUBLE_EQ(t->getDouble(kNameAtTheLimit), 2.5);
    // Expressions name the fields whole: the structural index and a filter.
    t->indexes().setOrder("CORRECT");
    ASSERT_TRUE(t->first());
    // Under the CORRECT order, 12 comes first even though it was appended second.
    EXPECT_EQ(t->getInteger("EAD_CORRECT"), 12);
    // Only the first record passes: 310 > 200, but 120 is not.
    t->setFilter("EAD_TRANSF_SCR > 200 .AND. PLACEMENT_B = \"EA02\"");
    EXPECT_EQ(t->visibleCount(), 1u);

    // Copies to ADT tables keep the names.
    t->copyTo("/d/copy.adt");
    // Reopening the copy with the same options must give the same seven full names.
    EXPECT_EQ(namesOf(*Table::open("/d/copy.adt", options(fs, password, ShareMode::Shared))), expected);
  }
}

TEST(AdtFieldNames, TheHeaderKeepsTheFirstTenCharactersInTheDescriptorAndTheWholeNameInTheNameList) {
  MemoryFileSystem fs;
  Table::create("/d/T.adt", parseFieldList("EAD_CORRECT,N,3,0;Q9,C,1,0;"), options(fs));
  const std::vector<std::uint8_t>& b = fs.bytes("/d/T.adt");
  const std::string header(b.begin(), b.end());
  // The descriptor keeps only EAD_CORREC followed by a zero byte.
  EXPECT_EQ(header.substr(32, 11), std::string("EAD_CORREC\0", 11));
  EXPECT_EQ(header.substr(64, 3), std::string("Q9\0", 3));
  // 32 header bytes + two 32-byte descriptors + one terminator byte = 97.
  const std::size_t extension = 32 + 2 * 32 + 1;
  EXPECT_EQ(header.substr(extension, 8), std::string("QEXADT1\0", 8));
  // Reads a little-endian 16-bit value at extension + 8.
  EXPECT_EQ(b[extension + 8] | b[extension + 9] << 8, 2) << "format version";
  // Each name follows its length byte: 0x0B = 11 for EAD_CORRECT and 2 for Q9, 15 bytes in all.
  const std::string nameList = "\x0B" "EAD_CORRECT" "\x02" "Q9";
  // The name list's length is stored at extension + 68.
  EXPECT_EQ(b[extension + 68] | b[extension + 69] << 8, static_cast<int>(nameList.size()));
  EXPECT_EQ(header.substr(extension + 96, nameList.size()), nameList);
  // 97 + 96 + 15 = 208: the header ends right after the name list.
  EXPECT_EQ(b[8] | b[9] << 8, static_cast<int>(extension + 96 + nameList.size())) << "header length";
}

TEST(AdtFieldNames, NamesOverTheLimitAreRefused) {
  MemoryFileSystem fs;
  std::vector<FieldDef> fields = parseFieldList("SSN,C,11,0;");
  // 129 characters, one over the limit.
  fields.front().name = kNameAtTheLimit + "Y";
  expectError(ErrorKind::InvalidArgument, {kNameAtTheLimit + "Y", "1 to 128 characters"},
              [&] { Table::create("/d/T.adt", fields, options(fs)); });
  // A refused create leaves no file behind.
  EXPECT_FALSE(fs.exists("/d/T.adt"));
}

TEST(AdtFieldNames, AHeaderPastItsSixteenBitLengthIsRefused) {
  // 410 fields with names of 128 characters: 410 * (32 + 129) bytes of header.
  std::string list;
  // Each name is F, its number and X padding up to 128 characters; 410 * 161 = 66010 already
  // exceeds 65535 before the extension is counted.
  for (int i = 0; i < 410; ++i) {
    const std::string number = std::to_string(i);
    list += "F" + number + std::string(127 - number.size(), 'X') + ",C,1,0;";
  }
  MemoryFileSystem fs;
  // The message must give the 65535 ceiling of the 16-bit header length.
  expectError(ErrorKind::InvalidArgument, {"65535"}, [&] { Table::create("/d/T.adt", parseFieldList(list), options(fs)); });
  EXPECT_FALSE(fs.exists("/d/T.adt"));
}

TEST(DbfFieldNames, ElevenCharactersAreRefusedAndTenTaken) {
  MemoryFileSystem fs;
  // With a .DBF path the same create applies the ten-character rule and names the field that
  // breaks it.
  expectError(ErrorKind::InvalidArgument, {"EAD_CORRECT", "at most 10 characters"},
              [&] { Table::create("/d/PCRITTMP.DBF", parseFieldList("EAD_CORRECT,N,3,0;"), options(fs)); });
  EXPECT_FALSE(fs.exists("/d/PCRITTMP.DBF"));
  auto t = Table::create("/d/PCRITTMP.DBF", parseFieldList("EAD_CORREC,N,3,0;"), options(fs));
  EXPECT_EQ(namesOf(*t), std::vector<std::string>{"EAD_CORREC"});
}

TEST(DbfFieldNames, AnAdtTableWithLongNamesIsNotCopiedToDbf) {
  MemoryFileSystem fs;
  auto adt = Table::create("/d/PCritTmp.adt", longNamedFields(), options(fs));
  // Copying the structure fails on EAD_CORRECT and leaves no target file.
  expectError(ErrorKind::InvalidArgument, {"EAD_CORRECT", "at most 10 characters"},
              [&] { adt->copyStructureTo("/d/PCRITTMP.DBF"); });
  EXPECT_FALSE(fs.exists("/d/PCRITTMP.DBF"));
}

// Tables of the first layout, written before names could be long: LAYOUT1 plain
// with a structural index, LAYOUT1E encrypted under "layout1".
class FirstLayout : public ::testing::Test {
 protected:
  // Copies the fixture bytes into the memory file system under /d, so the tests change only the
  // copies. A failed ASSERT here ends SetUp before the test body runs.
  void SetUp() override {
    for (const char* file : {"LAYOUT1.adt", "LAYOUT1.adm", "LAYOUT1.ADI", "LAYOUT1E.adt", "LAYOUT1E.adm"}) {
      std::ifstream in(std::string(QEX_FIXTURES_DIR) + "/adt/" + file, std::ios::binary);
      ASSERT_TRUE(in) << file;
      fs.put(std::string("/d/") + file, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }
  }

  MemoryFileSystem fs;
};

TEST_F(FirstLayout, TablesOpenReadAndTakeNewRecords) {
  // Each table is opened exclusively, read and appended to, then reopened shared to check the new
  // last record.
  for (const auto& [path, password] : {std::pair{"/d/LAYOUT1.adt", ""}, std::pair{"/d/LAYOUT1E.adt", "layout1"}}) {
    SCOPED_TRACE(path);
    {
      auto t = Table::open(path, options(fs, password));
      EXPECT_EQ(namesOf(*t), (std::vector<std::string>{"SSN", "CODE", "SCORE", "TESTED", "PASSED", "NOTE"}));
      ASSERT_EQ(t->recordCount(), 2u);
      ASSERT_TRUE(t->first());
      EXPECT_EQ(t->getTrimmed("SSN"), "123-45-6789");
      EXPECT_EQ(t->getInteger("SCORE"), 42);
      EXPECT_EQ(t->getDate("TESTED"), Date::fromYmd(2024, 3, 5));
      EXPECT_TRUE(t->getLogical("PASSED"));
      EXPECT_EQ(t->getMemo("NOTE"), "first attempt");
      t->append();
      t->setString("CODE", "IAD");
      t->setMemo("NOTE", "third");
      t->post();
    }
    auto t = Table::open(path, options(fs, password, ShareMode::Shared));
    ASSERT_TRUE(t->last());
    EXPECT_EQ(t->getTrimmed("CODE"), "IAD");
    EXPECT_EQ(t->getMemo("NOTE"), "third");
  }
  // Only the plain LAYOUT1 has a structural index, LAYOUT1.ADI, and the IAD record appended above
  // must have entered it.
  auto indexed = Table::open("/d/LAYOUT1.adt", options(fs, "", ShareMode::Shared));
  indexed->indexes().setOrder("CODE");
  ASSERT_TRUE(indexed->indexes().seek("ARD"));
  EXPECT_EQ(indexed->getTrimmed("SSN"), "987-65-4321");
  ASSERT_TRUE(indexed->indexes().seek("IAD"));
  EXPECT_EQ(indexed->getMemo("NOTE"), "third");
}

}  // namespace
}  // namespace xbase
