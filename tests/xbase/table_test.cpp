// Table behaviour on in-memory files: values, edits, navigation, filters, memos,
// zap, pack and copies.

#include <gtest/gtest.h>

#include "xbase/error.h"
#include "xbase/field_list.h"
#include "xbase/memory_file_system.h"
#include "xbase/table.h"

namespace xbase {
namespace {

constexpr const char* kSpec = "SSN,C,11,0;CODE,C,3,0;SCORE,N,6,1;DATE,D,8,0;DONE,L,1,0;NOTE,M,10,0;IMAGE,B,10,0;";

class TableTest : public ::testing::Test {
 protected:
  OpenOptions options(ShareMode share = ShareMode::Exclusive) {
    OpenOptions o;
    o.share = share;
    o.fileSystem = &fs;
    o.lockTries = 1;
    return o;
  }
  std::unique_ptr<Table> make(const char* entry = kSpec) { return Table::create("/t/T.DBF", parseFieldList(entry), options()); }
  std::unique_ptr<Table> reopen(ShareMode share = ShareMode::Exclusive) { return Table::open("/t/T.DBF", options(share)); }

  void addRecord(Table& t, const std::string& ssn, const std::string& code, double score) {
    t.append();
    t.setString("SSN", ssn);
    t.setString("CODE", code);
    t.setDouble("SCORE", score);
    t.post();
  }

