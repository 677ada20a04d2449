// A table opened while another station appends: the append writes its record
// before the count, so whichever moment the opener reads, it sees a whole table,
// never "header counts more records than the file holds".

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "xbase/error.h"
#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/memory_file_system.h"
#include "xbase/table.h"
#include "xbase/table_test_support.h"

namespace xbase {
namespace {

// This is the only path AppendingStationFileSystem wraps. It lives in the MemoryFileSystem.
constexpr const char* kPath = "/d/MASTER.DBF";

// The table's data file, with another station's append landing just after the
// opener asks for the file's size: the record first, then the count.
class AppendAfterSizeFile final : public File {
 public:
  // fs_ must outlive this file, because the other station's append opens the table through it.
  AppendAfterSizeFile(std::unique_ptr<File> inner, MemoryFileSystem& fs) : File(inner->path()), inner_(std::move(inner)), fs_(fs) {}

  // The size is measured before the append. The caller therefore gets a size that does not cover
  // the record the header will then count. Only the first call triggers an append; later calls
  // pass straight through.
  std::uint64_t size() override {
    const std::uint64_t size = inner_->size();
    if (!appended_) {
      // The flag is set before the append, so the append runs at most once per wrapped file, even
      // if it throws.
      appended_ = true;
      appendElsewhere();
    }
    return size;
  }
  // Every other call is forwarded unchanged to the wrapped file.
  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t size) override { return inner_->readAt(offset, buffer, size); }
  void writeAt(std::uint64_t offset, const void* data, std::size_t size) override { inner_->writeAt(offset, data, size); }
  void truncate(std::uint64_t size) override { inner_->truncate(size); }
  void sync() override { inner_->sync(); }
  bool tryLock(std::uint64_t offset, std::uint64_t length, LockKind kind) override { return inner_->tryLock(offset, length, kind); }
  void unlock(std::uint64_t offset, std::uint64_t length) override { inner_->unlock(offset, length); }
  bool tryLockWhole(LockKind kind) override { return inner_->tryLockWhole(kind); }
  void unlockWhole() override { inner_->unlockWhole(); }

 private:
  // Opens through the plain fs_, not the wrapper, so this open does not trigger another append. It
  // runs while the opener is still inside its size() call.
  void appendElsewhere() {
    OpenOptions options;
    options.fileSystem = &fs_;
    auto other = Table::open(kPath, options);
    other->append();
    other->setString("SSN", "987-65-4321");
    other->post();
  }

  std::unique_ptr<File> inner_;
  MemoryFileSystem& fs_;
  bool appended_ = false;
};

// Wraps only kPath; every other path is returned unwrapped.
class AppendingStationFileSystem final : public FileSystem {
 public:
  explicit AppendingStationFileSystem(MemoryFileSystem& fs) : fs_(fs) {}

  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    auto file = fs_.open(path, mode);
    if (path != kPath) return file;
    return std::make_unique<AppendAfterSizeFile>(std::move(file), fs_);
  }
  bool exists(const std::string& path) override { return fs_.exists(path); }
  void remove(const std::string& path) override { fs_.remove(path); }
  void rename(const std::string& from, const std::string& to) override { fs_.rename(from, to); }
  std::string resolveCase(const std::string& path) override { return fs_.resolveCase(path); }

 private:
  MemoryFileSystem& fs_;
};

// The inner block destroys the exclusively created table before the opener starts.
TEST(TableOpenDuringAppend, ARecordAppendedWhileTheHeaderIsReadIsNoDamage) {
  MemoryFileSystem fs;
  {
    OpenOptions options;
    options.fileSystem = &fs;
    options.share = ShareMode::Exclusive;
    auto table = Table::create(kPath, parseFieldList("SSN,C,11,0;"), options);
    table->append();
    table->setString("SSN", "123-45-6789");
    table->post();
  }
  AppendingStationFileSystem appending(fs);
  OpenOptions options;
  options.fileSystem = &appending;
  std::unique_ptr<Table> table;
  // Open reads a file size that lacks one record, and then a header whose count includes that
  // record. It must still succeed.
  ASSERT_NO_THROW(table = Table::open(kPath, options));
  EXPECT_EQ(table->getTrimmed("SSN"), "123-45-6789");
  // Two records: the one created above plus the one appended during the open.
  EXPECT_EQ(table->recordCount(), 2u) << "the other station's record counts once it is there";
  // Reading record 2 proves its bytes are really there, not only counted.
  table->go(2);
  EXPECT_EQ(table->getTrimmed("SSN"), "987-65-4321");
}

// 2500 opens, 2 appending processes, and 300 rows in the tool's CSV batch.
constexpr int kOpens = 2500;
constexpr int kAppenders = 2;
constexpr int kToolRows = 300;

// Nothing is ever written to the pipe. An event on the read end therefore means every write end
// has closed. The zero timeout makes the check non-blocking.
bool stopAsked(int stop) {
  pollfd ready{stop, POLLIN, 0};
  return ::poll(&ready, 1, 0) > 0;  // the write end closed
}

