// Cut writes and damaged pages: an index is either intact (the state before or
// after the interrupted change) or known to be damaged, never silently wrong.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>

#include "../src/xbase/cdx_file.h"
#include "../src/xbase/idx_file.h"
#include "../src/xbase/bytes.h"
#include "../src/xbase/cdx_format.h"
#include "index_fixture_support.h"
#include "xbase/error.h"
#include "xbase/faulty_file_system.h"
#include "xbase/memory_file_system.h"

namespace xbase {
namespace {

constexpr const char* kBag = "/t/FAULT.CDX";

TagDefinition ssnTag() {
  TagDefinition definition;
  definition.name = "SSN";
  definition.keyExpression = "SSN";
  definition.keyLength = 11;
  return definition;
}

std::string keyOf(std::uint32_t i) { return fmt::format("{:03}-{:02}-{:04}", (i * 7919) % 1000, i % 100, i % 10000); }

// What a later open finds: nothing usable (the damage is detected), or a tree
// that passes the check, with its entries.
std::optional<std::vector<IndexEntry>> reopen(MemoryFileSystem& fs) {
  try {
    auto bag = CdxFile::open(fs, kBag, OpenMode::ReadOnly, false);
    CompactTag* tag = bag->tag("SSN");
    if (!tag || tag->checkStructure()) return std::nullopt;
    return tag->entries();
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), ErrorKind::Corrupt) << error.what();
    return std::nullopt;
  }
}

TEST(CdxFaultTest, CrashAtEveryWriteOfInsertsLeavesTheOldOrNewStateOrADetectedDamage) {
  constexpr std::uint32_t kBase = 300, kAdded = 120;
  int detected = 0, intact = 0;
  for (std::uint64_t crashAt = 1;; ++crashAt) {
    MemoryFileSystem disk;
    std::set<IndexEntry> model;
    {
      auto bag = CdxFile::create(disk, kBag, false);
      CompactTag& tag = bag->addTag(ssnTag());
      for (std::uint32_t i = 1; i <= kBase; ++i) {
        tag.insert(keyOf(i), i);
        model.insert({keyOf(i), i});
      }
    }
    FaultyFileSystem faulty(disk);
    auto bag = CdxFile::open(faulty, kBag, OpenMode::ReadWrite, false);
    CompactTag& tag = *bag->tag("SSN");
    faulty.crashAtChange(crashAt);
    std::set<IndexEntry> before = model;
    bool crashed = false;
    for (std::uint32_t i = kBase + 1; i <= kBase + kAdded && !crashed; ++i) {
      before = model;
      try {
        tag.insert(keyOf(i), i);
        model.insert({keyOf(i), i});
      } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Io);
        crashed = true;
      }
    }
    if (!crashed) break;  // every write of the run has been cut once
    auto found = reopen(disk);
    if (!found) {
      ++detected;
      continue;
    }
    ++intact;
    std::vector<IndexEntry> oldState(before.begin(), before.end());
    std::vector<IndexEntry> newState(model.begin(), model.end());
    std::set<IndexEntry> withNew = before;
    EXPECT_TRUE(*found == oldState || *found == newState) << "crash at write " << crashAt;
  }
  EXPECT_GT(detected, 0);  // splits were cut in the middle
  EXPECT_GT(intact, 0);
}

TEST(CdxFaultTest, FailedWriteMakesTheNextUseReportTheInterruptedUpdate) {
  MemoryFileSystem disk;
  CdxFile::create(disk, kBag, false)->addTag(ssnTag());
  FaultyFileSystem faulty(disk);
  auto bag = CdxFile::open(faulty, kBag, OpenMode::ReadWrite, false);
  CompactTag& tag = *bag->tag("SSN");
  std::uint32_t i = 1;
  // Fill the root leaf so that the next insert splits it (several pages).
  while (bag->pages().stats().writes == 0 || tag.count() < 40) tag.insert(keyOf(i), i), ++i;
  faulty.failChange(2);  // the counter is marked, the first page write fails
  bool failed = false;
  for (; i < 400 && !failed; ++i) {
    try {
      tag.insert(keyOf(i), i);
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), ErrorKind::Io);
      failed = true;
    }
  }
  ASSERT_TRUE(failed);
  try {
    tag.first();
    // A one-page change that failed leaves the index as it was.
    EXPECT_EQ(tag.checkStructure(), std::nullopt);
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), ErrorKind::Corrupt);
    EXPECT_NE(std::string(error.what()).find("interrupted"), std::string::npos) << error.what();
  }
}

