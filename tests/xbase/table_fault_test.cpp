// Fail or cut off the 1st, 2nd, ... change to disk of an append and of a pack:
// afterwards the table opens and holds either the old or the new records.

#include <gtest/gtest.h>

#include "xbase/error.h"
#include "xbase/faulty_file_system.h"
#include "xbase/field_list.h"
#include "xbase/memory_file_system.h"
#include "xbase/table.h"

namespace xbase {
namespace {

// Renders each record as SSN, then "*" if deleted, then "|" and the memo text, so any change to
// data, deletion marks or memos changes the list.
std::vector<std::string> contents(FileSystem& fs) {
  OpenOptions o;
  o.fileSystem = &fs;
  auto t = Table::open("/f/T.DBF", o);
  std::vector<std::string> rows;
  for (bool more = t->first(); more; more = t->next()) {
    rows.push_back(t->getTrimmed("SSN") + (t->isDeleted() ? "*" : "") + "|" + t->getMemo("NOTE"));
  }
  return rows;
}

void seed(MemoryFileSystem& fs) {
  OpenOptions o;
  o.fileSystem = &fs;
  o.share = ShareMode::Exclusive;
  auto t = Table::create("/f/T.DBF", parseFieldList("SSN,C,11,0;NOTE,M,10,0;"), o);
  for (int i = 1; i <= 4; ++i) {
    t->append();
    t->setString("SSN", std::to_string(i));
    t->setMemo("NOTE", "note " + std::to_string(i));
    t->post();
  }
  // Record 2 is marked deleted, so pack has a record to remove and contents shows "2*".
  t->go(2);
  t->remove();
}

struct Operation {
  const char* name;
  ShareMode share;
  void (*run)(Table&);
};

void appendOne(Table& t) {
  t.append();
  t.setString("SSN", "5");
  t.setMemo("NOTE", "note 5");
  t.post();
}

void packTable(Table& t) { t.pack(); }

class TableFaults : public ::testing::TestWithParam<Operation> {};

TEST_P(TableFaults, EveryInterruptedChangeLeavesOldOrNewState) {
  const Operation& op = GetParam();
  MemoryFileSystem clean;
  seed(clean);
  const auto oldRows = contents(clean);
  {
    OpenOptions o;
    o.fileSystem = &clean;
    o.share = op.share;
    auto t = Table::open("/f/T.DBF", o);
    // Running the operation once on an unfaulted copy gives newRows. The ASSERT_NE then confirms
    // the operation changes something visible.
    op.run(*t);
  }
  const auto newRows = contents(clean);
  ASSERT_NE(oldRows, newRows);

  for (const bool crash : {true, false}) {
    // n counts the disk changes the operation makes. Each pass faults change n on a fresh copy,
    // and the loop ends at the first n where the operation completes, which must then show
    // newRows.
    for (std::uint64_t n = 1;; ++n) {
      SCOPED_TRACE(std::string(crash ? "crash at change " : "fail change ") + std::to_string(n));
      MemoryFileSystem disk;
      seed(disk);
      FaultyFileSystem faulty(disk);
      OpenOptions o;
      o.fileSystem = &faulty;
      o.share = op.share;
      // Locks are tried only once.
      o.lockTries = 1;
      bool failed = false;
      {
        auto t = Table::open("/f/T.DBF", o);
        crash ? faulty.crashAtChange(n) : faulty.failChange(n);
        try {
          op.run(*t);
        } catch (const Error& e) {
          EXPECT_EQ(e.kind(), ErrorKind::Io) << e.what();
          failed = true;
        }
        // Faults are healed before cancel, so the rollback and the reopen in contents run on a
        // working disk.
        faulty.heal();
        if (failed) t->cancel();
      }
      const auto rows = contents(disk);
      // Holds in both modes. A reported Io error must also leave exactly the old rows.
      EXPECT_TRUE(rows == oldRows || rows == newRows) << "third state after " << n << " changes";
      if (failed) {
        EXPECT_EQ(rows, oldRows);
      } else {
        EXPECT_EQ(rows, newRows);
        break;
      }
    }
  }
}

std::string CaseName(const ::testing::TestParamInfo<Operation>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Operations, TableFaults,
                         ::testing::Values(Operation{"AppendExclusive", ShareMode::Exclusive, appendOne},
                                           Operation{"AppendShared", ShareMode::Shared, appendOne},
                                           Operation{"Pack", ShareMode::Exclusive, packTable}),
                         CaseName);

}  // namespace
}  // namespace xbase