  MemoryFileSystem fs;
};

// Each value written here is read back only after close and reopen, so this checks what reached
// the file and not just the record buffer. Record 2 is appended and posted with nothing set, which
// is how the blank cases further down are produced.
TEST_F(TableTest, WrittenValuesReadBackAfterReopen) {
  {
    auto t = make();
    // 0xF5 is the version a kSpec table gets because it has memo fields; the plain-table test
    // below gets 0x03 without them.
    EXPECT_EQ(t->version(), 0xF5);
    t->append();
    // The field name is lower case here but upper case when read back, so field lookup ignores
    // case.
    t->setString("ssn", "123-45-6789");
    t->setString("CODE", "RD1");
    t->setDouble("SCORE", 12.25);
    t->setDate("DATE", Date::fromYmd(2026, 2, 28));
    t->setLogical("DONE", true);
    t->setMemo("NOTE", "{\\rtf1 hello}\r\n");
    // The explicit length of 8 keeps the leading NUL byte; the 0x1A, 0xFF and CR LF bytes must
    // also come back unchanged from the memo file.
    t->setMemo("IMAGE", std::string("\x00\x1a\xff\r\nPNG", 8));
    t->post();
    t->append();
    t->post();
    t->close();
  }
  auto t = reopen();
  ASSERT_EQ(t->recordCount(), 2u);
  ASSERT_TRUE(t->first());
  EXPECT_EQ(t->getString("SSN"), "123-45-6789");
  EXPECT_EQ(t->getString("CODE"), "RD1");
  EXPECT_EQ(t->rawField(*t->fieldIndex("SCORE")), "  12.2");  // rounded half to even like the binary value
  EXPECT_EQ(t->rawField(*t->fieldIndex("DATE")), "20260228");
  EXPECT_EQ(t->getDate("DATE"), Date::fromYmd(2026, 2, 28));
  EXPECT_TRUE(t->getLogical("DONE"));
  EXPECT_EQ(t->getMemo("NOTE"), "{\\rtf1 hello}\r\n");
  EXPECT_EQ(t->getMemo("IMAGE"), std::string("\x00\x1a\xff\r\nPNG", 8));
  // IMAGE is declared with type B in kSpec but reads back from the header as type 'W'.
  EXPECT_EQ(t->field(*t->fieldIndex("IMAGE")).type, 'W');
  ASSERT_TRUE(t->next());
  // A character field left blank reads back as its full width of 11 spaces, not as an empty
  // string.
  EXPECT_EQ(t->getString("SSN"), std::string(11, ' '));
  EXPECT_TRUE(t->isBlank("SCORE"));
  EXPECT_EQ(t->getInteger("SCORE"), 0);
  EXPECT_TRUE(t->getDate("DATE").empty());
  // A logical field left blank holds a space rather than 'F'.
  EXPECT_EQ(t->rawField(*t->fieldIndex("DONE")), " ");
  EXPECT_EQ(t->getMemo("NOTE"), "");
  EXPECT_EQ(t->rawField(*t->fieldIndex("NOTE")), std::string(10, ' '));
  EXPECT_FALSE(t->next());
  EXPECT_TRUE(t->eof());

  const auto& bytes = fs.bytes("/t/T.DBF");
  // The file size adds up from a 32-byte header, 7 field descriptors of 32 bytes each, one byte
  // ending the field list, two records, and one trailing 0x1A byte.
  EXPECT_EQ(bytes.size(), 32u + 7 * 32 + 1 + 2u * t->recordLength() + 1);
  EXPECT_EQ(bytes.back(), 0x1A);
}

TEST_F(TableTest, StructuralIndexFlagIsKeptInTheHeader) {
  make()->setHasStructuralIndex(true);
  EXPECT_EQ(fs.bytes("/t/T.DBF")[28], 0x01);
  auto t = reopen();
  EXPECT_TRUE(t->hasStructuralIndex());
  t->setHasStructuralIndex(false);
  EXPECT_EQ(fs.bytes("/t/T.DBF")[28], 0x00);
}

TEST_F(TableTest, TableWithoutMemosIsPlainDbaseWithoutMemoFile) {
  auto t = make("SSN,C,11,0;");
  // A table with no memo field gets version 0x03 and creates no T.FPT.
  EXPECT_EQ(t->version(), 0x03);
  EXPECT_FALSE(fs.exists("/t/T.FPT"));
}

TEST_F(TableTest, RefusedValuesLeaveTheFieldAsItWas) {
  auto t = make();
  addRecord(*t, "1", "A", 1.5);
  struct Case {
    const char* field;
    Value value;
  };
  // Each case should be refused with InvalidArgument. 123456.0 does not fit a six-wide,
  // one-decimal numeric field; "12x" is not a number; the date is given as text in a refused form
  // and then as a number; "maybe" is not a logical. The NOTE case is handled separately in the
  // loop.
  const Case cases[] = {
      {"SCORE", 123456.0}, {"SCORE", std::string("12x")}, {"DATE", std::string("2026-01-01")},
      {"DATE", 3.0},       {"DONE", std::string("maybe")}, {"NOTE", Value{}},
  };
  for (const auto& c : cases) {
    if (std::string(c.field) == "NOTE") {
      // Putting a memo into the character field SSN must throw; only the exception type is checked
      // here.
      EXPECT_THROW(t->setMemo("SSN", "x"), Error);
      continue;
    }
    try {
      t->setValue(c.field, c.value);
      ADD_FAILURE() << c.field;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::InvalidArgument) << e.what();
    }
  }
  // After post, SCORE still holds 1.5, which shows that every refused setValue left the buffer
  // untouched.
  t->post();
  EXPECT_EQ(t->getDouble("SCORE"), 1.5);
  EXPECT_THROW(t->getString("NOPE"), Error);
  EXPECT_THROW(t->getDate("SCORE"), Error);
}

TEST_F(TableTest, TextAndNumbersConvertBothWays) {
  auto t = make();
  t->append();
  // The surrounding spaces are trimmed. -3.25 is then stored with one decimal as "-3.2", rounding
  // half to even as in the test above.
  t->setString("SCORE", " -3.25 ");
  // An integer put into a character field is stored left-aligned and padded to the width of 3.
  t->setInteger("CODE", 42);
  t->setString("DONE", "y");
  t->post();
  EXPECT_EQ(t->rawField(*t->fieldIndex("SCORE")), "  -3.2");
  EXPECT_EQ(t->getString("CODE"), "42 ");
  EXPECT_EQ(t->getInteger("CODE"), 42);
  EXPECT_EQ(t->rawField(*t->fieldIndex("DONE")), "T");
  // An empty string makes the numeric field blank rather than zero.
  t->setString("SCORE", "");
  t->post();
  EXPECT_TRUE(t->isBlank("SCORE"));
}

TEST_F(TableTest, EditCancelDeleteRecall) {
  auto t = make();
  addRecord(*t, "1", "A", 1);
  addRecord(*t, "2", "B", 2);
  t->go(1);
  t->setString("CODE", "X");
  EXPECT_TRUE(t->editing());
  // cancel throws away the unposted edit, so CODE reads "A" again.
  t->cancel();
  EXPECT_EQ(t->getTrimmed("CODE"), "A");
  t->setString("CODE", "Y");
  t->next();  // navigation posts
  t->go(1);
  EXPECT_EQ(t->getTrimmed("CODE"), "Y");
  // The deletion mark is written to the file; the reopen below still sees it.
  t->remove();
  EXPECT_TRUE(t->isDeleted());
  t->close();
  t = reopen();
  t->go(1);
  EXPECT_TRUE(t->isDeleted());
  t->recall();
  EXPECT_FALSE(t->isDeleted());
  // A cancelled append adds no record and goes back to the record that was current before it, so
  // recno is 1 and the count stays 2.
  t->append();
  t->cancel();
  EXPECT_EQ(t->recno(), 1u);
  EXPECT_EQ(t->recordCount(), 2u);
}

TEST_F(TableTest, NavigationEnds) {
  auto t = make();
  // On an empty table, first fails and leaves both eof and bof set.
  EXPECT_FALSE(t->first());
  EXPECT_TRUE(t->eof());
  EXPECT_TRUE(t->bof());
  for (int i = 1; i <= 3; ++i) addRecord(*t, std::to_string(i), "A", i);
  ASSERT_TRUE(t->last());
  EXPECT_EQ(t->recno(), 3u);
  EXPECT_FALSE(t->next());
  EXPECT_TRUE(t->eof());
  // prior from the eof position lands on the last record, 3.
  ASSERT_TRUE(t->prior());
  EXPECT_EQ(t->recno(), 3u);
  t->first();
  // prior from record 1 fails, sets bof and keeps recno at 1.
  EXPECT_FALSE(t->prior());
  EXPECT_TRUE(t->bof());
  EXPECT_EQ(t->recno(), 1u);
  // go accepts only numbers from 1 to recordCount.
  EXPECT_THROW(t->go(4), Error);
  EXPECT_THROW(t->go(0), Error);
}

TEST_F(TableTest, FilterHidesRecordsFromNavigationAndCount) {
  auto t = make();
  const char* codes[] = {"MA1", "RD1", "MA1", "LAN", "MA1"};
  // Scores are 0 to 4. MA1 sits at records 1, 3 and 5 with scores 0, 2 and 4, so SCORE > 0 drops
  // record 1 and leaves records 3 and 5.
  for (int i = 0; i < 5; ++i) addRecord(*t, std::to_string(i + 1), codes[i], i);
  t->setFilter("CODE = \"MA1\" .AND. SCORE > 0");
  EXPECT_EQ(t->visibleCount(), 2u);
  std::vector<std::uint32_t> seen;
  for (bool more = t->first(); more; more = t->next()) seen.push_back(t->recno());
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{3, 5}));
  ASSERT_TRUE(t->last());
  ASSERT_TRUE(t->prior());
  EXPECT_EQ(t->recno(), 3u);
  // Both a syntax error and an expression that gives a character value instead of a logical are
  // refused.
  EXPECT_THROW(t->setFilter("CODE +"), Error);
  EXPECT_THROW(t->setFilter("CODE"), Error);
  t->clearFilter();
  EXPECT_EQ(t->visibleCount(), 5u);
}

