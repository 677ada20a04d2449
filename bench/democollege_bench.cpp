// How long a whole demo college takes to write: the tests make a fresh one for
// every test program, so it must stay within a few seconds.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "democollege/DemoCollege.h"

namespace {

void BM_WriteDemoCollege(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "democollege_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  for (auto _ : state) {
    QTemporaryDir root;
    democollege::WriteDemoCollege({root.filePath(QStringLiteral("QEX")), QStringLiteral("C:\\ZOLTCPT\\"),
                                   root.filePath(QStringLiteral("ZOLTCPT")), QDate(2026, 3, 10)});
  }
}
BENCHMARK(BM_WriteDemoCollege)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
