// The reference bags made by an independent engine, read exactly: every tag
// walked in its expected order with its expected keys, every key sought.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../src/xbase/cdx_file.h"
#include "index_fixture_support.h"
#include "xbase/file.h"

namespace xbase {
namespace {

using testing::Json;
using testing::readJsonFile;

// set names a fixture directory, and file names a bag in it. The "assess" set holds two bags.
struct FixtureBag {
  std::string set;
  std::string file;
};

// QEX_FIXTURES_DIR comes from the build. Each set's bags and expected.json sit under xbase/<set>.
std::string fixtureDir(const std::string& set) { return std::string(QEX_FIXTURES_DIR) + "/xbase/" + set; }

// Any letter other than N, D or L is treated as Character.
KeyType keyTypeOf(const std::string& letter) {
  if (letter == "N") return KeyType::Numeric;
  if (letter == "D") return KeyType::Date;
  if (letter == "L") return KeyType::Logical;
  return KeyType::Character;
}

std::string expectedKey(const std::string& text, KeyType type, int length) {
  // Numeric keys are parsed from the text and encoded as numbers. Every other type, Date and
  // Logical included, is encoded as character text padded to the tag's key length.
  if (type == KeyType::Numeric) return encodeNumericKey(std::strtod(text.c_str(), nullptr));
  return encodeKey(Value{text}, KeyType::Character, length);
}

// Searches every table's index list for the bag with this file name, and throws if none matches.
const Json& bagJson(const Json& expected, const std::string& file) {
  for (const Json& table : expected["tables"].array())
    for (const Json& bag : table["indexes"].array())
      if (bag["file"].str() == file) return bag;
  throw std::runtime_error("no bag " + file);
}

class CdxFixtureTest : public ::testing::TestWithParam<FixtureBag> {
 protected:
  void SetUp() override {
    expected_ = readJsonFile(fixtureDir(GetParam().set) + "/expected.json");
    bag_ = CdxFile::open(hostFileSystem(), fixtureDir(GetParam().set) + "/" + GetParam().file, OpenMode::ReadOnly, false);
  }
  const Json& tags() const { return bagJson(expected_, GetParam().file)["tags"]; }
  // The key type is set from expected.json before use, because the key comparisons below depend on
  // it.
  CompactTag& tag(const Json& expectedTag) {
    CompactTag* found = bag_->tag(expectedTag["name"].str());
    if (!found) throw std::runtime_error("tag missing: " + expectedTag["name"].str());
    found->setKeyType(keyTypeOf(expectedTag["key_type"].str()));
    return *found;
  }

