// A table opened while another station appends: the append writes its record
// before the count, so whichever moment the opener reads, it sees a whole table,
// never "header counts more records than the file holds".

#include <gtest/gtest.h>

#include <string>

#include "xbase/field_list.h"
#include "xbase/memory_file_system.h"
#include "xbase/table.h"

namespace xbase {
namespace {

constexpr const char* kPath = "/d/MASTER.DBF";

// The table's data file, with another station's append landing just after the
// opener asks for the file's size: the record first, then the count.
class AppendAfterSizeFile final : public File {
 public:
  AppendAfterSizeFile(std::unique_ptr<File> inner, MemoryFileSystem& fs) : File(inner->path()), inner_(std::move(inner)), fs_(fs) {}

  std::uint64_t size() override {
    const std::uint64_t size = inner_->size();
    if (!appended_) {
      appended_ = true;
      appendElsewhere();
    }
    return size;
  }
  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t size) override { return inner_->readAt(offset, buffer, size); }
  void writeAt(std::uint64_t offset, const void* data, std::size_t size) override { inner_->writeAt(offset, data, size); }
  void truncate(std::uint64_t size) override { inner_->truncate(size); }
  void sync() override { inner_->sync(); }
  bool tryLock(std::uint64_t offset, std::uint64_t length, LockKind kind) override { return inner_->tryLock(offset, length, kind); }
  void unlock(std::uint64_t offset, std::uint64_t length) override { inner_->unlock(offset, length); }
  bool tryLockWhole(LockKind kind) override { return inner_->tryLockWhole(kind); }
  void unlockWhole() override { inner_->unlockWhole(); }

 private:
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
  ASSERT_NO_THROW(table = Table::open(kPath, options));
  EXPECT_EQ(table->getTrimmed("SSN"), "123-45-6789");
  EXPECT_EQ(table->recordCount(), 2u) << "the other station's record counts once it is there";
  table->go(2);
  EXPECT_EQ(table->getTrimmed("SSN"), "987-65-4321");
}

}  // namespace
}  // namespace xbase
