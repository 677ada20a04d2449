// Index speed: tag maintenance on append, exact seeks, bulk builds, filters
// answered from an index, and the same work on the reference tables. Index
// system calls are reported as counters next to the times.

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>

#include "../src/xbase/cdx_file.h"
#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/memory_file_system.h"
#include "xbase/table.h"

namespace xbase {
namespace {

// Formats the low nine digits as ddd-dd-dddd: 1234567 gives 001-23-4567.
std::string ssn(std::uint32_t n) {
  return fmt::format("{:03}-{:02}-{:04}", n / 1000000 % 1000, n / 10000 % 100, n % 10000);
}

// Record numbers 1..count with SSN keys in random order (as a master's arrivals).
std::vector<IndexEntry> randomEntries(std::uint32_t count) {
  // i * 37 + 11 gives distinct numbers, all below 10^9 for up to a million entries (the largest is
  // 36,999,974), so no two keys are equal.
  std::vector<std::uint32_t> numbers(count);
  for (std::uint32_t i = 0; i < count; ++i) numbers[i] = i * 37 + 11;
  // A fixed seed keeps the same arrival order from run to run.
  std::shuffle(numbers.begin(), numbers.end(), std::mt19937(42));
  std::vector<IndexEntry> entries;
  entries.reserve(count);
  // Record numbers follow the shuffled position: entry i is record i + 1, whatever its key.
  for (std::uint32_t i = 0; i < count; ++i) entries.push_back({ssn(numbers[i]), i + 1});
  return entries;
}

TagDefinition ssnTag() {
  TagDefinition definition;
  definition.name = "SSN";
  definition.keyExpression = "SSN";
  // Eleven characters, the width of a ddd-dd-dddd key.
  definition.keyLength = 11;
  return definition;
}

void reportIo(benchmark::State& state, const IndexFileStats& stats) {
  // Assignment, not addition: the counters show the last iteration's figures.
  state.counters["index_writes"] = static_cast<double>(stats.writes);
  state.counters["index_reads"] = static_cast<double>(stats.reads);
}

// Sorting the keys and writing the tree, as a reindex does after reading the table.
void BM_BulkBuild(benchmark::State& state) {
  auto count = static_cast<std::uint32_t>(state.range(0));
  std::vector<IndexEntry> entries = randomEntries(count);
  for (auto _ : state) {
    MemoryFileSystem fs;
    auto bag = CdxFile::create(fs, "/b/T.CDX", false);
    CompactTag& tag = bag->addTag(ssnTag());
    // Copying and sorting sit inside the timed part, since a reindex has to sort too.
    std::vector<IndexEntry> sorted = entries;
    std::sort(sorted.begin(), sorted.end());
    tag.build(sorted);
    benchmark::DoNotOptimize(tag.headerOffset());
    // Paused so reading the statistics is not counted.
    state.PauseTiming();
    reportIo(state, bag->pages().stats());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BulkBuild)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One key at a time, each committed to the file, as appends maintain a tag.
void BM_InsertEachCommitted(benchmark::State& state) {
  auto count = static_cast<std::uint32_t>(state.range(0));
  std::vector<IndexEntry> entries = randomEntries(count);
  for (auto _ : state) {
    // A fresh file system and tag each iteration, so every run starts from an empty index.
    MemoryFileSystem fs;
    auto bag = CdxFile::create(fs, "/b/T.CDX", false);
    CompactTag& tag = bag->addTag(ssnTag());
    // Keys go in their shuffled order, one insert per key.
    for (const IndexEntry& entry : entries) tag.insert(entry.key, entry.recno);
    state.PauseTiming();
    reportIo(state, bag->pages().stats());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_InsertEachCommitted)->Arg(200000)->Unit(benchmark::kMillisecond);

// Appends to a table on disk with its structural SSN tag kept up to date.
void BM_TableAppendWithTag(benchmark::State& state) {
  auto count = static_cast<std::uint32_t>(state.range(0));
  std::vector<IndexEntry> entries = randomEntries(count);
  // The process id in the folder name keeps two runs from sharing files.
  auto dir = std::filesystem::temp_directory_path() / fmt::format("index_bench_{}", ::getpid());
  std::filesystem::create_directories(dir);
  for (auto _ : state) {
    OpenOptions options;
    options.share = ShareMode::Exclusive;
    // No file system given, so the table is written to disk.
    auto table = Table::create((dir / "MASTER.DBF").string(), parseFieldList("SSN,C,11,0;CODE,C,3,0;"), options);
    table->indexes().createTag("SSN", "SSN");
    for (const IndexEntry& entry : entries) {
      table->append();
      table->setString("SSN", entry.key);
      table->setString("CODE", "RD1");
      table->post();
    }
    table->close();
  }
  // The folder is removed only after all iterations.
  std::filesystem::remove_all(dir);
  state.SetItemsProcessed(state.iterations() * count);
}
// Kept to one iteration: each writes 200,000 records and their tag to disk.
BENCHMARK(BM_TableAppendWithTag)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RandomExactSeek(benchmark::State& state) {
  auto count = static_cast<std::uint32_t>(state.range(0));
  std::vector<IndexEntry> entries = randomEntries(count);
  MemoryFileSystem fs;
  auto bag = CdxFile::create(fs, "/b/T.CDX", false);
  CompactTag& tag = bag->addTag(ssnTag());
  std::vector<IndexEntry> sorted = entries;
  std::sort(sorted.begin(), sorted.end());
  tag.build(sorted);
  std::size_t i = 0;
  for (auto _ : state) {
    // Cycles through the shuffled entries; keys are distinct, so a lower bound on a stored key
    // must land on its own record number.
    const IndexEntry& wanted = entries[i++ % count];
    auto found = tag.lowerBound(wanted.key);
    if (found.recno != wanted.recno) state.SkipWithError("seek missed");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomExactSeek)->Arg(200000)->Arg(1000000);

// The table-level seek (key, record read, position) on a 1,000,000-record master.
struct Master {
  MemoryFileSystem fs;
  std::unique_ptr<Table> table;
  std::vector<IndexEntry> entries;
  explicit Master(std::uint32_t count) : entries(randomEntries(count)) {
    OpenOptions options;
    options.share = ShareMode::Exclusive;
    options.fileSystem = &fs;
    table = Table::create("/m/MASTER.DBF", parseFieldList("SSN,C,11,0;CODE,C,3,0;SCORE,N,6,1;"), options);
    for (std::uint32_t i = 0; i < count; ++i) {
      table->append();
      // Several records per examinee: every SSN appears five times.
      table->setString("SSN", entries[i / 5 * 5].key);
      table->setString("CODE", "RD1");
      table->post();
    }
    // The tag is created only after every record is in.
    table->indexes().createTag("SSN", "SSN");
  }
};

Master& master() {
  // Built on first use and shared by the two table benchmarks; whichever runs first pays for the
  // million appends.
  static Master shared(1000000);
  return shared;
}

void BM_TableSeek(benchmark::State& state) {
  Master& m = master();
  // Set on every run because BM_IndexAnsweredFilter clears the order.
  m.table->indexes().setOrder("SSN");
  std::size_t i = 0;
  for (auto _ : state) {
    // (i * 5) % size picks only entries whose keys were stored, so every seek should find one.
    if (!m.table->indexes().seek(m.entries[(i++ * 5) % m.entries.size()].key)) state.SkipWithError("seek missed");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TableSeek);

// The gather of one examinee's earlier records: filter, count, walk.
void BM_IndexAnsweredFilter(benchmark::State& state) {
  Master& m = master();
  // With no order set, the filter check below shows whether the index alone answered it.
  m.table->indexes().setOrder("");
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& wanted = m.entries[(i++ * 5) % m.entries.size()].key;
    m.table->indexes().setFilter(fmt::format("SSN=\"{}\"", wanted));
    std::uint32_t visible = m.table->visibleCount();
    std::uint32_t walked = 0;
    for (bool more = m.table->first(); more; more = m.table->next()) ++walked;
    // Each stored key has five records, so counting and walking must both reach 5.
    if (visible != 5 || walked != 5 || !m.table->indexes().filterUsesIndex()) state.SkipWithError("wrong count");
    // Cleared so the next key, and the other benchmark, start unfiltered.
    m.table->indexes().clearFilter();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IndexAnsweredFilter)->Unit(benchmark::kMicrosecond);

void BM_ReferenceSeeks(benchmark::State& state) {
  OpenOptions options;
  options.share = ShareMode::Shared;
  options.access = AccessMode::ReadOnly;
  auto table = Table::open(std::string(QEX_FIXTURES_DIR) + "/xbase/period/STUDMAST.DBF", options);
  table->indexes().setOrder("SSN");
  std::vector<std::string> keys;
  // Walking in SSN order collects every stored key, so each timed seek asks for a key that exists.
  for (bool more = table->first(); more; more = table->next()) keys.push_back(table->getString("SSN"));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(table->indexes().seek(keys[i++ % keys.size()]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReferenceSeeks);

void BM_ReferenceReindex(benchmark::State& state) {
  MemoryFileSystem fs;
  for (const char* file : {"STUDMAST.DBF", "STUDMAST.CDX"}) {
    // Both files are copied into memory byte by byte, so repeated reindexes never write to the
    // fixture.
    std::FILE* in = std::fopen((std::string(QEX_FIXTURES_DIR) + "/xbase/period/" + file).c_str(), "rb");
    std::vector<std::uint8_t> content;
    for (int c; (c = std::fgetc(in)) != EOF;) content.push_back(static_cast<std::uint8_t>(c));
    std::fclose(in);
    fs.put(std::string("/r/") + file, std::move(content));
  }
  OpenOptions options;
  options.share = ShareMode::Exclusive;
  options.fileSystem = &fs;
  auto table = Table::open("/r/STUDMAST.DBF", options);
  for (auto _ : state) table->indexes().reindex();
  // Items count every record reindexed across all iterations.
  state.SetItemsProcessed(state.iterations() * table->recordCount());
}
BENCHMARK(BM_ReferenceReindex)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace xbase
