// Our writer: trees built key by key and in bulk stay valid, keep the index's
// ordering rules, survive a reopen and match what the reference bags hold.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>

#include "../src/xbase/cdx_file.h"
#include "../src/xbase/idx_file.h"
#include "index_fixture_support.h"
#include "xbase/error.h"
#include "xbase/memory_file_system.h"

namespace xbase {
namespace {

// Every test writes this one path, each inside its own MemoryFileSystem, so no test sees another's
// bag.
constexpr const char* kBag = "/t/TEST.CDX";

// Every tag made here is keyed on SSN; names given in lower case read back in upper case (see
// "ssn" becoming "SSN" after a reopen).
TagDefinition characterTag(std::string name, int length, bool unique = false) {
  TagDefinition definition;
  definition.name = std::move(name);
  definition.keyExpression = "SSN";
  definition.keyLength = length;
  definition.unique = unique;
  return definition;
}

// Formats three residues of n into an 11-character text, e.g. n = 1234 gives 1234 % 997 = 237,
// 1234 % 89 = 77, 1234 % 10000 = 1234, so "237-77-1234"; the length matches the tags' keyLength of
// 11.
std::string ssnKey(std::mt19937& random, int distinct) {
  int n = std::uniform_int_distribution<int>(0, distinct - 1)(random);
  char text[16];
  std::snprintf(text, sizeof text, "%03d-%02d-%04d", n % 997, n % 89, n % 10000);
  return text;
}

// Copies the set in its ascending order, which is the order entries() must return.
std::vector<IndexEntry> modelEntries(const std::set<IndexEntry>& model) { return {model.begin(), model.end()}; }

// Keys come from only 400 values and record numbers from 1..100000, so equal keys and repeated
// (key, recno) pairs both occur.
TEST(CdxWriteTest, RandomInsertsAndRemovesKeepTheTreeEqualToAModel) {
  MemoryFileSystem fs;
  std::set<IndexEntry> model;
  std::mt19937 random(7);
  {
    auto bag = CdxFile::create(fs, kBag, false);
    CompactTag& tag = bag->addTag(characterTag("SSN", 11));
    for (int round = 0; round < 6; ++round) {
      for (int i = 0; i < 1500; ++i) {
        IndexEntry entry{ssnKey(random, 400), std::uniform_int_distribution<std::uint32_t>(1, 100000)(random)};
        // An exact duplicate must be refused by the tag just as std::set refuses it.
        EXPECT_EQ(tag.insert(entry.key, entry.recno), model.insert(entry).second);
      }
      for (int i = 0; i < 1000 && !model.empty(); ++i) {
        auto victim = model.begin();
        // Picks a uniformly random entry; std::advance walks the set one step at a time.
        std::advance(victim, std::uniform_int_distribution<std::size_t>(0, model.size() - 1)(random));
        ASSERT_TRUE(tag.remove(victim->key, victim->recno));
        model.erase(victim);
      }
      // The absent key is padded to the full 11 characters so only its content makes it absent.
      EXPECT_FALSE(tag.remove("NOT-THERE  ", 1));
      // An empty result means the structure check found no fault.
      ASSERT_EQ(tag.checkStructure(), std::nullopt) << "round " << round;
      ASSERT_EQ(tag.entries(), modelEntries(model)) << "round " << round;
    }
    // Emptied completely, the tree shrinks back to one root leaf.
    for (const IndexEntry& entry : model) ASSERT_TRUE(tag.remove(entry.key, entry.recno));
    EXPECT_EQ(tag.count(), 0u);
    EXPECT_EQ(tag.checkStructure(), std::nullopt);
    // Refilling before the scope closes the bag lets the reopened file be compared with the same
    // model.
    for (const IndexEntry& entry : model) tag.insert(entry.key, entry.recno);
  }
  auto reopened = CdxFile::open(fs, kBag, OpenMode::ReadWrite, false);
  // The tag was created as "SSN", so tag names are looked up without regard to case.
  CompactTag* tag = reopened->tag("ssn");
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->checkStructure(), std::nullopt);
  EXPECT_EQ(tag->entries(), modelEntries(model));
}

TEST(CdxWriteTest, EqualKeysComeInRecordNumberOrderWhateverTheInsertOrder) {
  MemoryFileSystem fs;
  auto bag = CdxFile::create(fs, kBag, false);
  CompactTag& tag = bag->addTag(characterTag("CODE", 3));
  // Record numbers go in out of order; expected: "MA1" sorts before "RD1", giving 8 first, then
  // the RD1 entries by record number 1, 2, 5, 7, 9.
  for (std::uint32_t recno : {9u, 2u, 7u, 1u, 5u}) tag.insert("RD1", recno);
  tag.insert("MA1", 8);
  std::vector<std::uint32_t> order;
  for (const IndexEntry& entry : tag.entries()) order.push_back(entry.recno);
  EXPECT_EQ(order, (std::vector<std::uint32_t>{8, 1, 2, 5, 7, 9}));
}

TEST(CdxWriteTest, UniqueTagKeepsTheLowestRecordNumberOfEachKey) {
  MemoryFileSystem fs;
  auto bag = CdxFile::create(fs, kBag, false);
  CompactTag& tag = bag->addTag(characterTag("U", 3, true));
  // Record 3 is accepted after record 5 and ends up as the only AAA entry, while 7 is refused.
  EXPECT_TRUE(tag.insert("AAA", 5));
  EXPECT_TRUE(tag.insert("AAA", 3));
  EXPECT_FALSE(tag.insert("AAA", 7));
  EXPECT_TRUE(tag.insert("BBB", 4));
  EXPECT_EQ(tag.entries(), (std::vector<IndexEntry>{{"AAA", 3}, {"BBB", 4}}));
  EXPECT_EQ(tag.checkStructure(), std::nullopt);
}

TEST(CdxWriteTest, BulkBuildMakesAValidMultiLevelTreeThatReadsBack) {
  MemoryFileSystem fs;
  std::vector<IndexEntry> sorted;
  std::mt19937 random(3);
  // Keys come from 20000 values for 30000 records, so many keys repeat with different record
  // numbers.
  for (std::uint32_t recno = 1; recno <= 30000; ++recno) sorted.push_back({ssnKey(random, 20000), recno});
  std::sort(sorted.begin(), sorted.end());
  {
    auto bag = CdxFile::create(fs, kBag, false);
    CompactTag& tag = bag->addTag(characterTag("SSN", 11));
    // This entry must not survive the build, since the reopened tag holds exactly `sorted`.
    tag.insert("OLD-KEY    ", 1);
    tag.build(sorted);
    EXPECT_EQ(tag.checkStructure(), std::nullopt);
  }
  auto reopened = CdxFile::open(fs, kBag, OpenMode::ReadWrite, false);
  CompactTag& tag = *reopened->tag("SSN");
  EXPECT_EQ(tag.entries(), sorted);
  // Maintenance goes on from a bulk-built tree.
  EXPECT_TRUE(tag.insert("000-00-0000", 30001));
  EXPECT_TRUE(tag.remove(sorted[15000].key, sorted[15000].recno));
  EXPECT_EQ(tag.checkStructure(), std::nullopt);
  // One key added and one removed leave the count at the built size.
  EXPECT_EQ(tag.count(), sorted.size());
}

TEST(CdxWriteTest, TagDefinitionsSurviveAReopenWithTheOptionsOtherEnginesRead) {
  MemoryFileSystem fs;
  {
    auto bag = CdxFile::create(fs, kBag, false);
    TagDefinition scored;
    scored.name = "scored";
    scored.keyExpression = "SCORE";
    scored.forExpression = "SCORE>0";
    scored.descending = true;
    scored.unique = true;
    scored.keyType = KeyType::Numeric;
    scored.keyLength = 8;
    // The lower-case name "scored" reads back as "SCORED"; record 4 holds the encoded numeric key
    // -1.5.
    bag->addTag(scored).insert(encodeNumericKey(-1.5), 4);
    bag->addTag(characterTag("ssn", 11));
  }
  auto bag = CdxFile::open(fs, kBag, OpenMode::ReadOnly, false);
  ASSERT_EQ(bag->tags().size(), 2u);
  EXPECT_EQ(bag->tags()[0]->name(), "SCORED");
  EXPECT_EQ(bag->tags()[1]->name(), "SSN");
  CompactTag& scored = *bag->tag("SCORED");
  EXPECT_EQ(scored.keyExpression(), "SCORE");
  EXPECT_EQ(scored.forExpression(), "SCORE>0");
  EXPECT_TRUE(scored.descending());
  EXPECT_TRUE(scored.unique());
  auto& raw = fs.bytes(kBag);
  EXPECT_EQ(raw[14], 0xE0);  // directory: compact, compound, directory
  EXPECT_EQ(raw[scored.headerOffset() + 14], 0x60 | 0x01 | 0x08);
  EXPECT_EQ(raw[scored.headerOffset() + 502], 1);
  scored.setKeyType(KeyType::Numeric);
  EXPECT_EQ(decodeNumericKey(scored.entries().at(0).key), -1.5);
}

TEST(CdxWriteTest, RemovedTagIsGoneAndItsPagesAreReused) {
  MemoryFileSystem fs;
  auto bag = CdxFile::create(fs, kBag, false);
  CompactTag& dropped = bag->addTag(characterTag("DROP", 11));
  std::mt19937 random(5);
  for (std::uint32_t recno = 1; recno <= 2000; ++recno) dropped.insert(ssnKey(random, 5000), recno);
  // The size with the dropped tag's pages still in use sets the bound checked below.
  std::size_t sizeBefore = fs.bytes(kBag).size();
  // The name is given in lower case and still matches "DROP".
  bag->removeTag("drop");
  EXPECT_EQ(bag->tag("DROP"), nullptr);
  CompactTag& kept = bag->addTag(characterTag("KEEP", 11));
  for (std::uint32_t recno = 1; recno <= 2000; ++recno) kept.insert(ssnKey(random, 5000), recno);
  EXPECT_EQ(kept.checkStructure(), std::nullopt);
  // Filling the new tag with as many keys may grow the file by at most two pages, which requires
  // the dropped tag's pages to be reused.
  EXPECT_LE(fs.bytes(kBag).size(), sizeBefore + 2 * cdx::kPageSize);
  auto reopened = CdxFile::open(fs, kBag, OpenMode::ReadOnly, false);
  ASSERT_EQ(reopened->tags().size(), 1u);
  EXPECT_EQ(reopened->tag("KEEP")->count(), 2000u);
}

TEST(CdxWriteTest, OneInsertWithoutSplitCostsTwoWrites) {
  MemoryFileSystem fs;
  auto bag = CdxFile::create(fs, kBag, false);
  CompactTag& tag = bag->addTag(characterTag("SSN", 11));
  std::vector<IndexEntry> sorted;
  // Keys are even numbers 2..10000, zero-padded to 11 digits; the odd 2001 below is new and falls
  // between 2000 and 2002.
  for (std::uint32_t recno = 1; recno <= 5000; ++recno) tag.insert(fmt::format("{:011}", recno * 2), recno);
  auto writesBefore = bag->pages().stats().writes;
  auto readsBefore = bag->pages().stats().reads;
  tag.insert(fmt::format("{:011}", 2001), 9999);
  EXPECT_EQ(bag->pages().stats().writes - writesBefore, 2u);  // the leaf, then the change counter
  EXPECT_EQ(bag->pages().stats().reads, readsBefore);         // every page was cached
}

TEST(IdxWriteTest, SingleTagFileHoldsItsDefinitionAndKeys) {
  MemoryFileSystem fs;
  TagDefinition definition;
  definition.keyExpression = "CODE+DESCEND(DTOS(DATE))";
  definition.forExpression = "CORRECT>0";
  definition.keyLength = 11;
  {
    auto idx = IdxFile::create(fs, "/t/TEMP1.IDX", definition, false);
    // Record numbers go in from 300 down to 1 with 37 distinct keys, "K" plus recno % 37 in 10
    // digits.
    for (std::uint32_t recno = 300; recno >= 1; --recno) idx->tag().insert(fmt::format("K{:010}", recno % 37), recno);
  }
  auto idx = IdxFile::open(fs, "/t/TEMP1.IDX", OpenMode::ReadOnly, false);
  EXPECT_EQ(idx->tag().keyExpression(), definition.keyExpression);
  EXPECT_EQ(idx->tag().forExpression(), definition.forExpression);
  EXPECT_EQ(fs.bytes("/t/TEMP1.IDX")[14], 0x20 | 0x08);  // compact, FOR; not compound
  EXPECT_EQ(idx->tag().count(), 300u);
  EXPECT_EQ(idx->tag().checkStructure(), std::nullopt);
  // The smallest key comes from records whose number is a multiple of 37.
  EXPECT_EQ(idx->tag().first().key, "K0000000000");
}

// The reference bags' tags rebuilt by our writer, key by key and in bulk, hold
// the same entries in the same order.
TEST(CdxWriteTest, RebuildingTheReferenceTagsGivesTheSameOrder) {
  // A reference bag is named by its fixture folder and file name.
  struct Reference {
    const char* set;
    const char* file;
  };
  for (Reference reference : {Reference{"assess", "ASSESS.CDX"}, Reference{"assess", "TEMP.CDX"},
                              Reference{"period", "STUDMAST.CDX"}, Reference{"period", "SCORES.CDX"},
                              Reference{"content", "CONTENT.CDX"}}) {
    SCOPED_TRACE(reference.file);
    std::string dir = std::string(QEX_FIXTURES_DIR) + "/xbase/" + reference.set;
    auto original = CdxFile::open(hostFileSystem(), dir + "/" + reference.file, OpenMode::ReadOnly, false);
    testing::Json expected = testing::readJsonFile(dir + "/expected.json");
    // Each tag that expected.json lists with key type "N" for this bag is switched to numeric
    // before its entries are read.
    for (const testing::Json& table : expected["tables"].array())
      for (const testing::Json& bag : table["indexes"].array())
        for (const testing::Json& tag : bag["tags"].array())
          if (bag["file"].str() == reference.file && tag["key_type"].str() == "N")
            original->tag(tag["name"].str())->setKeyType(KeyType::Numeric);
    MemoryFileSystem fs;
    auto rebuilt = CdxFile::create(fs, "/t/KEYED.CDX", false);
    auto bulk = CdxFile::create(fs, "/t/BULK.CDX", false);
    for (const auto& tag : original->tags()) {
      SCOPED_TRACE(tag->name());
      // Aggregate initialisation, so the values must follow TagDefinition's member order.
      TagDefinition definition{tag->name(), tag->keyExpression(), tag->forExpression(), tag->unique(),
                               tag->descending(), tag->keyType(), tag->keyLength()};
      std::vector<IndexEntry> entries = tag->entries();
      CompactTag& keyed = rebuilt->addTag(definition);
      std::vector<IndexEntry> inRecordOrder = entries;
      // Sorted by record number, so the keyed tag must put the keys in index order itself.
      std::sort(inRecordOrder.begin(), inRecordOrder.end(), [](auto& a, auto& b) { return a.recno < b.recno; });
      for (const IndexEntry& entry : inRecordOrder) keyed.insert(entry.key, entry.recno);
      EXPECT_EQ(keyed.entries(), entries);
      EXPECT_EQ(keyed.checkStructure(), std::nullopt);
      CompactTag& built = bulk->addTag(definition);
      // The bulk build gets the entries already in index order.
      built.build(entries);
      EXPECT_EQ(built.entries(), entries);
    }
  }
}

TEST(CdxWriteTest, ConcurrentOpensSeeEachOthersChanges) {
  MemoryFileSystem fs;
  // The temporary bag is closed at the end of this statement, leaving an empty SSN tag on disk.
  CdxFile::create(fs, kBag, true)->addTag(characterTag("SSN", 11));
  auto first = CdxFile::open(fs, kBag, OpenMode::ReadWrite, true);
  auto second = CdxFile::open(fs, kBag, OpenMode::ReadWrite, true);
  CompactTag& a = *first->tag("SSN");
  CompactTag& b = *second->tag("SSN");
  // Reading first makes b hold the empty tree before a changes the file.
  EXPECT_FALSE(b.first().valid());  // b caches the empty tree
  for (std::uint32_t recno = 1; recno <= 500; ++recno) {
    (recno % 2 ? a : b).insert(fmt::format("{:011}", (recno * 7919) % 1000), recno);
  }
  EXPECT_EQ(a.count(), 500u);
  EXPECT_EQ(b.count(), 500u);
  // Each handle must see the other's inserts, not its own half.
  EXPECT_EQ(a.entries(), b.entries());
  EXPECT_EQ(a.checkStructure(), std::nullopt);
}

}  // namespace
}  // namespace xbase