  Json expected_;
  std::unique_ptr<CdxFile> bag_;
};

TEST_P(CdxFixtureTest, DirectoryListsTheExpectedTagsWithTheirDefinitions) {
  ASSERT_EQ(bag_->tags().size(), tags().size());
  for (const Json& expectedTag : tags().array()) {
    SCOPED_TRACE(expectedTag["name"].str());
    CompactTag& found = tag(expectedTag);
    EXPECT_EQ(found.keyExpression(), expectedTag["key"].str());
    EXPECT_EQ(found.forExpression(), expectedTag["for"].str());
    EXPECT_EQ(found.unique(), expectedTag["unique"].boolean());
    EXPECT_EQ(found.descending(), expectedTag["descending"].boolean());
    EXPECT_EQ(found.keyLength(), static_cast<int>(expectedTag["key_size"].number()));
  }
}

TEST_P(CdxFixtureTest, EveryTagWalksInTheExpectedOrderWithTheExpectedKeys) {
  for (const Json& expectedTag : tags().array()) {
    SCOPED_TRACE(expectedTag["name"].str());
    CompactTag& found = tag(expectedTag);
    std::vector<IndexEntry> walked = found.entries();
    // For descending tags, entries() comes in the opposite direction to the expected order, so it
    // is reversed before comparing.
    if (found.descending()) std::reverse(walked.begin(), walked.end());
    const Json& order = expectedTag["order"];
    const Json& keys = expectedTag["keys"];
    ASSERT_EQ(walked.size(), order.size());
    EXPECT_EQ(walked.size(), static_cast<std::size_t>(expectedTag["count"].number()));
    EXPECT_EQ(found.count(), walked.size());
    for (std::size_t i = 0; i < walked.size(); ++i) {
      EXPECT_EQ(walked[i].recno, static_cast<std::uint32_t>(order[i].number())) << "position " << i;
      EXPECT_EQ(walked[i].key, expectedKey(keys[i].str(), found.keyType(), found.keyLength())) << "position " << i;
    }
  }
}

TEST_P(CdxFixtureTest, WalkingBackwardsFromTheLastEntryGivesTheReverseOrder) {
  for (const Json& expectedTag : tags().array()) {
    SCOPED_TRACE(expectedTag["name"].str());
    CompactTag& found = tag(expectedTag);
    std::vector<IndexEntry> forwards = found.entries();
    std::vector<IndexEntry> backwards;
    // prior() moves p back in place until it is no longer valid.
    for (auto p = found.last(); p.valid(); found.prior(p)) backwards.push_back({p.key, p.recno});
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(backwards, forwards);
  }
}

TEST_P(CdxFixtureTest, EveryKeyIsFoundByExactAndPrefixSeeks) {
  for (const Json& expectedTag : tags().array()) {
    SCOPED_TRACE(expectedTag["name"].str());
    CompactTag& found = tag(expectedTag);
    for (const IndexEntry& entry : found.entries()) {
      // Seeking with both key and record number must land on exactly that entry.
      auto exact = found.lowerBound(entry.key, entry.recno);
      ASSERT_TRUE(exact.valid());
      EXPECT_EQ(exact.key, entry.key);
      EXPECT_EQ(exact.recno, entry.recno);
      auto byKey = found.lowerBound(entry.key);
      ASSERT_TRUE(byKey.valid());
      EXPECT_EQ(byKey.key, entry.key);
      // A seek by key alone lands on the first duplicate, whose record number is not greater.
      EXPECT_LE(byKey.recno, entry.recno);
      // A three-character prefix seek must reach a key that starts with the same three characters.
      if (found.keyType() == KeyType::Character && entry.key.size() > 3) {
        auto byPrefix = found.lowerBound(std::string_view(entry.key).substr(0, 3));
        ASSERT_TRUE(byPrefix.valid());
        EXPECT_EQ(byPrefix.key.substr(0, 3), entry.key.substr(0, 3));
      }
    }
  }
}

TEST_P(CdxFixtureTest, SoftSeekOfAnAbsentKeyLandsOnTheNextGreaterKey) {
  for (const Json& expectedTag : tags().array()) {
    SCOPED_TRACE(expectedTag["name"].str());
    CompactTag& found = tag(expectedTag);
    std::vector<IndexEntry> all = found.entries();
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
      // Keys "ABC" and "ABE" give between "ABD", which must land on "ABE". The pair is skipped
      // when the keys are equal, when the last byte is 0xFF and cannot be raised, or when raising
      // it does not fall below the next key ("ABC" and "ABD" give "ABD").
      if (all[i].key == all[i + 1].key) continue;
      std::string between = all[i].key;
      if (between.back() == '\xFF') continue;
      between.back() = static_cast<char>(static_cast<unsigned char>(between.back()) + 1);
      if (std::memcmp(between.data(), all[i + 1].key.data(), between.size()) >= 0) continue;
      auto soft = found.lowerBound(between);
      ASSERT_TRUE(soft.valid());
      EXPECT_EQ(soft.key, all[i + 1].key);
      EXPECT_NE(soft.key, between);
    }
    // A key made entirely of 0xFF bytes sorts after every stored key, so the seek finds nothing.
    std::string beyond(static_cast<std::size_t>(found.keyLength()), '\xFF');
    EXPECT_FALSE(found.lowerBound(beyond).valid());
  }
}

TEST_P(CdxFixtureTest, EveryTagPassesTheStructureCheck) {
  for (const Json& expectedTag : tags().array()) {
    SCOPED_TRACE(expectedTag["name"].str());
    // checkStructure returns no message when the tree is sound.
    EXPECT_EQ(tag(expectedTag).checkStructure(), std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CdxFixtureTest,
                         ::testing::Values(FixtureBag{"content", "CONTENT.CDX"}, FixtureBag{"assess", "ASSESS.CDX"},
                                           FixtureBag{"assess", "TEMP.CDX"}, FixtureBag{"period", "STUDMAST.CDX"},
                                           FixtureBag{"period", "SCORES.CDX"}),
                         [](const auto& param) {
                           // Each instance is named after the file's stem, "CONTENT.CDX" giving
                           // "CONTENT", so the two assess bags are named ASSESS and TEMP.
                           std::string name = param.param.file.substr(0, param.param.file.find('.'));
                           return name;
                         });

}  // namespace
}  // namespace xbase
