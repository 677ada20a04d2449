// Shared mode against exclusive mode, side by side, on a 200,000-record master
// with an SSN tag on the host file system: random seeks (tag alone and the
// table's seek with its record read), an ordered walk, a natural scan, and a
// reindex. Shared opens run as the station runs, with nobody else writing; the
// argument is 0 for an exclusive open, 1 for a shared one.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "../src/xbase/cdx_file.h"
#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/table.h"

namespace xbase {
namespace {

constexpr std::uint32_t kRecords = 200'000;

std::string ssn(std::uint32_t n) { return fmt::format("{:03}-{:02}-{:04}", n / 1000000 % 1000, n / 10000 % 100, n % 10000); }

// The SSNs in the order the records were appended (a master's arrivals).
const std::vector<std::string>& arrivals() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::uint32_t> numbers(kRecords);
    for (std::uint32_t i = 0; i < kRecords; ++i) numbers[i] = i * 37 + 11;
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(42));
    std::vector<std::string> out;
    for (std::uint32_t n : numbers) out.push_back(ssn(n));
    return out;
  }();
  return keys;
}

const std::string& masterPath() {
  static const std::string path = [] {
    std::string dir = "/tmp/qex-shared-bench-XXXXXX";
    if (::mkdtemp(dir.data()) == nullptr) std::abort();
    const std::string table = dir + "/MASTER.DBF";
    OpenOptions options;
    options.share = ShareMode::Exclusive;
    auto master = Table::create(table, parseFieldList("SSN,C,11,0;CODE,C,3,0;SCORE,N,6,1;DATE,D,8,0;"), options);
    for (std::uint32_t i = 0; i < kRecords; ++i) {
      master->append();
      master->setString("SSN", arrivals()[i]);
      master->setString("CODE", "RD1");
      master->setDouble("SCORE", (i % 1000) / 10.0);
      master->post();
    }
    master->indexes().createTag("SSN", "SSN");
    master->close();
    return table;
  }();
  return path;
}

ShareMode modeOf(const benchmark::State& state) { return state.range(0) == 0 ? ShareMode::Exclusive : ShareMode::Shared; }

std::unique_ptr<Table> openMaster(const benchmark::State& state) {
  OpenOptions options;
  options.share = modeOf(state);
  return Table::open(masterPath(), options);
}

void BM_TagSeek(benchmark::State& state) {
  masterPath();
  auto bag = CdxFile::open(hostFileSystem(), masterPath().substr(0, masterPath().size() - 3) + "CDX", OpenMode::ReadOnly,
                           modeOf(state) == ShareMode::Shared);
  CompactTag& tag = *bag->tag("SSN");
  const auto& keys = arrivals();
  for (const std::string& key : keys) tag.lowerBound(key);  // the page cache warm, as in a station's day
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& wanted = keys[i++ % keys.size()];
    if (tag.lowerBound(wanted).key != wanted) state.SkipWithError("seek missed");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TagSeek)->Arg(0)->Arg(1);

void BM_TableSeek(benchmark::State& state) {
  auto table = openMaster(state);
  table->indexes().setOrder("SSN");
  const auto& keys = arrivals();
  for (const std::string& key : keys) table->indexes().seek(key);  // the page cache warm
  std::size_t i = 0;
  for (auto _ : state) {
    if (!table->indexes().seek(keys[(i++ * 7919) % keys.size()])) state.SkipWithError("seek missed");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TableSeek)->Arg(0)->Arg(1);

void BM_OrderedWalk(benchmark::State& state) {
  auto table = openMaster(state);
  table->indexes().setOrder("SSN");
  for (auto _ : state) {
    std::uint32_t seen = 0;
    for (bool more = table->first(); more; more = table->next()) ++seen;
    if (seen != kRecords) state.SkipWithError("walk missed records");
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_OrderedWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_NaturalScan(benchmark::State& state) {
  auto table = openMaster(state);
  for (auto _ : state) {
    double total = 0;
    for (bool more = table->first(); more; more = table->next()) total += table->getDouble("SCORE");
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_NaturalScan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Reindex(benchmark::State& state) {
  auto table = openMaster(state);
  for (auto _ : state) table->indexes().reindex();
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_Reindex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace xbase