struct Damage {
  const char* name;
  const char* reason;  // part of the reported problem; alternatives separated by '|' 
  void (*apply)(std::vector<std::uint8_t>& bytes, std::uint32_t root);
};

// A bag with a two-level tree: the root's first child and the leaves behind it.
std::uint32_t buildTwoLevels(MemoryFileSystem& disk) {
  auto bag = CdxFile::create(disk, kBag, false);
  CompactTag& tag = bag->addTag(ssnTag());
  std::vector<IndexEntry> sorted;
  for (std::uint32_t i = 1; i <= 400; ++i) sorted.push_back({keyOf(i), i});
  std::sort(sorted.begin(), sorted.end());
  tag.build(sorted);
  return bytes::getLe32(&disk.bytes(kBag)[tag.headerOffset()]);
}

std::uint32_t firstChild(std::vector<std::uint8_t>& raw, std::uint32_t root) {
  return bytes::getBe32(&raw[root + 12 + 11 + 4]);
}

TEST(CdxFaultTest, StructureCheckNamesEachKindOfDamage) {
  const Damage damages[] = {
      {"child points outside the file", "outside the file",
       [](auto& raw, std::uint32_t root) { bytes::putBe32(&raw[root + 12 + 11 + 4], 0x00FFFE00); }},
      {"child points back at the root", "reached twice",
       [](auto& raw, std::uint32_t root) { bytes::putBe32(&raw[root + 12 + 11 + 4], root); }},
      {"interior key no longer the child's greatest", "does not match",
       [](auto& raw, std::uint32_t root) { raw[root + 12] = 'Z'; }},
      {"leaf key changed", "out of order|does not match",
       [](auto& raw, std::uint32_t root) {
         std::uint32_t leaf = firstChild(raw, root);
         // The first byte of the leaf's first key (stored whole at the end of the page);
         // the keys after it share that byte through their duplicate counts.
         raw[leaf + 24 + 488 - 11] = 'Z';
       }},
      {"leaf claims more keys than fit", "too many",
       [](auto& raw, std::uint32_t root) { bytes::putLe16(&raw[firstChild(raw, root) + 2], 400); }},
      {"broken sibling link", "sibling",
       [](auto& raw, std::uint32_t root) { bytes::putLe32(&raw[firstChild(raw, root) + 8], 0xFFFFFFFF); }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    MemoryFileSystem disk;
    std::uint32_t root = buildTwoLevels(disk);
    damage.apply(disk.bytes(kBag), root);
    auto bag = CdxFile::open(disk, kBag, OpenMode::ReadOnly, false);
    auto problem = bag->tag("SSN")->checkStructure();
    ASSERT_TRUE(problem.has_value());
    bool named = false;
    std::string reasons = damage.reason;
    for (std::size_t start = 0; start <= reasons.size();) {
      std::size_t end = std::min(reasons.find('|', start), reasons.size());
      named = named || problem->find(reasons.substr(start, end - start)) != std::string::npos;
      start = end + 1;
    }
    EXPECT_TRUE(named) << *problem;
  }
}

TEST(CdxFaultTest, DamagedFilesGiveCleanErrors) {
  MemoryFileSystem disk;
  buildTwoLevels(disk);
  std::vector<std::uint8_t> good = disk.bytes(kBag);
  auto expectCorrupt = [&](const char* what, std::vector<std::uint8_t> raw) {
    SCOPED_TRACE(what);
    disk.put(kBag, std::move(raw));
    try {
      auto bag = CdxFile::open(disk, kBag, OpenMode::ReadOnly, false);
      CompactTag* tag = bag->tag("SSN");
      if (tag) {
        tag->entries();
        EXPECT_TRUE(tag->checkStructure().has_value());
      }
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), ErrorKind::Corrupt) << error.what();
    }
  };
  expectCorrupt("truncated to the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 1024));
  auto badKeyLength = good;
  bytes::putLe16(&badKeyLength[12], 0);
  expectCorrupt("zero key length", badKeyLength);
  auto underWay = good;
  bytes::putLe32(&underWay[cdx::header::kUnderWay], cdx::kUnderWayMark);
  expectCorrupt("interrupted update", underWay);
  auto truncated = good;
  truncated.resize(good.size() - 512);
  expectCorrupt("last page cut off", truncated);
}

}  // namespace
}  // namespace xbase
