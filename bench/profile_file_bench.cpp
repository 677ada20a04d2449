// Settings files are parsed on every read and replaced with a synced rename on
// every write; these measure what one options load costs.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "platform/ProfileFile.h"

namespace {

platform::ProfileFile::Entries optionsEntries() {
  platform::ProfileFile::Entries entries;
  for (int i = 0; i < 55; ++i) entries.append({QStringLiteral("Key%1").arg(i), QString::number(i)});
  return entries;
}

void BM_ReadOneKey(benchmark::State& state) {
  QTemporaryDir dir;
  const platform::ProfileFile file(dir.filePath(QStringLiteral("ZOLTOpts.ini")));
  for (int s = 0; s < 20; ++s) file.replaceSection(QStringLiteral("OPT%1.COP").arg(s), optionsEntries());
  for (auto _ : state) benchmark::DoNotOptimize(file.readInteger(QStringLiteral("OPT19.COP"), QStringLiteral("Key54"), 0));
}
BENCHMARK(BM_ReadOneKey);

void BM_ReplaceSection(benchmark::State& state) {
  QTemporaryDir dir;
  const platform::ProfileFile file(dir.filePath(QStringLiteral("ZOLTCPT.ini")));
  const auto entries = optionsEntries();
  for (auto _ : state) file.replaceSection(QStringLiteral("Current Testing Options"), entries);
}
BENCHMARK(BM_ReplaceSection);

}  // namespace
