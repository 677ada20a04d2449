// Memo and index files take the case of their table's extension, so engines on
// a case-sensitive file system find them; an existing file in another case is
// found all the same.

#include <gtest/gtest.h>

#include "../src/xbase/companion_path.h"
#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/memory_file_system.h"
#include "xbase/table.h"

namespace xbase {
namespace {

// The extension takes the case of the table's extension: lower, upper, or a capital followed by
// lower case. A table with no extension follows its base name ("BIG" gives ".CDX"), and a dot in a
// folder name does not count.
TEST(CompanionPath, TakesTheCaseOfTheTablesExtension) {
  struct Case {
    const char* table;
    const char* extension;
    const char* expected;
  };
  MemoryFileSystem fs;
  for (const Case& c : {Case{"/t/big.dbf", "cdx", "/t/big.cdx"}, Case{"/t/BIG.DBF", "fpt", "/t/BIG.FPT"},
                        Case{"/t/Big.Dbf", "cdx", "/t/Big.Cdx"}, Case{"/t/BIG.dbf", "FPT", "/t/BIG.fpt"},
                        Case{"/t/scores.adt", "adi", "/t/scores.adi"}, Case{"/t/v1.2/big", "fpt", "/t/v1.2/big.fpt"},
                        Case{"/t/BIG", "cdx", "/t/BIG.CDX"}, Case{"/t/123.db", "cdx", "/t/123.cdx"}}) {
    EXPECT_EQ(companionPath(fs, c.table, c.extension), c.expected) << c.table;
  }
  // Only an upper-case bag exists, and it is returned instead of the lower-case name.
  fs.put("/t/big.CDX", {});
  EXPECT_EQ(companionPath(fs, "/t/big.dbf", "cdx"), "/t/big.CDX") << "an existing file in another case";
  // With both cases present, the exact-case file wins.
  fs.put("/t/big.cdx", {});
  EXPECT_EQ(companionPath(fs, "/t/big.dbf", "cdx"), "/t/big.cdx") << "the exact case first";
}

TEST(CompanionPath, ALowerCaseTableGetsLowerCaseFilesAndFindsThemInAnyCase) {
  MemoryFileSystem fs;
  OpenOptions options;
  options.fileSystem = &fs;
  options.share = ShareMode::Exclusive;
  {
    auto table = Table::create("/t/big.dbf", parseFieldList("SSN,C,11,0;NOTE,M,10,0;"), options);
    table->append();
    table->setString("SSN", "123-45-6789");
    table->setMemo("NOTE", "a memo");
    table->post();
    // Creating the tag is what writes the bag beside the table.
    table->indexes().createTag("SSN", "SSN");
  }
  EXPECT_TRUE(fs.exists("/t/big.fpt"));
  EXPECT_TRUE(fs.exists("/t/big.cdx"));
  EXPECT_FALSE(fs.exists("/t/big.FPT") || fs.exists("/t/big.CDX"));

  // Renaming both files to other cases checks that opening finds them anyway.
  fs.rename("/t/big.cdx", "/t/BIG.CDX");
  fs.rename("/t/big.fpt", "/t/Big.Fpt");
  auto table = Table::open("/t/big.dbf", options);
  EXPECT_TRUE(table->indexes().warnings().empty());
  EXPECT_EQ(table->indexes().tagNames(), std::vector<std::string>{"SSN"});
  table->indexes().setOrder("SSN");
  ASSERT_TRUE(table->indexes().seek("123-45-6789"));
  EXPECT_EQ(table->getMemo("NOTE"), "a memo");
  // Opening with a renamed bag must not create a fresh lower-case one.
  EXPECT_FALSE(fs.exists("/t/big.cdx")) << "no second bag was made";
}

}  // namespace
}  // namespace xbase
