// Compiling and evaluating key and filter expressions, and one placement
// condition through the one-table SQL, per call.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "xbase/expression.h"
#include "xbase/field_list.h"
#include "xbase/memory_file_system.h"
#include "xbase/sql.h"
#include "xbase/table.h"

namespace {

using namespace xbase;

// An assessment record as the table hands it out: fields by index, C values padded.
class AssessRecord final : public FieldResolver, public RecordContext {
 public:
  // Looks the name up by exact comparison over the five names; the position it returns is the
  // index that fieldValue later receives, and an unknown name gives nullopt.
  std::optional<FieldInfo> findField(std::string_view name) const override {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (name == names_[i]) return FieldInfo{static_cast<int>(i), infos_[i].type, infos_[i].length, infos_[i].decimals};
    }
    return std::nullopt;
  }
  // Reads by the position findField handed out, so names_, infos_ and values_ must stay in the
  // same order.
  Value fieldValue(int index) const override { return values_[static_cast<std::size_t>(index)]; }
  // Fixed answers: the record is never deleted and is always record 1.
  bool deleted() const override { return false; }
  std::uint32_t recordNumber() const override { return 1; }

 private:
  // The three vectors run in parallel: entry i of each describes the same field, and the index
  // stored in each FieldInfo equals its position.
  std::vector<std::string> names_{"SSN", "CODE", "DATE", "CORRECT", "SCORE"};
  std::vector<FieldInfo> infos_{{0, ValueType::Character, 11, 0},
                                {1, ValueType::Character, 3, 0},
                                {2, ValueType::Date, 8, 0},
                                {3, ValueType::Numeric, 3, 0},
                                {4, ValueType::Numeric, 6, 1}};
  // SSN and CODE already fill their widths of 11 and 3, so no padding is needed for these values.
  std::vector<Value> values_{std::string("458-48-9047"), std::string("MA2"), Date::fromYmd(2021, 12, 19), 28.0, 333.6};
};

// Four parts joined into one text: the code ascending, then date, correct count and score, each
// under DESCEND, so they order from highest to lowest within a code.
constexpr const char* kTempKey = "CODE+DESCEND(DTOS(DATE))+DESCEND(STR(CORRECT))+DESCEND(STR(SCORE))";

void BM_CompileKey(benchmark::State& state) {
  const AssessRecord record;
  // Compilation is timed whole on every call, field names resolved through the record.
  for (auto _ : state) benchmark::DoNotOptimize(Expression::compile(kTempKey, record));
}
BENCHMARK(BM_CompileKey);

void BM_EvaluateKeyAsValue(benchmark::State& state) {
  const AssessRecord record;
  // Compiled once outside the loop, so only evaluation is timed here.
  const Expression key = Expression::compile(kTempKey, record);
  for (auto _ : state) benchmark::DoNotOptimize(key.evaluate(record));
}
BENCHMARK(BM_EvaluateKeyAsValue);

void BM_EvaluateKeyIntoBuffer(benchmark::State& state) {
  const AssessRecord record;
  const Expression key = Expression::compile(kTempKey, record);
  std::string buffer;
  for (auto _ : state) {
    // clear empties the text but usually keeps its storage, so this measures appending key text
    // into a reused buffer against building a Value each call.
    buffer.clear();
    key.appendText(record, buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_EvaluateKeyIntoBuffer);

void BM_EvaluateFilter(benchmark::State& state) {
  const AssessRecord record;
  // With the record's values both sides hold (SSN equal, CORRECT 28 > 20), so each evaluation
  // yields true.
  const Expression filter = Expression::compile("SSN = \"458-48-9047\" .AND. CORRECT > 20", record);
  for (auto _ : state) benchmark::DoNotOptimize(filter.evaluateLogical(record));
}
BENCHMARK(BM_EvaluateFilter);

// The cost of one placement level: load the one-record input table and run its condition.
void BM_PlacementCondition(benchmark::State& state) {
  // The table lives in memory and is built once outside the loop; only the query is timed.
  MemoryFileSystem fs;
  OpenOptions options;
  options.share = ShareMode::Exclusive;
  options.fileSystem = &fs;
  auto table = Table::create("/station/PCRITTMP.DBF", parseFieldList("Q1,C,1,0;AQ3,C,1,0;S21,N,3,0;S22,N,3,0;"), options);
  table->append();
  table->setString("Q1", "1");
  table->setString("AQ3", "2");
  // S22 is left unset. Traced: S21 45 >= 40 and Q1 = '1', so the condition holds and one row comes
  // back.
  table->setDouble("S21", 45);
  table->post();
  for (auto _ : state) {
    // The query text, with its CRLF line breaks, is handed over whole on every iteration, so
    // parsing is timed together with evaluation.
    benchmark::DoNotOptimize(runOneTableQuery(*table, "PCRITTMP",
                                              "SELECT * FROM PCRITTMP\r\nWHERE\r\nS21 >= 40 AND (Q1 = '1' OR AQ3 <> '2')")
                                 .rowCount());
  }
}
BENCHMARK(BM_PlacementCondition);

}  // namespace
