// Indexes with their table: the reference tables' tags verified against their
// records, upkeep on every change, orders, seeks, filters answered from a tag,
// temporary IDX files, and damaged indexes rebuilt on open.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "../src/xbase/bytes.h"
#include "../src/xbase/cdx_format.h"
#include "index_fixture_support.h"
#include "xbase/error.h"
#include "xbase/faulty_file_system.h"
#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/memory_file_system.h"
#include "xbase/table.h"

namespace xbase {
namespace {

using testing::Json;

// Reads a whole host file into bytes; a file that cannot be opened yields an empty vector.
std::vector<std::uint8_t> hostBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class IndexSetTest : public ::testing::Test {
 protected:
  // Every table goes through the in-memory file system. One lock try makes a conflict fail at once
  // instead of waiting.
  OpenOptions options(ShareMode share = ShareMode::Exclusive) {
    OpenOptions o;
    o.share = share;
    o.fileSystem = &fs;
    o.lockTries = 1;
    return o;
  }
  // Copies a reference set into memory, so tests may change it.
  void loadFixture(const std::string& set, std::initializer_list<const char*> files) {
    // Fixture files land under /f/. Each call replaces expected, so tag lookups follow the set
    // that was loaded last.
    for (const char* file : files)
      fs.put(std::string("/f/") + file, hostBytes(std::string(QEX_FIXTURES_DIR) + "/xbase/" + set + "/" + file));
    expected = testing::readJsonFile(std::string(QEX_FIXTURES_DIR) + "/xbase/" + set + "/expected.json");
  }
  // Searches every table and bag in the expected file for the first tag whose name matches
  // exactly, and throws if none does.
  const Json& expectedTag(const std::string& name) {
    for (const Json& table : expected["tables"].array())
      for (const Json& bag : table["indexes"].array())
        for (const Json& tag : bag["tags"].array())
          if (tag["name"].str() == name) return tag;
    throw std::runtime_error("no tag " + name);
  }
  // Collects record numbers in the current order, forward from first or backward from last, until
  // the table runs out.
  std::vector<std::uint32_t> walk(Table& table, bool backwards = false) {
    std::vector<std::uint32_t> order;
    for (bool more = backwards ? table.last() : table.first(); more; more = backwards ? table.prior() : table.next())
      order.push_back(table.recno());
    return order;
  }
  std::vector<std::uint32_t> expectedOrder(const std::string& tag) {
    std::vector<std::uint32_t> order;
    for (const Json& recno : expectedTag(tag)["order"].array()) order.push_back(static_cast<std::uint32_t>(recno.number()));
    return order;
  }
  // Builds /t/SCORES.DBF with no tags and derives each field from i. For i=5 the SSN is
  // "005-05-0005", CODE is "RD1", SCORE is 35%50-10.5 = 24.5 and the date is 2026-06-06. Every
  // third record (i=3, 6, ...) gets CODE "MA1".
  std::unique_ptr<Table> makeScores(int records) {
    auto table = Table::create("/t/SCORES.DBF", parseFieldList("SSN,C,11,0;CODE,C,3,0;SCORE,N,8,2;DATE,D,8,0;"), options());
    for (int i = 1; i <= records; ++i) {
      table->append();
      table->setString("SSN", fmt::format("{:03}-{:02}-{:04}", i % 37, i % 11, i % 97));
      table->setString("CODE", i % 3 ? "RD1" : "MA1");
      table->setDouble("SCORE", (i * 7) % 50 - 10.5);
      table->setDate("DATE", Date::fromYmd(2026, 1 + i % 12, 1 + i % 28));
      table->post();
    }
    return table;
  }

  MemoryFileSystem fs;
  Json expected;
};

TEST_F(IndexSetTest, ReferenceTablesOpenWithTheirBagsAndEveryKeyMatchesItsRecord) {
  struct Case {
    const char* set;
    const char* table;
    std::vector<const char*> files;
    std::vector<const char*> extraBags;
  };
  // A bag that does not open with its table is listed in extraBags and opened by hand before the
  // checks.
  for (const Case& c : {Case{"period", "STUDMAST.DBF", {"STUDMAST.DBF", "STUDMAST.CDX"}, {}},
                        Case{"period", "SCORES.DBF", {"SCORES.DBF", "SCORES.CDX"}, {}},
                        Case{"assess", "ASSESS.DBF", {"ASSESS.DBF", "ASSESS.CDX", "TEMP.CDX"}, {"/f/TEMP.CDX"}}}) {
    SCOPED_TRACE(c.table);
    for (const char* file : c.files)
      fs.put(std::string("/f/") + file, hostBytes(std::string(QEX_FIXTURES_DIR) + "/xbase/" + c.set + "/" + file));
    auto table = Table::open(std::string("/f/") + c.table, options());
    IndexSet& indexes = table->indexes();
    for (const char* bag : c.extraBags) indexes.openBag(bag);
    EXPECT_TRUE(indexes.warnings().empty());
    EXPECT_FALSE(indexes.tagNames().empty());
    // verify returns no message when every key in every open tag matches its record.
    EXPECT_EQ(indexes.verify(), std::nullopt);
  }
}

TEST_F(IndexSetTest, TagOrdersWalkAsTheReferenceEngineDoesBothWays) {
  loadFixture("period", {"SCORES.DBF", "SCORES.CDX", "STUDMAST.DBF", "STUDMAST.CDX"});
  for (const char* name : {"SCORE", "SCORED"}) {
    SCOPED_TRACE(name);
    auto table = Table::open("/f/SCORES.DBF", options());
    IndexSet& indexes = table->indexes();
    indexes.setOrder(name);
    std::vector<std::uint32_t> order = expectedOrder(name);
    EXPECT_EQ(walk(*table), order);
    std::reverse(order.begin(), order.end());
    // The backward walk must give exactly the forward order reversed, equal keys included.
    EXPECT_EQ(walk(*table, true), order);
  }
  auto table = Table::open("/f/STUDMAST.DBF", options());
  IndexSet& indexes = table->indexes();
  // The lower-case name selects the tag that the fixture lists as LNAME.
  indexes.setOrder("lname");
  EXPECT_EQ(walk(*table), expectedOrder("LNAME"));
  // An empty order returns to record order, which starts at record 1.
  indexes.setOrder("");
  EXPECT_EQ(walk(*table).front(), 1u);
}

TEST_F(IndexSetTest, KeyFieldsOfSeveralTextFieldsArePaddedToTheirWidths) {
  // The name tag joins two text fields: trimmed values must seek as the record holds them.
  loadFixture("period", {"STUDMAST.DBF", "STUDMAST.CDX"});
  auto table = Table::open("/f/STUDMAST.DBF", options());
  IndexSet& indexes = table->indexes();
  indexes.setOrder("LNAME");
  for (std::uint32_t recno : {1u, 5u, 9u}) {
    table->go(recno);
    const std::string last = table->getTrimmed("LNAME"), first = table->getTrimmed("FNAME");
    // The seek pads each trimmed value to its field's width before joining them, so the key equals
    // the one built from the record.
    ASSERT_TRUE(indexes.seekFields({{"LNAME", last}, {"FNAME", first}})) << last << ", " << first;
    EXPECT_EQ(table->getTrimmed("LNAME"), last);
    EXPECT_EQ(table->getTrimmed("FNAME"), first);
  }
}

TEST_F(IndexSetTest, SeeksFindKeysByTextByValueAndByKeyFields) {
  loadFixture("assess", {"ASSESS.DBF", "ASSESS.CDX"});
  auto table = Table::open("/f/ASSESS.DBF", options());
  IndexSet& indexes = table->indexes();
  indexes.setOrder("SSNCODE");
  const Json& tag = expectedTag("SSNCODE");
  // Samples every 17th entry of the expected order (0, 17, 34, ...) instead of every entry.
  for (std::size_t i = 0; i < tag["order"].size(); i += 17) {
    auto recno = static_cast<std::uint32_t>(tag["order"][i].number());
    table->go(recno);
    std::string ssn = table->getString("SSN"), code = table->getString("CODE");
    Date date = table->getDate("DATE");
    ASSERT_TRUE(indexes.seekFields({{"SSN", ssn}, {"CODE", code}, {"DATE", date}})) << recno;
    EXPECT_EQ(table->getString("SSN"), ssn);
    EXPECT_EQ(table->getString("CODE"), code);
    EXPECT_EQ(table->getDate("DATE"), date);
    // Equal keys come in record order: the seek lands on the first of them.
    EXPECT_LE(table->recno(), recno);
    // A seek on the SSN alone matches the leading part of the SSN+CODE+DATE key.
    ASSERT_TRUE(indexes.seek(ssn)) << ssn;
    EXPECT_EQ(table->getString("SSN"), ssn);
  }
  // A key that is not there leaves the table at end of file.
  EXPECT_FALSE(indexes.seek("999-99-9999"));
  EXPECT_TRUE(table->eof());
  // A soft seek lands on the next key.
  table->go(static_cast<std::uint32_t>(tag["order"][40].number()));
  std::string before = table->getString("SSN");
  // "~" sorts above the digits and "-", so no key equals this text. The soft seek reports no match
  // but stops on the first greater key.
  EXPECT_FALSE(indexes.seek(before + "~", true));
  ASSERT_FALSE(table->eof());
  EXPECT_GT(table->getString("SSN"), before);

  loadFixture("period", {"SCORES.DBF", "SCORES.CDX"});
  auto scores = Table::open("/f/SCORES.DBF", options());
  IndexSet& scoreIndexes = scores->indexes();
  scoreIndexes.setOrder("SCORE");
  // A numeric tag can be sought by text or by a Value; 1234.57 is not in the table, so its seek
  // fails.
  ASSERT_TRUE(scoreIndexes.seek("-9999.99"));
  EXPECT_DOUBLE_EQ(scores->getDouble("SCORE"), -9999.99);
  ASSERT_TRUE(scoreIndexes.seekValue(Value{1234.56}));
  EXPECT_DOUBLE_EQ(scores->getDouble("SCORE"), 1234.56);
  EXPECT_FALSE(scoreIndexes.seekValue(Value{1234.57}));
  ASSERT_TRUE(scoreIndexes.seekValue(Value{0.0}));
  EXPECT_DOUBLE_EQ(scores->getDouble("SCORE"), 0.0);
}

TEST_F(IndexSetTest, EveryChangeKeepsTheTagsInStepWithTheTable) {
  auto table = makeScores(0);
  IndexSet& indexes = table->indexes();
  // The tags are made on the empty table, so upkeep during later changes, not a build, must fill
  // them. They cover a plain key, a compound key, a descending key, a FOR tag and a unique tag.
  indexes.createTag("SSN", "SSN");
  indexes.createTag("CODEDATE", "CODE+DTOS(DATE)");
  indexes.createTag("SCORED", "SCORE", {.forExpression = "", .unique = false, .descending = true});
  indexes.createTag("LIVE", "SSN", {.forExpression = ".NOT. DELETED()", .unique = false});
  indexes.createTag("FIRSTCODE", "CODE", {.forExpression = "", .unique = true});
  EXPECT_TRUE(table->hasStructuralIndex());
  // For i=10 the SSN is "010-03-0010"; every fifth record gets CODE "WR ".
  for (int i = 1; i <= 1500; ++i) {
    table->append();
    table->setString("SSN", fmt::format("{:03}-{:02}-{:04}", i % 101, i % 7, i));
    table->setString("CODE", i % 5 ? "RD1" : "WR ");
    table->setDouble("SCORE", (i * 13) % 200 - 100.25);
    table->setDate("DATE", Date::fromYmd(2025, 1 + i % 12, 1 + i % 28));
    table->post();
  }
  // verify runs after each phase, so a failure points at the kind of change that put a tag out of
  // step.
  ASSERT_EQ(indexes.verify(), std::nullopt);
  // Gives records 3, 10, 17, ... a new SSN and SCORE, two indexed fields, and deletes those
  // divisible by 3 (3, 24, 45, ...), which takes them out of the LIVE tag.
  for (std::uint32_t recno = 3; recno <= 1500; recno += 7) {
    table->go(recno);
    table->setString("SSN", fmt::format("999-{:02}-{:04}", recno % 13, recno));
    table->setDouble("SCORE", -static_cast<double>(recno));
    table->post();
    if (recno % 3 == 0) table->remove();
  }
  ASSERT_EQ(indexes.verify(), std::nullopt);
  for (std::uint32_t recno = 9; recno <= 1500; recno += 21) {
    table->go(recno);
    table->recall();
  }
  ASSERT_EQ(indexes.verify(), std::nullopt);
  // pack drops the deleted records and renumbers the rest, so every tag's record numbers must move
  // with them; zap then leaves every tag empty.
  table->pack();
  ASSERT_EQ(indexes.verify(), std::nullopt);
  table->zap();
  ASSERT_EQ(indexes.verify(), std::nullopt);
  indexes.setOrder("SSN");
  EXPECT_FALSE(table->first());
}

TEST_F(IndexSetTest, TagsSurviveCloseAndReopenOfTheTable) {
  {
    auto table = makeScores(300);
    IndexSet& indexes = table->indexes();
    indexes.createTag("SSN", "SSN");
    table->close();
  }
  auto table = Table::open("/t/SCORES.DBF", options());
  IndexSet& indexes = table->indexes();
  // The tags come back from the structural bag when the table opens, with no warning.
  EXPECT_EQ(indexes.tagNames(), std::vector<std::string>{"SSN"});
  EXPECT_TRUE(indexes.warnings().empty());
  table->append();
  // "000-00-0000" sorts below every makeScores SSN, because an equal key would need i divisible by
  // 37, 11 and 97 at once. So the new record 301 comes first.
  table->setString("SSN", "000-00-0000");
  table->post();
  EXPECT_EQ(indexes.verify(), std::nullopt);
  indexes.setOrder("SSN");
  ASSERT_TRUE(table->first());
  EXPECT_EQ(table->recno(), 301u);
}

TEST_F(IndexSetTest, FilterOnAnIndexedKeyWalksOnlyTheMatchingKeys) {
  auto table = makeScores(3000);
  IndexSet& indexes = table->indexes();
  indexes.createTag("SSN", "SSN");
  // wanted is "005-05-0005". An SSN repeats it only when i ≡ 5 modulo 37, 11 and 97 at once, so
  // among 3000 records only record 5 matches.
  std::string wanted = fmt::format("{:03}-{:02}-{:04}", 5 % 37, 5 % 11, 5 % 97);
  std::vector<std::uint32_t> matching;
  for (std::uint32_t i = 1; i <= 3000; ++i)
    if (fmt::format("{:03}-{:02}-{:04}", i % 37, i % 11, i % 97) == wanted) matching.push_back(i);
  ASSERT_GT(matching.size(), 0u);

  indexes.setFilter(fmt::format("SSN=\"{}\"", wanted));
  EXPECT_TRUE(indexes.filterUsesIndex());
  EXPECT_EQ(walk(*table), matching);
  EXPECT_EQ(table->visibleCount(), matching.size());
  // A prefix constant matches as xBase "=" does.
  indexes.setFilter("SSN = \"005-05\"");
  EXPECT_TRUE(indexes.filterUsesIndex());
  for (std::uint32_t recno : walk(*table)) {
    table->go(recno);
    EXPECT_EQ(table->getString("SSN").substr(0, 6), "005-05");
  }
  // A filter no tag serves is answered by the table's scan.
  indexes.setFilter("CODE = \"MA1\"");
  EXPECT_FALSE(indexes.filterUsesIndex());
  // No tag has CODE as its key, so a scan counts the records whose i is divisible by 3: 1000 of
  // 3000.
  EXPECT_EQ(table->visibleCount(), 1000u);
  indexes.clearFilter();
  EXPECT_EQ(walk(*table).size(), 3000u);
}

TEST_F(IndexSetTest, TemporaryIdxWithDescendAndForIsAnOrder) {
  auto table = makeScores(200);
  IndexSet& indexes = table->indexes();
  // The tag takes its name, TEMP1, from the file. Only records with SCORE > 0 enter it, so i=2
  // (score 3.5) is in and i=1 (score -3.5) is out.
  indexes.createIdx("/t/TEMP1.IDX", "CODE+DESCEND(DTOS(DATE))", {.forExpression = "SCORE>0", .unique = false});
  indexes.setOrder("TEMP1");
  std::vector<std::uint32_t> order = walk(*table);
  std::size_t positive = 0;
  for (bool more = table->first(); more; more = table->next()) EXPECT_GT(table->getDouble("SCORE"), 0);
  for (std::uint32_t r = 1; r <= 200; ++r) {
    table->go(r);
    positive += table->getDouble("SCORE") > 0;
  }
  EXPECT_EQ(order.size(), positive);
  // Each entry's CODE must be at least the one before it. Within one CODE the date must fall or
  // stay the same, because DESCEND reverses the date part.
  for (std::size_t i = 1; i < order.size(); ++i) {
    table->go(order[i - 1]);
    std::string code = table->getString("CODE");
    Date date = table->getDate("DATE");
    table->go(order[i]);
    ASSERT_LE(code, table->getString("CODE"));
    if (code == table->getString("CODE")) {
      EXPECT_GE(date, table->getDate("DATE"));
    }
  }
  EXPECT_EQ(indexes.verify(), std::nullopt);
  indexes.close("/t/TEMP1.IDX");
  // Closing the IDX that held the order leaves the table in record order.
  EXPECT_EQ(indexes.order(), "");
}

TEST_F(IndexSetTest, DamagedOrStaleIndexIsRebuiltOnOpenWithAWarning) {
  struct Damage {
    const char* name;
    void (*apply)(std::vector<std::uint8_t>&);
  };
  // There are two kinds of damage: the under-way mark of an unfinished update, and the first tag's
  // root page set far past the end of the file.
  for (Damage damage : {Damage{"interrupted update",
                               [](auto& raw) { bytes::putLe32(&raw[cdx::header::kUnderWay], cdx::kUnderWayMark); }},
                        Damage{"root page out of the file",
                               [](auto& raw) {
                                 std::uint32_t tagHeader = 0;
                                 // The first tag header follows the directory's header and leaf.
                                 tagHeader = 1024 + 512;
                                 bytes::putLe32(&raw[tagHeader], 0x7FFFFE00);
                               }}}) {
    SCOPED_TRACE(damage.name);
    // A fresh file system for each damage, so each case starts from an undamaged bag.
    fs = MemoryFileSystem();
    {
      auto table = makeScores(500);
      IndexSet& indexes = table->indexes();
      indexes.createTag("SSN", "SSN");
      table->close();
    }
    damage.apply(fs.bytes("/t/SCORES.CDX"));
    auto table = Table::open("/t/SCORES.DBF", options());
    IndexSet& indexes = table->indexes();
    // Either damage gives exactly one warning, which mentions the rebuild, and the rebuilt tags
    // verify.
    ASSERT_EQ(indexes.warnings().size(), 1u);
    EXPECT_NE(indexes.warnings()[0].find("rebuilt"), std::string::npos);
    EXPECT_EQ(indexes.verify(), std::nullopt);
  }
}

// A bag whose directory lists one tag name twice, as a damaged or hand-made bag
// may: the tag "XSN" is renamed "SSN" in the directory's leaf, where it is
// stored whole (it shares no leading byte with "SSN").
void nameTagTwice(std::vector<std::uint8_t>& raw) {
  const std::string renamed = "XSN";
  auto found = std::search(raw.begin(), raw.end(), renamed.begin(), renamed.end());
  ASSERT_NE(found, raw.end());
  // Exactly one occurrence is required, so the single changed byte is the directory's name entry.
  ASSERT_EQ(std::search(found + 1, raw.end(), renamed.begin(), renamed.end()), raw.end());
  *found = 'S';
}

TEST_F(IndexSetTest, BagListingATagNameTwiceIsRebuiltOnceOrRefused) {
  struct Case {
    const char* name;
    const char* secondKey;  // the key of the tag renamed to SSN
    bool interrupted;       // an update under way too: the bag would be rebuilt anyway
    bool rebuilt;
  };
  // With the same key, the two "SSN" entries describe one tag, and the bag is rebuilt with one.
  // With different keys neither entry can be chosen, so the open fails as Corrupt whether or not
  // an update was under way.
  for (Case c : {Case{"same tag twice", "SSN", false, true}, Case{"same tag twice, interrupted", "SSN", true, true},
                 Case{"two tags under one name", "CODE", false, false},
                 Case{"two tags under one name, interrupted", "CODE", true, false}}) {
    SCOPED_TRACE(c.name);
    fs = MemoryFileSystem();
    {
      auto table = makeScores(60);
      table->indexes().createTag("SSN", "SSN");
      table->indexes().createTag("XSN", c.secondKey);
      table->close();
    }
    std::vector<std::uint8_t>& raw = fs.bytes("/t/SCORES.CDX");
    nameTagTwice(raw);
    if (c.interrupted) bytes::putLe32(&raw[cdx::header::kUnderWay], cdx::kUnderWayMark);
    // The damaged bytes are copied before the open, so a refused open can be shown to leave the
    // file as it was.
    const std::vector<std::uint8_t> damaged = raw;
    if (c.rebuilt) {
      auto table = Table::open("/t/SCORES.DBF", options());
      IndexSet& indexes = table->indexes();
      ASSERT_EQ(indexes.warnings().size(), 1u);
      EXPECT_EQ(indexes.tagNames(), std::vector<std::string>{"SSN"});
      EXPECT_EQ(indexes.verify(), std::nullopt);
      indexes.setOrder("SSN");
      EXPECT_EQ(walk(*table).size(), 60u);
    } else {
      try {
        Table::open("/t/SCORES.DBF", options());
        ADD_FAILURE() << "a bag naming two tags alike was opened";
      } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Corrupt);
        EXPECT_NE(std::string(e.what()).find("/t/SCORES.CDX: tag SSN is defined twice"), std::string::npos) << e.what();
      }
      EXPECT_EQ(fs.bytes("/t/SCORES.CDX"), damaged) << "a bag that cannot be rebuilt is left as it was";
    }
  }
}

