// Locks of the real file system belong to each open file: two opens in one
// process exclude each other, and closing one leaves the other's locks alone.

#include <gtest/gtest.h>

#include "xbase/error.h"
#include "xbase/file.h"
#include "xbase/table_test_support.h"

namespace xbase {
namespace {

TEST(HostFileSystem, LocksBelongToEachOpenFile) {
  testing::ScratchDir dir;
  FileSystem& fs = hostFileSystem();
  const std::string path = dir.file("T.DBF");
  fs.open(path, OpenMode::CreateNew)->writeAt(0, "x", 1);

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
