// The .adi structural index of ADT tables: the compact index format beside the
// .adt file, its pages encrypted with the table.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/table.h"
#include "xbase/table_test_support.h"

namespace xbase {
namespace {

constexpr const char* kPassword = "wolv3390";

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Leaves fileSystem unset, unlike the memory-backed tests; the paths point into ScratchDir.
OpenOptions withPassword(const std::string& password, ShareMode share = ShareMode::Shared) {
  OpenOptions o;
  o.share = share;
  o.password = password;
  return o;
}

// Adding 1000 keeps the names the same length for small i; i = 7 gives ITEM-QUOKKA-1007.
std::string itemName(int i) { return "ITEM-QUOKKA-" + std::to_string(1000 + i); }

class AdtIndex : public ::testing::TestWithParam<const char*> {};

TEST_P(AdtIndex, StructuralAdiIsMaintainedSoughtVerifiedAndEncryptedWithTheTable) {
  const std::string password = GetParam();
  testing::ScratchDir dir;
  const std::string path = dir.file("TU02T00.ADT");
  {
    auto t = Table::create(path, parseFieldList("Q_NO,N,4,0;NAME,C,20,0;"), withPassword(password, ShareMode::Exclusive));
    for (int i = 1; i <= 300; ++i) {
      t->append();
      // Q_NO runs backwards from 300 to 1, so record i holds 301 - i and the Primary order
      // reverses the record order.
      t->setInteger("Q_NO", 301 - i);
      t->setString("NAME", itemName(i));
      t->post();
    }
    t->indexes().createTag("Primary", "Q_NO");
    t->indexes().createTag("NAME", "NAME");
  }
  // The tags land in a .ADI beside the table and not in a .CDX.
  EXPECT_TRUE(std::ifstream(dir.file("TU02T00.ADI")).good());
  EXPECT_FALSE(std::ifstream(dir.file("TU02T00.CDX")).good());

  // Appends through another open keep the index in step.
  {
    auto t = Table::open(path, withPassword(password));
    t->append();
    t->setInteger("Q_NO", 999);
    t->setString("NAME", itemName(999));
    t->post();
  }
  auto t = Table::open(path, withPassword(password));
  EXPECT_TRUE(t->hasStructuralIndex());
  EXPECT_EQ(t->indexes().verify(), std::nullopt);
  EXPECT_TRUE(t->indexes().warnings().empty());
  t->indexes().setOrder("Primary");
  ASSERT_TRUE(t->indexes().seekValue(42.0));
  // Q_NO 42 = 301 - i gives i = 259.
  EXPECT_EQ(t->getTrimmed("NAME"), itemName(259));
  ASSERT_TRUE(t->indexes().seekValue(999.0));
  // The record appended through the second open is record 301.
  EXPECT_EQ(t->recno(), 301u);
  t->indexes().setOrder("NAME");
  ASSERT_TRUE(t->indexes().seek(itemName(7)));
  // ITEM-QUOKKA-1007 is record 7, whose Q_NO is 301 - 7 = 294.
  EXPECT_EQ(t->getInteger("Q_NO"), 294);
  EXPECT_FALSE(t->indexes().seek("ITEM-WOMBAT"));

  // The keys lie in the index pages in clear only for a plain table.
  const std::string adi = fileText(dir.file("TU02T00.ADI"));
  ASSERT_GT(adi.size(), 1024u);
  // The key text appears in the file exactly when the password is empty.
  EXPECT_EQ(adi.find("QUOKKA") != std::string::npos, password.empty());
}

TEST(AdtIndexDamage, EncryptedAdiCutShortIsRebuiltAtOpen) {
  testing::ScratchDir dir;
  const std::string path = dir.file("PLACLEVL.ADT");
  {
    auto t = Table::create(path, parseFieldList("CODE,C,4,0;"), withPassword(kPassword, ShareMode::Exclusive));
    for (int i = 0; i < 200; ++i) {
      t->append();
      // The codes run from M100 to M299; record i + 1 holds M(100 + i).
      t->setString("CODE", "M" + std::to_string(100 + i));
      t->post();
    }
    t->indexes().createTag("CODE", "CODE");
  }
  const std::string adi = fileText(dir.file("PLACLEVL.ADI"));
  // Drops the last 300 bytes of the .adi.
  std::ofstream(dir.file("PLACLEVL.ADI"), std::ios::binary | std::ios::trunc) << adi.substr(0, adi.size() - 300);

  auto t = Table::open(path, withPassword(kPassword, ShareMode::Exclusive));
  EXPECT_FALSE(t->indexes().warnings().empty());
  EXPECT_EQ(t->indexes().verify(), std::nullopt);
  t->indexes().setOrder("CODE");
  ASSERT_TRUE(t->indexes().seek("M250"));
  // M250 has i = 150, so it is record 151.
  EXPECT_EQ(t->recno(), 151u);
}

INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, AdtIndex, ::testing::Values("", kPassword),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                           // *p.param is the first character, which is zero only for the empty
                           // password.
                           return std::string(*p.param ? "Encrypted" : "Plain");
                         });

}  // namespace
}  // namespace xbase