// A header counting fewer records than the index names: the table's header is
// as likely to be at fault as the index, so the report names the table.
TEST_F(IndexSetTest, HeaderCountingFewerRecordsThanItsIndexIsReportedByTheTable) {
  {
    auto table = makeScores(5);
    table->indexes().createTag("SSN", "SSN");
    table->close();
  }
  // Byte 4 is the low byte of the DBF header's little-endian record count. Setting it to 4 claims
  // one record fewer than the five written, while the SSN tag still names record 5.
  fs.bytes("/t/SCORES.DBF")[4] = 4;
  for (AccessMode access : {AccessMode::ReadOnly, AccessMode::ReadWrite}) {
    OpenOptions o = options(ShareMode::Shared);
    o.access = access;
    std::string report;
    try {
      auto table = Table::open("/t/SCORES.DBF", o);
      ASSERT_EQ(table->indexes().warnings().size(), 1u);
      report = table->indexes().warnings()[0];
    } catch (const Error& e) {
      // Only a read-only open may fail outright; a read-write open must rebuild with one warning.
      // Either way the report must name the table and both counts.
      EXPECT_EQ(access, AccessMode::ReadOnly) << e.what();
      report = e.what();
    }
    EXPECT_NE(report.find("/t/SCORES.DBF: the table's header counts 4 records, but its index /t/SCORES.CDX names record 5"),
              std::string::npos)
        << report;
  }
}

