// Several processes append to one indexed master table at once: the index ends
// up verified, with every record exactly once.

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/table.h"
#include "xbase/table_test_support.h"

namespace xbase {
namespace {

// Each child writes SSNs "ppp-ii-iiii" from its process number and loop index, so p=2, i=105 gives
// "002-05-0105". No two records share a key, so a walk of the SSN tag that finds as many distinct
// keys as records shows that none was lost or doubled.
TEST(IndexMultiprocessTest, ConcurrentAppendsLeaveAVerifiedIndexWithEveryRecordOnce) {
  constexpr int kProcesses = 4, kRecords = 150;
  testing::ScratchDir dir;
  const std::string path = dir.file("MASTER.DBF");
  {
    auto table = Table::create(path, parseFieldList("SSN,C,11,0;CODE,C,3,0;"));
    table->indexes().createTag("SSN", "SSN");
    table->indexes().createTag("CODE", "CODE+SSN");
    // Closing before forking leaves the children only what is on disk, and the parent holds no
    // open table while they run.
    table->close();
  }
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int status = 0;
      try {
        OpenOptions options;
        options.share = ShareMode::Shared;
        // Many short retries let a child wait out the others' locks instead of failing at the
        // first conflict.
        options.lockTries = 2000;
        options.lockRetryDelay = std::chrono::milliseconds(1);
        auto table = Table::open(path, options);
        for (int i = 0; i < kRecords; ++i) {
          table->append();
          table->setString("SSN", fmt::format("{:03}-{:02}-{:04}", p, i % 100, i));
          table->setString("CODE", i % 2 ? "RD1" : "MA1");
          table->post();
        }
        table->close();
      } catch (const std::exception& error) {
        std::fprintf(stderr, "child %d: %s\n", p, error.what());
        status = 1;
      }
      // _exit returns to no caller, so the scratch directory's destructor and atexit handlers do
      // not run in the child; cleanup and reporting stay with the parent.
      _exit(status);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto table = Table::open(path);
  EXPECT_TRUE(table->indexes().warnings().empty());
  EXPECT_EQ(table->indexes().verify(), std::nullopt);
  EXPECT_EQ(table->recordCount(), static_cast<std::uint32_t>(kProcesses * kRecords));
  table->indexes().setOrder("SSN");
  std::set<std::string> seen;
  std::size_t walked = 0;
  for (bool more = table->first(); more; more = table->next(), ++walked) seen.insert(table->getString("SSN"));
  EXPECT_EQ(walked, static_cast<std::size_t>(kProcesses * kRecords));
  EXPECT_EQ(seen.size(), walked);
}

}  // namespace
}  // namespace xbase