TEST_F(TableTest, MemoRewrittenInPlaceWhenItFitsElseAppended) {
  auto t = make();
  t->append();
  // The memo file header fills 512 bytes, which is eight 64-byte blocks, so the first memo goes to
  // block 8.
  t->setMemo("NOTE", std::string(40, 'a'));  // 48 bytes: one 64-byte block
  t->post();
  const std::string first = t->rawField(*t->fieldIndex("NOTE"));
  EXPECT_EQ(first, "         8");
  const auto sizeBefore = fs.bytes("/t/T.FPT").size();

  // 56 bytes plus the 8-byte block header is exactly 64, so the memo is rewritten in block 8 and
  // the file does not grow.
  t->setMemo("NOTE", std::string(56, 'b'));  // still one block
  t->post();
  EXPECT_EQ(t->rawField(*t->fieldIndex("NOTE")), first);
  EXPECT_EQ(fs.bytes("/t/T.FPT").size(), sizeBefore);

  // 100 plus 8 is 108 bytes, which needs two blocks. The memo is appended at the free block 9, and
  // the next free block becomes 9 + 2 = 11.
  t->setMemo("NOTE", std::string(100, 'c'));  // two blocks: appended
  t->post();
  EXPECT_EQ(t->rawField(*t->fieldIndex("NOTE")), "         9");
  EXPECT_EQ(t->getMemo("NOTE"), std::string(100, 'c'));
  const auto& fpt = fs.bytes("/t/T.FPT");
  EXPECT_EQ(fpt[3], 11);  // next free block, big-endian
  EXPECT_EQ(fpt[7], 64);  // block size

  // An empty memo clears the pointer to spaces instead of pointing to a block.
  t->setMemo("NOTE", "");
  t->post();
  EXPECT_EQ(t->rawField(*t->fieldIndex("NOTE")), std::string(10, ' '));
}