// Appends until `stop` closes; writes how many records it appended to `report`.
int appendUntilStopped(const std::string& path, int appender, int stop, const std::string& report) {
  // 20000 tries 1 ms apart let an appender wait out long locks held by the others.
  try {
    OpenOptions options;
    options.lockTries = 20000;
    options.lockRetryDelay = std::chrono::milliseconds(1);
    auto table = Table::open(path, options);
    int appended = 0;
    // Checked before each append, so appended equals the number of records posted.
    for (; !stopAsked(stop); ++appended) {
      table->append();
      table->setString("SSN", fmt::format("A{}-{}", appender, appended));
      // Memo lengths cycle through 10 to 99 bytes; for example, appended 95 gives 10 + 5 = 15.
      table->setMemo("NOTE", std::string(static_cast<std::size_t>(10 + appended % 90), 'a'));
      table->post();
    }
    table->close();
    // The count is written only after close, and the parent reads it only after waitpid.
    std::ofstream(report) << appended;
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "appender %d: %s\n", appender, e.what());
    return 1;
  }
}

// The parameter chooses whether the table gets a structural index tag on SSN.
class TableOpenDuringAppendsElsewhere : public ::testing::TestWithParam<bool> {};

// Processes append without pause, the xbase tool appends a batch, and this
// process opens the table thousands of times meanwhile: not one open fails, no
// count goes back, and every appended record is there afterwards.
TEST_P(TableOpenDuringAppendsElsewhere, ThousandsOfOpensNeverFailAndNoBatchIsLost) {
  testing::ScratchDir dir;
  const std::string path = dir.file("master.dbf");
  {
    OpenOptions exclusive;
    exclusive.share = ShareMode::Exclusive;
    auto table = Table::create(path, parseFieldList("SSN,C,11,0;NOTE,M,10,0;"), exclusive);
    // The tag exists before any child starts, so every appender must maintain it.
    if (GetParam()) table->indexes().createTag("SSN", "SSN");
  }
  {
    std::ofstream csv(dir.file("rows.csv"));
    csv << "SSN,NOTE\n";
    for (int i = 0; i < kToolRows; ++i) csv << "T-" << i << ",from the tool\n";
  }
  // The parent keeps the write end open through its opens; closing it tells the appenders to stop.
  int stop[2];
  ASSERT_EQ(::pipe(stop), 0);
  std::vector<pid_t> children;
  for (int a = 0; a < kAppenders; ++a) {
    // Each child closes its own copy of the write end. Otherwise that copy alone would keep the
    // pipe open, and stopAsked would never return true.
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(stop[1]);
      ::_exit(appendUntilStopped(path, a, stop[0], dir.file(fmt::format("appended{}", a))));
    }
    children.push_back(pid);
  }
  // The tool runs in a forked child so its batch overlaps the parent's opens. It closes its write
  // end for the same reason the appenders do.
  const pid_t toolRun = ::fork();
  if (toolRun == 0) {
    ::close(stop[1]);
    const auto result = testing::runCommand({testing::xbaseTool(), "append", path, "--csv", dir.file("rows.csv")});
    if (result.exitCode != 0) std::fprintf(stderr, "%s", result.errors.c_str());
    ::_exit(result.exitCode);
  }
  children.push_back(toolRun);
  ::close(stop[0]);

  // Every failure counts, but only the first three are reported in detail.
  int failures = 0;
  std::uint32_t lastCount = 0;
  // Each open reads the header afresh. The count must never go back, and reading the last counted
  // record proves that record is in the file.
  for (int i = 0; i < kOpens; ++i) {
    try {
      auto table = Table::open(path);
      const std::uint32_t count = table->recordCount();
      EXPECT_GE(count, lastCount);
      lastCount = count;
      // The table starts empty, so early opens can see a count of 0, and there is no record to go
      // to.
      if (count > 0) table->go(count);
    } catch (const Error& e) {
      if (++failures <= 3) ADD_FAILURE() << "open " << i << ": " << e.what();
    }
  }
  ::close(stop[1]);
  // These waits come after the write end is closed; otherwise the appenders would never finish.
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(failures, 0);

  // Keys are 'T' for tool rows such as "T-7", and the appender digit for rows such as "A1-40"
  // (ssn[1] is '1').
  std::map<char, std::set<std::string>> seen;
  auto table = Table::open(path);
  for (bool more = table->first(); more; more = table->next()) {
    const std::string ssn = table->getTrimmed("SSN");
    // insert(...).second is false for an SSN already seen, which marks a duplicate.
    EXPECT_TRUE(seen[ssn[0] == 'T' ? 'T' : ssn[1]].insert(ssn).second) << ssn << " twice";
  }
  EXPECT_EQ(seen['T'].size(), static_cast<std::size_t>(kToolRows)) << "the tool's batch";
  for (int a = 0; a < kAppenders; ++a) {
    int appended = -1;
    // The value starts at -1, so a missing report file cannot match any set size.
    std::ifstream(dir.file(fmt::format("appended{}", a))) >> appended;
    EXPECT_EQ(seen[static_cast<char>('0' + a)].size(), static_cast<std::size_t>(appended)) << "appender " << a;
  }
  // An empty list means checkMemos found nothing to report.
  EXPECT_EQ(table->checkMemos(), std::vector<std::string>{});
  if (GetParam()) {
    EXPECT_EQ(table->indexes().verify(), std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, TableOpenDuringAppendsElsewhere, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "WithStructuralIndex" : "WithoutIndex"; });

}  // namespace
}  // namespace xbase
