// Cost of turning drive texts into host paths and of masked folder listings,
// against the number of files in the folder: a spelling that differs in case
// from the file on disc makes the lookup read the whole folder.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/DrivePath.h"
#include "platform/FileOps.h"

namespace {

class DataFolder {
 public:
  explicit DataFolder(int files) {
    QDir().mkpath(m_dir.path() + QStringLiteral("/c/DATA"));
    for (int i = 0; i < files; ++i) {
      QFile file(m_dir.path() + QStringLiteral("/c/DATA/F%1.DBF").arg(i));
      file.open(QIODevice::WriteOnly);
    }
    m_config = std::make_unique<platform::HostConfig>(
        platform::HostConfig::Values{{QStringLiteral("QEX_DRIVE_C"), m_dir.path() + QStringLiteral("/c")}},
        m_dir.path());
  }
  const platform::HostConfig& config() const { return *m_config; }

 private:
  QTemporaryDir m_dir;
  std::unique_ptr<platform::HostConfig> m_config;
};

void BM_HostPathSameCase(benchmark::State& state) {
  const DataFolder folder(int(state.range(0)));
  const QString text = QStringLiteral("C:\\DATA\\F%1.DBF").arg(state.range(0) / 2);
  for (auto _ : state) benchmark::DoNotOptimize(platform::hostPath(text, folder.config()));
}
BENCHMARK(BM_HostPathSameCase)->Arg(100)->Arg(1000)->Arg(10000);

void BM_HostPathOtherCase(benchmark::State& state) {
  const DataFolder folder(int(state.range(0)));
  const QString text = QStringLiteral("C:\\data\\f%1.dbf").arg(state.range(0) / 2);
  for (auto _ : state) benchmark::DoNotOptimize(platform::hostPath(text, folder.config()));
}
BENCHMARK(BM_HostPathOtherCase)->Arg(100)->Arg(1000)->Arg(10000);

void BM_ListByMask(benchmark::State& state) {
  const DataFolder folder(int(state.range(0)));
  const platform::ScopedHostConfig scope(folder.config());
  for (auto _ : state) benchmark::DoNotOptimize(platform::listEntries(QStringLiteral("C:\\DATA\\*.dbf")));
}
BENCHMARK(BM_ListByMask)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