// Offset 8 is the big-endian change counter FoxPro-family engines bump on
// every shared update: whatever value they leave there, the bag is sound.
TEST_F(IndexSetTest, AnyChangeCounterOfOtherEnginesOpensWithoutARebuild) {
  struct Counter {
    const char* name;
    std::uint32_t (*next)(std::uint32_t ours);
  };
  {
    auto table = makeScores(300);
    table->indexes().createTag("SSN", "SSN");
    table->indexes().createTag("SCORE", "SCORE");
    table->close();
  }
  const std::vector<std::uint8_t> ours = fs.bytes("/t/SCORES.CDX");
  for (Counter counter : {Counter{"odd", [](std::uint32_t) { return 0x00000001u; }},
                          Counter{"incremented big-endian", [](std::uint32_t c) { return c + 1; }},
                          Counter{"odd in its high byte", [](std::uint32_t) { return 0x01000000u; }},
                          Counter{"wrapped", [](std::uint32_t) { return 0xFFFFFFFFu; }}}) {
    SCOPED_TRACE(counter.name);
    std::vector<std::uint8_t> theirs = ours;
    // The counter is read and written big-endian at kCounter. "incremented" adds one to our own
    // value, and the others write fixed values, including all ones.
    bytes::putBe32(&theirs[cdx::header::kCounter], counter.next(bytes::getBe32(&ours[cdx::header::kCounter])));
    fs.put("/t/SCORES.CDX", theirs);
    for (ShareMode share : {ShareMode::Exclusive, ShareMode::Shared}) {
      auto table = Table::open("/t/SCORES.DBF", options(share));
      EXPECT_TRUE(table->indexes().warnings().empty()) << table->indexes().warnings().front();
      EXPECT_EQ(table->indexes().verify(), std::nullopt);
      table->indexes().setOrder("SSN");
      EXPECT_TRUE(table->indexes().seek(table->getString("SSN")));
      table->close();
      // Opening and closing leave the bag byte for byte as the other engine wrote it, in both
      // share modes.
      EXPECT_EQ(fs.bytes("/t/SCORES.CDX"), theirs) << "the bag was rewritten";
    }
  }
}

