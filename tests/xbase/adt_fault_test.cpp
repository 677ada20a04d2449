// Fail or cut off the 1st, 2nd, ... change to disk of an append to an encrypted
// ADT table with its encrypted .adi: afterwards it opens with its password and
// holds either the old or the new records, never a third state, and its index
// (rebuilt when the cut left it out of step) agrees with them.

#include <gtest/gtest.h>

#include "xbase/error.h"
#include "xbase/faulty_file_system.h"
#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/memory_file_system.h"
#include "xbase/table.h"

namespace xbase {
namespace {

constexpr const char* kPath = "/f/BACKUP.ADT";

OpenOptions options(FileSystem& fs, ShareMode share) {
  OpenOptions o;
  o.fileSystem = &fs;
  o.share = share;
  o.password = "KRODSVEN";
  return o;
}

std::vector<std::string> contents(FileSystem& fs) {
  auto t = Table::open(kPath, options(fs, ShareMode::Shared));
  std::vector<std::string> rows;
  for (bool more = t->first(); more; more = t->next()) {
    rows.push_back(t->getTrimmed("SSN") + (t->isDeleted() ? "*" : "") + "|" + t->getMemo("NOTE"));
  }
  EXPECT_EQ(t->indexes().verify(), std::nullopt);
  t->indexes().setOrder("SSN");
  EXPECT_TRUE(t->indexes().seek(std::to_string(rows.size())));
  return rows;
}

void seed(MemoryFileSystem& fs) {
  auto t = Table::create(kPath, parseFieldList("SSN,C,11,0;NOTE,M,10,0;"), options(fs, ShareMode::Exclusive));
  for (int i = 1; i <= 3; ++i) {
    t->append();
    t->setString("SSN", std::to_string(i));
    t->setMemo("NOTE", "note " + std::to_string(i));
    t->post();
  }
  t->indexes().createTag("SSN", "SSN");
}

void appendOne(Table& t) {
  t.append();
  t.setString("SSN", "4");
  t.setMemo("NOTE", "a longer note for record 4, over one block of the memo file: " + std::string(80, '4'));
  t.post();
}

class AdtFaults : public ::testing::TestWithParam<ShareMode> {};

TEST_P(AdtFaults, EveryInterruptedAppendLeavesOldOrNewState) {
  MemoryFileSystem clean;
  seed(clean);
  const auto oldRows = contents(clean);
  appendOne(*Table::open(kPath, options(clean, GetParam())));
  const auto newRows = contents(clean);
  ASSERT_NE(oldRows, newRows);

  for (const bool crash : {true, false}) {
    for (std::uint64_t n = 1;; ++n) {
      SCOPED_TRACE(std::string(crash ? "crash at change " : "fail change ") + std::to_string(n));
      MemoryFileSystem disk;
      seed(disk);
      FaultyFileSystem faulty(disk);
      OpenOptions o = options(faulty, GetParam());
      o.lockTries = 1;
      bool failed = false;
      {
        auto t = Table::open(kPath, o);
        crash ? faulty.crashAtChange(n) : faulty.failChange(n);
        try {
          appendOne(*t);
        } catch (const Error& e) {
          EXPECT_EQ(e.kind(), ErrorKind::Io) << e.what();
          failed = true;
        }
        faulty.heal();
        if (failed) t->cancel();
      }
      const auto rows = contents(disk);
      if (failed) {
        EXPECT_EQ(rows, oldRows);
      } else {
        EXPECT_EQ(rows, newRows);
        break;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, AdtFaults, ::testing::Values(ShareMode::Exclusive, ShareMode::Shared),
                         [](const ::testing::TestParamInfo<ShareMode>& p) {
                           return std::string(p.param == ShareMode::Exclusive ? "Exclusive" : "Shared");
                         });

}  // namespace
}  // namespace xbase