TEST_F(TableTest, PackDropsDeletedRecordsAndKeepsMemos) {
  auto t = make();
  for (int i = 1; i <= 5; ++i) {
    addRecord(*t, std::to_string(i), "A", i);
    t->setMemo("NOTE", "memo " + std::to_string(i));
    t->post();
  }
  // Records 2 and 4 are deleted. Each memo stays with its surviving record, and the temporary
  // ".pack" file is gone afterwards.
  t->go(2);
  t->remove();
  t->go(4);
  t->remove();
  t->pack();
  ASSERT_EQ(t->recordCount(), 3u);
  std::vector<std::string> left;
  for (bool more = t->first(); more; more = t->next()) left.push_back(t->getTrimmed("SSN") + t->getMemo("NOTE"));
  EXPECT_EQ(left, (std::vector<std::string>{"1memo 1", "3memo 3", "5memo 5"}));
  EXPECT_FALSE(fs.exists("/t/T.DBF.pack"));
  t->close();
  EXPECT_EQ(reopen()->recordCount(), 3u);
}

TEST_F(TableTest, ZapEmptiesTableAndMemos) {
  auto t = make();
  addRecord(*t, "1", "A", 1);
  t->setMemo("NOTE", "x");
  t->post();
  t->zap();
  EXPECT_EQ(t->recordCount(), 0u);
  EXPECT_TRUE(t->eof());
  // After zap, the table is back to its header, the field descriptors, the byte ending the field
  // list and the trailing 0x1A. The memo file shrinks to its 512-byte header.
  EXPECT_EQ(fs.bytes("/t/T.DBF").size(), 32u + 7 * 32 + 1 + 1);
  EXPECT_EQ(fs.bytes("/t/T.FPT").size(), 512u);
  addRecord(*t, "2", "B", 2);
  // Numbering starts again at 1 after zap.
  EXPECT_EQ(t->recno(), 1u);
}

TEST_F(TableTest, WholeTableOperationsNeedExclusiveWritableOpen) {
  make()->close();
  auto shared = reopen(ShareMode::Shared);
  // zap and pack are refused on a shared open.
  EXPECT_THROW(shared->zap(), Error);
  EXPECT_THROW(shared->pack(), Error);
  shared.reset();
  OpenOptions readOnly = options();
  readOnly.access = AccessMode::ReadOnly;
  auto ro = Table::open("/t/T.DBF", readOnly);
  try {
    // On a read-only open, append fails with the ReadOnly kind.
    ro->append();
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::ReadOnly);
  }
}