// Our shared updates bump the counter big-endian too, so peers that cache on it
// see them.
TEST_F(IndexSetTest, SharedUpdatesIncrementTheCounterBigEndian) {
  {
    auto table = makeScores(50);
    table->indexes().createTag("SSN", "SSN");
    table->close();
  }
  // The counter is set to 0xFF, and one shared post must carry it into the next byte. Bytes 00 00
  // 00 FF read big-endian as 0xFF and become 0x100, whereas a little-endian increment would write
  // 01 00 00 FF.
  bytes::putBe32(&fs.bytes("/t/SCORES.CDX")[cdx::header::kCounter], 0x000000FFu);
  auto table = Table::open("/t/SCORES.DBF", options(ShareMode::Shared));
  table->append();
  table->setString("SSN", "999-99-9999");
  table->post();
  EXPECT_EQ(bytes::getBe32(&fs.bytes("/t/SCORES.CDX")[cdx::header::kCounter]), 0x00000100u);
}

// A reindex reads the records afresh, not as an earlier walk left them in the
// table's read-ahead: another process's edit since then is indexed.
TEST_F(IndexSetTest, SharedReindexIndexesAnotherProcesssLatestEdit) {
  {
    auto table = makeScores(200);
    table->indexes().createTag("SSN", "SSN");
    table->close();
  }
  auto reader = Table::open("/t/SCORES.DBF", options(ShareMode::Shared));
  // A full walk fills the reader's read-ahead with the records as they stand at this point.
  for (bool more = reader->first(); more; more = reader->next()) {
  }
  {
    // A second open edits record 7 and closes after the reader's walk.
    auto writer = Table::open("/t/SCORES.DBF", options(ShareMode::Shared));
    writer->go(7);
    writer->setString("SSN", "999-99-9999");
    writer->post();
  }
  reader->indexes().reindex();
  EXPECT_EQ(reader->indexes().verify(), std::nullopt);
  reader->indexes().setOrder("SSN");
  ASSERT_TRUE(reader->indexes().seek("999-99-9999"));
  // The reindex found the new key, so it read record 7 from the file and not from the read-ahead.
  EXPECT_EQ(reader->recno(), 7u);
}

