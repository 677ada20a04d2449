// Locks of the real file system belong to each open file: two opens in one
// process exclude each other, and closing one leaves the other's locks alone.
// A view of a file's head follows every write.

#include <gtest/gtest.h>

#include "xbase/error.h"
#include "xbase/file.h"
#include "xbase/table_test_support.h"

namespace xbase {
namespace {

// One small file, opened as often as a test wants.
class HostFileLocks : public ::testing::Test {
 protected:
  void SetUp() override { fs.open(path, OpenMode::CreateNew)->writeAt(0, "x", 1); }

  testing::ScratchDir dir;
  FileSystem& fs = hostFileSystem();
  const std::string path = dir.file("T.DBF");
};

TEST_F(HostFileLocks, LocksBelongToEachOpenFile) {
  auto a = fs.open(path, OpenMode::ReadWrite);
  auto b = fs.open(path, OpenMode::ReadWrite);
  ASSERT_TRUE(a->tryLock(0x7FFFFFFE, 1, LockKind::Exclusive));
  EXPECT_FALSE(b->tryLock(0x7FFFFFFE, 1, LockKind::Exclusive));
  EXPECT_FALSE(b->tryLock(0x7FFFFFFE, 1, LockKind::Shared));
  EXPECT_TRUE(b->tryLock(0x7FFFFFFD, 1, LockKind::Exclusive));

  fs.open(path, OpenMode::ReadOnly).reset();  // a third open closing drops nobody's lock
  EXPECT_FALSE(b->tryLock(0x7FFFFFFE, 1, LockKind::Exclusive));
  a->unlock(0x7FFFFFFE, 1);
  EXPECT_TRUE(b->tryLock(0x7FFFFFFE, 1, LockKind::Exclusive));
}

// Whole-file locks (flock) are kept apart from byte ranges, as Linux keeps them,
// and also belong to each open file.
TEST_F(HostFileLocks, WholeFileLocksAreApartFromByteRanges) {
  auto a = fs.open(path, OpenMode::ReadWrite);
  auto b = fs.open(path, OpenMode::ReadOnly);
  ASSERT_TRUE(a->tryLockWhole(LockKind::Shared));
  EXPECT_TRUE(b->tryLockWhole(LockKind::Shared));
  EXPECT_FALSE(a->tryLockWhole(LockKind::Exclusive)) << "b shares the file";
  b->unlockWhole();
  EXPECT_TRUE(a->tryLockWhole(LockKind::Exclusive));
  EXPECT_FALSE(b->tryLockWhole(LockKind::Shared));
  EXPECT_TRUE(b->tryLock(0x7FFFFFFF, 1, LockKind::Shared)) << "a byte range is not held by a whole-file lock";
}

// The view of a file's head follows writes made through another open, with no read.
TEST(HostFileSystem, AViewOfTheHeadFollowsEveryWrite) {
  testing::ScratchDir dir;
  FileSystem& fs = hostFileSystem();
  const std::string path = dir.file("T.CDX");
  auto writer = fs.open(path, OpenMode::CreateNew);
  auto reader = fs.open(path, OpenMode::ReadOnly);
  EXPECT_EQ(reader->viewHead(32), nullptr) << "an empty file has no head to view";
  writer->writeAt(0, std::string(1024, 'a').data(), 1024);
  const volatile std::uint8_t* head = reader->viewHead(32);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head[8], 'a');
  writer->writeAt(8, "B", 1);
  EXPECT_EQ(head[8], 'B');
}

TEST(HostFileSystem, ReadsWritesAndNames) {
  testing::ScratchDir dir;
  FileSystem& fs = hostFileSystem();
  const std::string path = dir.file("ZOLTREGL.DBF");
  auto file = fs.open(path, OpenMode::CreateTruncate);
  file->writeAt(4, "abc", 3);
  EXPECT_EQ(file->size(), 7u);
  char buffer[8] = {};
  EXPECT_EQ(file->readAt(4, buffer, 8), 3u);
  EXPECT_EQ(std::string(buffer), "abc");
  EXPECT_EQ(fs.resolveCase(dir.file("ZoltRegl.dbf")), path);
  EXPECT_EQ(fs.resolveCase(dir.file("other.dbf")), dir.file("other.dbf"));
  try {
    fs.open(dir.file("missing.dbf"), OpenMode::ReadOnly);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::NotFound);
  }
  EXPECT_THROW(fs.open(path, OpenMode::CreateNew), Error);
  fs.rename(path, dir.file("B.DBF"));
  EXPECT_FALSE(fs.exists(path));
  fs.remove(dir.file("B.DBF"));
  fs.remove(dir.file("B.DBF"));  // a missing file is no error
  EXPECT_FALSE(fs.exists(dir.file("B.DBF")));
}

}  // namespace
}  // namespace xbase
