// Sequential append and full scan of a 1,000,000-record table on the host file
// system (exclusive open, as the station's session tables and batch loads use).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "xbase/field_list.h"
#include "xbase/table.h"

namespace {

constexpr std::uint32_t kRecords = 1'000'000;

// mkdtemp fills in the XXXXXX in place, once per process; every benchmark then shares this one
// path.
std::string scratchTable() {
  static const std::string path = [] {
    std::string dir = "/tmp/qex-table-bench-XXXXXX";
    if (::mkdtemp(dir.data()) == nullptr) std::abort();
    return dir + "/MASTER.DBF";
  }();
  return path;
}

xbase::OpenOptions exclusive() {
  xbase::OpenOptions options;
  options.share = xbase::ShareMode::Exclusive;
  return options;
}

void fill(xbase::Table& table, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) {
    table.append();
    // SSNs are the nine-digit numbers from 100000000 up, each distinct.
    table.setString("SSN", std::to_string(100000000 + i));
    table.setString("CODE", "RD1");
    table.setDouble("SCORE", (i % 1000) / 10.0);
    // Months cycle 1 to 12 and days 1 to 28, so every date is valid: record 13 is February 14.
    table.setDate("DATE", xbase::Date::fromYmd(2026, 1 + i % 12, 1 + i % 28));
    table.setLogical("IDENTIFY", true);
    table.post();
  }
}

void makeTable() {
  auto table = xbase::Table::create(
      scratchTable(), xbase::parseFieldList("SSN,C,11,0;CODE,C,3,0;SCORE,N,6,1;DATE,D,8,0;IDENTIFY,L,1,0;"), exclusive());
  fill(*table, kRecords);
  // Closed before returning, so the scans open the table afresh from the file.
  table->close();
}

// The scans need the full table even when run alone (--benchmark_filter).
void ensureTable() {
  // Only the file's existence is checked; BM_SequentialAppend run earlier in the same process has
  // already built it.
  if (::access(scratchTable().c_str(), F_OK) != 0) makeTable();
}

void BM_SequentialAppend(benchmark::State& state) {
  for (auto _ : state) makeTable();
  state.SetItemsProcessed(state.iterations() * kRecords);
}
// One iteration: each run builds the million-record table once.
BENCHMARK(BM_SequentialAppend)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FullScan(benchmark::State& state) {
  ensureTable();
  for (auto _ : state) {
    auto table = xbase::Table::open(scratchTable(), exclusive());
    std::uint32_t seen = 0;
    double total = 0;
    for (bool more = table->first(); more; more = table->next()) {
      total += table->getDouble("SCORE");
      ++seen;
    }
    // Confirms the scan reached every appended record, so a short table is reported instead of
    // timed.
    if (seen != kRecords) state.SkipWithError("table does not hold the appended records");
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_FullScan)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SharedScan(benchmark::State& state) {
  ensureTable();
  for (auto _ : state) {
    // Opened with default OpenOptions, unlike BM_FullScan's exclusive open.
    auto table = xbase::Table::open(scratchTable());
    std::uint32_t seen = 0;
    for (bool more = table->first(); more; more = table->next()) ++seen;
    benchmark::DoNotOptimize(seen);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SharedScan)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