TEST_F(IndexSetTest, ExclusiveTableThatDiesBeforeClosingLeavesAnIndexThatIsRebuilt) {
  std::vector<std::uint8_t> dbf, cdx;
  {
    auto table = makeScores(100);
    table->indexes().createTag("SSN", "SSN");
    table->close();
  }
  {
    auto table = Table::open("/t/SCORES.DBF", options());
    for (int i = 0; i < 50; ++i) {
      table->append();
      table->setString("SSN", fmt::format("9{:02}-00-0000", i));
      table->post();
    }
    // The process dies here: what is on disk now is all a later open finds.
    dbf = fs.bytes("/t/SCORES.DBF");
    cdx = fs.bytes("/t/SCORES.CDX");
    // While the exclusive table stays open after its appends, the bag carries the under-way mark;
    // a clean close clears it to 0.
    EXPECT_EQ(bytes::getLe32(&cdx[cdx::header::kUnderWay]), cdx::kUnderWayMark);
    table->close();
    EXPECT_EQ(bytes::getLe32(&fs.bytes("/t/SCORES.CDX")[cdx::header::kUnderWay]), 0u);
  }
  // Putting back the snapshot taken before the close gives the next open the marked bag and a DBF
  // with all 150 records.
  fs.put("/t/SCORES.DBF", dbf);
  fs.put("/t/SCORES.CDX", cdx);
  auto table = Table::open("/t/SCORES.DBF", options());
  ASSERT_EQ(table->indexes().warnings().size(), 1u);
  EXPECT_EQ(table->indexes().verify(), std::nullopt);
  table->indexes().setOrder("SSN");
  // "949-00-0000" is the last appended key (i=49), so the seek lands on record 150.
  ASSERT_TRUE(table->indexes().seek("949-00-0000"));
  EXPECT_EQ(table->recno(), 150u);
}

