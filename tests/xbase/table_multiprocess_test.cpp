// Several processes append to and edit one table at once through the lock
// scheme: every record arrives exactly once, every memo reads back whole, no
// two memos share a block, and no increment is lost. Among them the xbase tool,
// and another engine's process (FoxProPeer: its own writer, its own lock
// offsets), on a table with a structural index and on one without.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <fstream>
#include <functional>
#include <map>

#include "xbase/field_list.h"
#include "xbase/foxpro_peer.h"
#include "xbase/index_set.h"
#include "xbase/table.h"
#include "xbase/table_test_support.h"

namespace xbase {
namespace {

constexpr int kWorkers = 4;
constexpr int kRecordsPerWriter = 150;

// Several blocks long, of a length that varies, so that blocks handed out twice
// overlap other memos.
std::string memoFor(const std::string& ssn) {
  std::string text;
  while (text.size() < 90 + ssn.size() * 13) text += "memo of " + ssn + "; ";
  return text;
}

std::string peerSsn(int i) { return fmt::format("P-{}", i); }

// Record 1 holds the counter every writer bumps (rewriting its memo each time).
// On an indexed table the peer, which cannot keep a CDX, gets records made for
// it beforehand (2 on) instead of appending its own.
void createMaster(const std::string& path, bool indexed) {
  OpenOptions exclusive;
  exclusive.share = ShareMode::Exclusive;
  auto table = Table::create(path, parseFieldList("SSN,C,11,0;COUNTER,N,8,0;NOTE,M,10,0;"), exclusive);
  table->append();
  table->setString("SSN", "COUNTER");
  table->setInteger("COUNTER", 0);
  table->post();
  if (!indexed) return;
  for (int i = 0; i < kRecordsPerWriter; ++i) {
    table->append();
    table->setString("SSN", peerSsn(i));
    table->setInteger("COUNTER", 0);
    table->post();
  }
  table->indexes().createTag("SSN", "SSN");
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
      table->setMemo("NOTE", std::string(static_cast<std::size_t>(40 + i * 7), 'w'));
      table->post();
    }
    table->close();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "worker %d: %s\n", worker, e.what());
    return 1;
  }
}

int runPeer(const std::string& path, const std::string& memoPath, bool indexed) {
  try {
    testing::FoxProPeer peer(path, memoPath);
    for (int i = 0; i < kRecordsPerWriter; ++i) {
      if (indexed) {
        peer.bump(static_cast<std::uint32_t>(i) + 2, "COUNTER", "NOTE", memoFor(peerSsn(i)));
      } else {
        peer.append({{"SSN", peerSsn(i)}, {"COUNTER", "       1"}, {"NOTE", memoFor(peerSsn(i))}});
      }
      peer.bump(1, "COUNTER", "NOTE", std::string(static_cast<std::size_t>(50 + i * 5), 'p'));
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "peer: %s\n", e.what());
    return 1;
  }
}

pid_t startProcess(const std::function<int()>& run) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(run());
  return pid;
}

void expectAllSucceed(const std::vector<pid_t>& children) {
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
}

// Every record but the counter once, with its memo whole; returns the SSNs seen.
std::map<std::string, int> expectWholeRecords(Table& table, std::int64_t bumps) {
  std::map<std::string, int> seen;
  for (bool more = table.first(); more; more = table.next()) {
    const std::string ssn = table.getTrimmed("SSN");
    if (table.recno() == 1) {
      EXPECT_EQ(table.getInteger("COUNTER"), bumps);
      continue;
    }
    ++seen[ssn];
    EXPECT_EQ(table.getMemo("NOTE"), ssn[0] == 'T' ? "from the tool" : memoFor(ssn)) << ssn;
    if (ssn[0] == 'P') {
      EXPECT_EQ(table.getInteger("COUNTER"), 1) << ssn;
    }
  }
  for (const auto& [ssn, count] : seen) EXPECT_EQ(count, 1) << ssn;
  EXPECT_EQ(table.checkMemos(), std::vector<std::string>{});
  return seen;
}

TEST(TableMultiProcess, ConcurrentAppendsAndEditsLoseNothing) {
  testing::ScratchDir dir;
  const std::string path = dir.file("MASTER.DBF");
  createMaster(path, false);
  // The tool appends alongside, from CSV, as a station's batch import would.
  std::ofstream csv(dir.file("rows.csv"));
  csv << "SSN,NOTE\n";
  for (int i = 0; i < kRecordsPerWriter; ++i) csv << "T-" << i << ",from the tool\n";
  csv.close();

  std::vector<pid_t> children;
  for (int w = 0; w < kWorkers; ++w) children.push_back(startProcess([&] { return runWorker(path, w); }));
  const auto toolRun = testing::runCommand({testing::xbaseTool(), "append", path, "--csv", dir.file("rows.csv")});
  EXPECT_EQ(toolRun.exitCode, 0) << toolRun.errors;
  expectAllSucceed(children);

  auto table = Table::open(path);
  EXPECT_EQ(table->recordCount(), 1u + (kWorkers + 1) * kRecordsPerWriter);
  EXPECT_EQ(expectWholeRecords(*table, kWorkers * kRecordsPerWriter).size(),
            static_cast<std::size_t>((kWorkers + 1) * kRecordsPerWriter));
}

class TableWithAnotherEngine : public ::testing::TestWithParam<bool> {};

TEST_P(TableWithAnotherEngine, EveryRecordAndMemoArrivesOnceAndWhole) {
  const bool indexed = GetParam();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    testing::ScratchDir dir;
    const std::string path = dir.file("MASTER.DBF");
    createMaster(path, indexed);
    std::vector<pid_t> children;
    for (int w = 0; w < kWorkers; ++w) children.push_back(startProcess([&] { return runWorker(path, w); }));
    children.push_back(startProcess([&] { return runPeer(path, dir.file("MASTER.FPT"), indexed); }));
    expectAllSucceed(children);

    auto table = Table::open(path);
    constexpr int kWriters = kWorkers + 1;
    ASSERT_EQ(table->recordCount(), 1u + kWriters * kRecordsPerWriter);
    EXPECT_EQ(expectWholeRecords(*table, kWriters * kRecordsPerWriter).size(),
              static_cast<std::size_t>(kWriters * kRecordsPerWriter));
    if (indexed) {
      EXPECT_EQ(table->indexes().verify(), std::nullopt);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, TableWithAnotherEngine, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "WithStructuralIndex" : "WithoutIndex"; });

}  // namespace
}  // namespace xbase
