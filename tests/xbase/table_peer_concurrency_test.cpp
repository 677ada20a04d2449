// Our processes and another engine's (FoxProPeer: its own writer, its own lock
// offsets) append and edit one table with memos at the same time, on a table
// with a structural index and on one without: every record arrives once, every
// memo reads back whole, no two memos share a block, no increment is lost.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <map>

#include "xbase/field_list.h"
#include "xbase/foxpro_peer.h"
#include "xbase/index_set.h"
#include "xbase/table.h"
#include "xbase/table_test_support.h"

namespace xbase {
namespace {

constexpr int kWorkers = 3;
constexpr int kRecordsPerWriter = 150;
constexpr int kRounds = 2;

// Several blocks long, of a length that varies, so that blocks handed out twice
// overlap other memos.
std::string memoFor(const std::string& ssn) {
  std::string text;
  while (text.size() < 90 + ssn.size() * 13) text += "memo of " + ssn + "; ";
  return text;
}

int runWorker(const std::string& path, int worker) {
  try {
    OpenOptions options;
    options.lockTries = 20000;
    options.lockRetryDelay = std::chrono::milliseconds(1);
    auto table = Table::open(path, options);
    for (int i = 0; i < kRecordsPerWriter; ++i) {
      const std::string ssn = fmt::format("W{}-{}", worker, i);
      table->append();
      table->setString("SSN", ssn);
      table->setMemo("NOTE", memoFor(ssn));
      table->post();
      table->go(1);
      table->edit();
      table->setInteger("COUNTER", table->getInteger("COUNTER") + 1);
      table->setMemo("NOTE", std::string(40 + i * 7, 'w'));
      table->post();
    }
    table->close();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "worker %d: %s\n", worker, e.what());
    return 1;
  }
}

std::string peerSsn(int i) { return fmt::format("P-{}", i); }

// The peer cannot keep a CDX up to date, so on an indexed table it gives memos
// to records made for it beforehand (records 2 on) instead of appending.
int runPeer(const std::string& path, const std::string& memoPath, bool indexed) {
  try {
    testing::FoxProPeer peer(path, memoPath);
    for (int i = 0; i < kRecordsPerWriter; ++i) {
      if (indexed) {
        peer.bump(static_cast<std::uint32_t>(i) + 2, "COUNTER", "NOTE", memoFor(peerSsn(i)));
      } else {
        peer.append({{"SSN", peerSsn(i)}, {"COUNTER", "       1"}, {"NOTE", memoFor(peerSsn(i))}});
      }
      peer.bump(1, "COUNTER", "NOTE", std::string(50 + i * 5, 'p'));
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "peer: %s\n", e.what());
    return 1;
  }
}

class TablePeerConcurrency : public ::testing::TestWithParam<bool> {};

TEST_P(TablePeerConcurrency, EveryRecordAndMemoArrivesOnceAndWhole) {
  const bool indexed = GetParam();
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    testing::ScratchDir dir;
    const std::string path = dir.file("MASTER.DBF");
    {
      OpenOptions exclusive;
      exclusive.share = ShareMode::Exclusive;
      auto table = Table::create(path, parseFieldList("SSN,C,11,0;COUNTER,N,8,0;NOTE,M,10,0;"), exclusive);
      table->append();
      table->setString("SSN", "COUNTER");
      table->setInteger("COUNTER", 0);
      table->post();
      if (indexed) {
        for (int i = 0; i < kRecordsPerWriter; ++i) {
          table->append();
          table->setString("SSN", peerSsn(i));
          table->setInteger("COUNTER", 0);
          table->post();
        }
        table->indexes().createTag("SSN", "SSN");
      }
    }
    std::vector<pid_t> children;
    for (int w = 0; w < kWorkers; ++w) {
      const pid_t pid = ::fork();
      if (pid == 0) ::_exit(runWorker(path, w));
      children.push_back(pid);
    }
    const pid_t peer = ::fork();
    if (peer == 0) ::_exit(runPeer(path, dir.file("MASTER.FPT"), indexed));
    children.push_back(peer);
    for (pid_t pid : children) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    auto table = Table::open(path);
    constexpr int kWriters = kWorkers + 1;
    ASSERT_EQ(table->recordCount(), 1u + kWriters * kRecordsPerWriter);
    std::map<std::string, int> seen;
    for (bool more = table->first(); more; more = table->next()) {
      const std::string ssn = table->getTrimmed("SSN");
      if (table->recno() == 1) {
        EXPECT_EQ(table->getInteger("COUNTER"), (kWorkers + 1) * kRecordsPerWriter);
        continue;
      }
      ++seen[ssn];
      EXPECT_EQ(table->getMemo("NOTE"), memoFor(ssn)) << ssn;
      if (ssn[0] == 'P') {
        EXPECT_EQ(table->getInteger("COUNTER"), 1) << ssn;
      }
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kWriters * kRecordsPerWriter));
    for (const auto& [ssn, count] : seen) EXPECT_EQ(count, 1) << ssn;
    EXPECT_EQ(table->checkMemos(), std::vector<std::string>{});
    if (indexed) {
      EXPECT_EQ(table->indexes().verify(), std::nullopt);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, TablePeerConcurrency, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "WithStructuralIndex" : "WithoutIndex"; });

}  // namespace
}  // namespace xbase