// Appends to a shared indexed table, cut at every write in turn: the next open
// finds the indexes in step with the table, or rebuilds them, never wrong.
TEST_F(IndexSetTest, CrashAtEveryWriteOfIndexedAppendsNeverLeavesAWrongIndex) {
  MemoryFileSystem base;
  {
    OpenOptions o = options();
    o.fileSystem = &base;
    // The base table has 60 records, and both tags are built afterwards from that data. Each round
    // starts from a copy of it.
    auto table = Table::create("/t/M.DBF", parseFieldList("SSN,C,11,0;CODE,C,3,0;"), o);
    for (int i = 1; i <= 60; ++i) {
      table->append();
      table->setString("SSN", fmt::format("{:03}-00-{:04}", (i * 17) % 100, i));
      table->post();
    }
    table->indexes().createTag("SSN", "SSN");
    table->indexes().createTag("CODESSN", "CODE+SSN");
    table->close();
  }
  int rebuilt = 0, intact = 0;
  // Each round cuts at a later write. The crash is armed after the open, so it falls within the
  // appends or the close.
  for (std::uint64_t crashAt = 1; crashAt < 400; ++crashAt) {
    MemoryFileSystem disk;
    for (const char* file : {"/t/M.DBF", "/t/M.CDX"}) disk.put(file, base.bytes(file));
    FaultyFileSystem faulty(disk);
    OpenOptions o = options(ShareMode::Shared);
    o.fileSystem = &faulty;
    bool crashed = false;
    try {
      auto table = Table::open("/t/M.DBF", o);
      faulty.crashAtChange(crashAt);
      for (int i = 0; i < 40; ++i) {
        table->append();
        table->setString("SSN", fmt::format("{:03}-11-{:04}", (i * 31) % 100, i));
        table->setString("CODE", i % 2 ? "RD1" : "MA1");
        table->post();
      }
      table->close();
    } catch (const Error& error) {
      crashed = faulty.crashed();
      if (!crashed) FAIL() << error.what();
    }
    // A round that finishes without a crash means crashAt has passed the last write, so later
    // rounds would crash nowhere.
    if (!crashed) break;
    // The reopen goes straight to the disk copy, with no faults, and opens exclusively.
    OpenOptions after = options();
    after.fileSystem = &disk;
    auto table = Table::open("/t/M.DBF", after);
    if (!table->indexes().warnings().empty()) ++rebuilt; else ++intact;
    ASSERT_EQ(table->indexes().verify(), std::nullopt) << "crash at write " << crashAt;
  }
  // Both outcomes must occur: some cuts leave a marked bag that is rebuilt, and others leave a bag
  // already in step.
  EXPECT_GT(rebuilt, 0);
  EXPECT_GT(intact, 0);
}

