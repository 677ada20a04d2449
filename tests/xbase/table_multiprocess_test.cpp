// Several processes append to and edit one table at once through the lock
// scheme: every record arrives exactly once and no increment is lost.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "xbase/field_list.h"
#include "xbase/table.h"
#include "xbase/table_test_support.h"

namespace xbase {
namespace {

constexpr int kWorkers = 4;
constexpr int kRecordsPerWorker = 150;

// A worker process: appends its records and bumps the shared counter in
// record 1 after each, then exits with 0 on success.
int work(const std::string& path, int worker) {
  try {
    OpenOptions options;
    options.lockTries = 2000;
    options.lockRetryDelay = std::chrono::milliseconds(1);
    auto table = Table::open(path, options);
    for (int i = 0; i < kRecordsPerWorker; ++i) {
      table->append();
      table->setString("SSN", "W" + std::to_string(worker) + "-" + std::to_string(i));
      table->setMemo("NOTE", "from worker " + std::to_string(worker));
      table->post();
      table->go(1);
      table->edit();
      table->setInteger("COUNTER", table->getInteger("COUNTER") + 1);
      table->post();
    }
    table->close();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "worker %d: %s\n", worker, e.what());
    return 1;
  }
}

TEST(TableMultiProcess, ConcurrentAppendsAndEditsLoseNothing) {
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
  }
  // The tool appends alongside, from CSV, as a station's batch import would.
  std::ofstream csv(dir.file("rows.csv"));
  csv << "SSN,NOTE\n";
  for (int i = 0; i < kRecordsPerWorker; ++i) csv << "T-" << i << ",from the tool\n";
  csv.close();

  std::vector<pid_t> children;
  for (int w = 0; w < kWorkers; ++w) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(work(path, w));
    children.push_back(pid);
  }
  const auto toolRun = testing::runCommand({testing::xbaseTool(), "append", path, "--csv", dir.file("rows.csv")});
  EXPECT_EQ(toolRun.exitCode, 0) << toolRun.errors;
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  auto table = Table::open(path);
  EXPECT_EQ(table->recordCount(), 1u + (kWorkers + 1) * kRecordsPerWorker);
  std::map<std::string, int> seen;
  for (bool more = table->first(); more; more = table->next()) {
    if (table->recno() == 1) {
      EXPECT_EQ(table->getInteger("COUNTER"), kWorkers * kRecordsPerWorker);
      continue;
    }
    const std::string ssn = table->getTrimmed("SSN");
    ++seen[ssn];
    const std::string note = table->getMemo("NOTE");
    EXPECT_EQ(note, ssn[0] == 'T' ? "from the tool" : "from worker " + ssn.substr(1, 1)) << ssn;
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>((kWorkers + 1) * kRecordsPerWorker));
  for (const auto& [ssn, count] : seen) EXPECT_EQ(count, 1) << ssn;
}

}  // namespace
}  // namespace xbase
