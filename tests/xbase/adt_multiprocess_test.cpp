// Several processes append to one encrypted ADT backup table at once, as
// stations do to the DATA000 tables: every record arrives exactly once.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "xbase/field_list.h"
#include "xbase/table.h"
#include "xbase/table_test_support.h"

namespace xbase {
namespace {

constexpr int kWorkers = 4;
constexpr int kRecordsPerWorker = 120;
constexpr const char* kPassword = "KRODSVEN";

// Each worker opens the table by itself, so every process has its own handle and its own locks.
// The 2000 tries, 1 ms apart, let a worker wait while the others append instead of failing. It
// returns 0 on success, or 1 after printing any exception, and that becomes the child's exit
// status.
int work(const std::string& path, int worker) {
  try {
    OpenOptions options;
    options.password = kPassword;
    options.lockTries = 2000;
    options.lockRetryDelay = std::chrono::milliseconds(1);
    auto table = Table::open(path, options);
    for (int i = 0; i < kRecordsPerWorker; ++i) {
      table->append();
      // Keys such as "W3-17" are unique across all workers, and the worker's digit sits at index
      // 1, where the check below reads it back.
      table->setString("SSN", "W" + std::to_string(worker) + "-" + std::to_string(i));
      table->setMemo("NOTE", "from worker " + std::to_string(worker));
      table->post();
    }
    table->close();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "worker %d: %s\n", worker, e.what());
    return 1;
  }
}

TEST(AdtMultiProcess, ConcurrentAppendsToAnEncryptedTableLoseAndDoubleNothing) {
  testing::ScratchDir dir;
  const std::string path = dir.file("SCORES.ADT");
  {
    OpenOptions options;
    options.share = ShareMode::Exclusive;
    options.password = kPassword;
    // The returned table is thrown away at once, so the exclusively created file is closed before
    // the workers open it shared.
    Table::create(path, parseFieldList("SSN,C,11,0;NOTE,M,10,0;"), options);
  }
  std::vector<pid_t> children;
  for (int w = 0; w < kWorkers; ++w) {
    const pid_t pid = ::fork();
    // The child leaves through _exit so that it never runs the parent's test framework teardown or
    // the ScratchDir cleanup.
    if (pid == 0) ::_exit(work(path, w));
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // EXPECT rather than ASSERT, so the loop still waits for every child after one of them fails.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  OpenOptions options;
  options.password = kPassword;
  auto table = Table::open(path, options);
  EXPECT_EQ(table->recordCount(), static_cast<std::uint32_t>(kWorkers * kRecordsPerWorker));
  std::map<std::string, int> seen;
  for (bool more = table->first(); more; more = table->next()) {
    const std::string ssn = table->getTrimmed("SSN");
    ++seen[ssn];
    // substr(1, 1) only holds for one-digit worker numbers: with 4 workers, "W3-17" gives "3",
    // which must match the memo its worker wrote.
    EXPECT_EQ(table->getMemo("NOTE"), "from worker " + ssn.substr(1, 1)) << ssn;
  }
  // With 4 × 120 = 480 records, 480 distinct keys that are each counted once mean no append was
  // lost and none was written twice.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kWorkers * kRecordsPerWorker));
  for (const auto& [ssn, count] : seen) EXPECT_EQ(count, 1) << ssn;
}

}  // namespace
}  // namespace xbase