// Edits that change indexed keys, deletes and recalls (a FOR tag), cut at every
// write in turn, exclusive and shared: an edited record is already counted, so
// only a mark made before its write lets the next open see a stale key.
TEST_F(IndexSetTest, CrashAtEveryWriteOfKeyChangingEditsNeverLeavesAWrongIndex) {
  MemoryFileSystem base;
  {
    OpenOptions o = options();
    o.fileSystem = &base;
    auto table = Table::create("/t/E.DBF", parseFieldList("SSN,C,11,0;CODE,C,3,0;"), o);
    for (int i = 1; i <= 60; ++i) {
      table->append();
      table->setString("SSN", fmt::format("{:03}-00-{:04}", (i * 17) % 100, i));
      table->setString("CODE", i % 2 ? "RD1" : "MA1");
      table->post();
    }
    table->indexes().createTag("SSN", "SSN");
    table->indexes().createTag("CODESSN", "CODE+SSN");
    // LIVE holds only records that are not deleted, so removes and recalls change its keys.
    table->indexes().createTag("LIVE", "SSN", TagOptions{"!DELETED()"});
    table->close();
  }
  for (ShareMode share : {ShareMode::Exclusive, ShareMode::Shared}) {
    int rebuilt = 0, intact = 0;
    std::uint64_t crashAt = 1;
    for (; crashAt < 1000; ++crashAt) {
      MemoryFileSystem disk;
      for (const char* file : {"/t/E.DBF", "/t/E.CDX"}) disk.put(file, base.bytes(file));
      FaultyFileSystem faulty(disk);
      OpenOptions o = options(share);
      o.fileSystem = &faulty;
      std::uint32_t edited = 0;
      bool crashed = false;
      try {
        auto table = Table::open("/t/E.DBF", o);
        faulty.crashAtChange(crashAt);
        for (int i = 0; i < 15; ++i) {
          // Visits records 1, 5, 9, ..., 57. Rounds i=3, 8, 13 delete records 13, 33, 53, and
          // rounds i=4, 9, 14 recall the record deleted in the round before. The other rounds set
          // a new SSN, such as "902-11-0002" for i=2.
          table->go(static_cast<std::uint32_t>(1 + i * 4));
          // edited tracks the last record touched, which the check after a crash looks up.
          edited = table->recno();
          if (i % 5 == 3) {
            table->remove();
          } else if (i % 5 == 4) {
            table->go(edited - 4);  // deleted one step before
            edited = table->recno();
            table->recall();
          } else {
            table->setString("SSN", fmt::format("9{:02}-11-{:04}", i, i));
            table->post();
          }
        }
        table->close();
      } catch (const Error& error) {
        crashed = faulty.crashed();
        if (!crashed) FAIL() << error.what();
      }
      if (!crashed) break;
      OpenOptions after = options();
      after.fileSystem = &disk;
      auto table = Table::open("/t/E.DBF", after);
      if (!table->indexes().warnings().empty()) ++rebuilt; else ++intact;
      ASSERT_EQ(table->indexes().verify(), std::nullopt) << "crash at write " << crashAt;
      // The record's SSN on disk, old or new, must be found in the SSN tag and lead back to that
      // record. Every SSN here is unique, so the seek cannot land on another record.
      table->go(edited);
      std::string key = table->getString("SSN");
      table->indexes().setOrder("SSN");
      ASSERT_TRUE(table->indexes().seek(key)) << "crash at write " << crashAt;
      EXPECT_EQ(table->recno(), edited) << "crash at write " << crashAt;
    }
    // Reaching 1000 would mean the rounds never got past the last write.
    EXPECT_LT(crashAt, 1000u);
    EXPECT_GT(rebuilt, 0);
    EXPECT_GT(intact, 0);
  }
}