TEST_F(TableTest, CopiesCarryStructureRecordsAndMemos) {
  auto t = make();
  for (int i = 1; i <= 4; ++i) {
    addRecord(*t, std::to_string(i), i % 2 ? "ODD" : "EVN", i);
    t->setMemo("NOTE", std::string(i * 30, 'n'));
    t->post();
  }
  t->setHasStructuralIndex(true);
  // The structural index flag set above is not carried to the empty copy, but a memo file is still
  // created because the structure has a memo field.
  t->copyStructureTo("/t/EMPTY.DBF");
  auto empty = Table::open("/t/EMPTY.DBF", options());
  EXPECT_EQ(empty->recordCount(), 0u);
  EXPECT_EQ(empty->fields().size(), t->fields().size());
  EXPECT_FALSE(empty->hasStructuralIndex());
  EXPECT_TRUE(fs.exists("/t/EMPTY.FPT"));

  t->setFilter("CODE = \"ODD\"");
  // copyTo honours the filter. The ODD records are 1 and 3, so record 2 of the copy is source
  // record 3, whose memo is 3 * 30 = 90 bytes.
  t->copyTo("/t/ODD.DBF");
  auto odd = Table::open("/t/ODD.DBF", options());
  ASSERT_EQ(odd->recordCount(), 2u);
  odd->go(2);
  EXPECT_EQ(odd->getTrimmed("SSN"), "3");
  EXPECT_EQ(odd->getMemo("NOTE"), std::string(90, 'n'));
}

TEST_F(TableTest, AppendFromMatchesFieldsByNameAndConverts) {
  auto source = Table::create("/t/S.DBF", parseFieldList("CODE,N,4,0;SSN,C,11,0;EXTRA,C,5,0;DATE,C,8,0;NOTE,C,20,0;"),
                              options());
  source->append();
  source->setInteger("CODE", 7);
  source->setString("SSN", "111-22-3333");
  source->setString("DATE", "20250131");
  source->setString("NOTE", "short text");
  source->post();
  source->append();
  source->post();
  auto target = make();
  // Fields are matched by name. The numeric CODE 7 becomes the text "7  ", the character DATE
  // "20250131" becomes a date, and the character NOTE becomes a memo. EXTRA has no matching field
  // and is dropped.
  EXPECT_EQ(target->appendFrom(*source), 2u);
  target->go(1);
  EXPECT_EQ(target->getString("CODE"), "7  ");
  EXPECT_EQ(target->getString("SSN"), "111-22-3333");
  EXPECT_EQ(target->getDate("DATE"), Date::fromYmd(2025, 1, 31));
  EXPECT_EQ(target->getMemo("NOTE"), "short text");
  target->go(2);
  // The blank source row gives a blank CODE and an empty memo.
  EXPECT_EQ(target->getString("CODE"), "   ");
  EXPECT_EQ(target->getMemo("NOTE"), "");
  // A table cannot append from itself.
  EXPECT_THROW(target->appendFrom(*target), Error);
}

TEST_F(TableTest, ExclusiveOpenShutsOutOthers) {
  make()->close();
  auto exclusive = reopen(ShareMode::Exclusive);
  // While an exclusive open is held, both shared and exclusive opens fail with Locked. Two shared
  // opens can coexist, but they block an exclusive one.
  for (ShareMode mode : {ShareMode::Shared, ShareMode::Exclusive}) {
    try {
      reopen(mode);
      ADD_FAILURE();
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Locked);
    }
  }
  exclusive.reset();
  auto a = reopen(ShareMode::Shared);
  auto b = reopen(ShareMode::Shared);
  EXPECT_THROW(reopen(ShareMode::Exclusive), Error);
}

TEST_F(TableTest, SharedEditsLockTheRecordAndSeeOthersAppends) {
  make()->close();
  auto a = reopen(ShareMode::Shared);
  auto b = reopen(ShareMode::Shared);
  addRecord(*a, "1", "A", 1);
  // b sees a's appended record without reopening.
  EXPECT_EQ(b->recordCount(), 1u);
  ASSERT_TRUE(b->first());
  a->go(1);
  a->setString("CODE", "AAA");  // holds the record lock until post
  try {
    // a's unposted edit holds the record lock, so b's edit fails with Locked.
    b->setString("CODE", "BBB");
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Locked);
  }
  a->post();
  b->setString("SSN", "9");  // re-reads the record first: a's change survives
  b->post();
  a->go(1);
  EXPECT_EQ(a->getTrimmed("CODE"), "AAA");
  EXPECT_EQ(a->getTrimmed("SSN"), "9");
  addRecord(*b, "2", "B", 2);
  a->go(1);
  // a sees the record b appended, without reopening.
  EXPECT_TRUE(a->next());
  EXPECT_EQ(a->recno(), 2u);
}

}  // namespace
}  // namespace xbase
