// A shared index read runs from the page cache, without a lock and without a
// system call, while the change counter is the one the cache was read under;
// another process's committed change is seen by the very next read.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "../src/xbase/cdx_file.h"
#include "xbase/table_test_support.h"

namespace xbase {
namespace {

std::string key(int n) { return fmt::format("{:03}-{:02}-{:04}", n % 1000, n % 97, n); }

TEST(IndexSharedRead, CachedReadsCostNoSystemCallAndSeeTheNextCommit) {
  testing::ScratchDir dir;
  const std::string path = dir.file("T.CDX");
  constexpr int kKeys = 6000;
  {
    auto bag = CdxFile::create(hostFileSystem(), path, false);
    TagDefinition definition;
    definition.name = "SSN";
    definition.keyExpression = "SSN";
    definition.keyLength = 11;
    CompactTag& tag = bag->addTag(definition);
    std::vector<IndexEntry> entries;
    for (int i = 0; i < kKeys; i += 2) entries.push_back({key(i), static_cast<std::uint32_t>(i + 1)});
    std::sort(entries.begin(), entries.end());
    tag.build(entries);
  }
  auto reader = CdxFile::open(hostFileSystem(), path, OpenMode::ReadOnly, true);
  auto writer = CdxFile::open(hostFileSystem(), path, OpenMode::ReadWrite, true);
  CompactTag& seen = *reader->tag("SSN");
  for (int i = 0; i < kKeys; i += 2) ASSERT_EQ(seen.lowerBound(key(i)).recno, static_cast<std::uint32_t>(i + 1));

  const std::uint64_t readsBefore = reader->pages().stats().reads;
  for (int i = 0; i < kKeys; i += 2) ASSERT_EQ(seen.lowerBound(key(i)).key, key(i));
  EXPECT_EQ(reader->pages().stats().reads, readsBefore) << "a warm shared seek read the file";

  // The odd keys land in every leaf and split them; each is seen at once.
  CompactTag& changing = *writer->tag("SSN");
  for (int i = 1; i < kKeys; i += 2) {
    changing.insert(key(i), static_cast<std::uint32_t>(i + 1));
    const auto found = seen.lowerBound(key(i));
    ASSERT_EQ(found.key, key(i));
    ASSERT_EQ(found.recno, static_cast<std::uint32_t>(i + 1));
  }
  EXPECT_EQ(seen.entries().size(), static_cast<std::size_t>(kKeys));
  EXPECT_EQ(seen.checkStructure(), std::nullopt);
}

}  // namespace
}  // namespace xbase