TEST_F(IndexSetTest, IndexOutOfStepWithItsTableIsRebuilt) {
  std::vector<std::uint8_t> bigIndex;
  {
    auto table = makeScores(400);
    IndexSet& indexes = table->indexes();
    indexes.createTag("SSN", "SSN");
    table->close();
  }
  // A copy of the 400-record bag, put back later beside the emptied table.
  bigIndex = fs.bytes("/t/SCORES.CDX");
  {
    auto table = Table::open("/t/SCORES.DBF", options());
    table->zap();  // without its indexes open
    table->close();
  }
  // The bag now names 400 records that the empty table lacks, and the open must notice this and
  // rebuild with one warning.
  fs.put("/t/SCORES.CDX", bigIndex);
  auto table = Table::open("/t/SCORES.DBF", options());
  IndexSet& indexes = table->indexes();
  EXPECT_EQ(indexes.warnings().size(), 1u);
  EXPECT_EQ(indexes.verify(), std::nullopt);
}

TEST_F(IndexSetTest, VerifyReportsAKeyThatNoLongerMatchesItsRecord) {
  {
    auto table = makeScores(50);
    IndexSet& indexes = table->indexes();
    indexes.createTag("SSN", "SSN");
    table->close();
  }
  {
    // The record changes behind the index's back, in the file's bytes.
    auto& raw = fs.bytes("/t/SCORES.DBF");
    // Bytes 8 and 10 of a DBF header hold the header length and the record length, little-endian.
    std::uint16_t headerLength = bytes::getLe16(&raw[8]), recordLength = bytes::getLe16(&raw[10]);
    // Records start after the header, so record 10 begins 9 record lengths in. The +1 skips its
    // deletion flag to reach SSN, the first field, which is 11 bytes wide.
    std::size_t ssn = headerLength + 9u * recordLength + 1;
    std::fill(raw.begin() + static_cast<std::ptrdiff_t>(ssn), raw.begin() + static_cast<std::ptrdiff_t>(ssn + 11), 'Z');
  }
  auto table = Table::open("/t/SCORES.DBF", options());
  IndexSet& indexes = table->indexes();
  auto problem = indexes.verify();
  ASSERT_TRUE(problem.has_value());
  // verify names the mismatch, and a reindex from the records clears it.
  EXPECT_NE(problem->find("does not match"), std::string::npos) << *problem;
  indexes.reindex();
  EXPECT_EQ(indexes.verify(), std::nullopt);
}

}  // namespace
}  // namespace xbase
