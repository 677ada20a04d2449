// Typing into the writing sample's box when it already holds an essay of
// 5,000 words: one key press handled and the box painted, and the record
// writes that go with typing (the time left at every key, the whole text
// every few seconds). Target: under 20 ms a key, all of it together.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPixmap>
#include <QTemporaryDir>

#include "delivery/EssayEditor.h"
#include "delivery/WritingCodePage.h"
#include "xbase/field_list.h"
#include "xbase/table.h"

namespace {

QApplication& application() {
  static int argc = 1;
  static char name[] = "essay_typing_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

// 5,000 words in paragraphs of about 120, with accented letters.
QString longEssay() {
  const QStringList words = QStringLiteral("la educación es el camino más seguro hacia un futuro mejor para todos "
                                           "nosotros y también para nuestras familias según mi abuela señor")
                                .split(u' ');
  QString text;
  for (int i = 0; i < 5000; ++i) {
    text += words.at(i % words.size());
    text += (i % 120 == 119) ? QStringLiteral("\r\n") : QStringLiteral(" ");
  }
  return text;
}

void BM_KeyInto5000WordEssay(benchmark::State& state) {
  application();
  delivery::EssayEditor editor;
  editor.resize(596, 256);
  editor.setEssayText(longEssay());
  editor.show();
  QPixmap canvas(editor.size());
  int n = 0;
  for (auto _ : state) {
    const QChar c = (n++ % 7 == 0) ? QChar(u'ñ') : QChar(u'a' + n % 26);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(&editor, &press);
    editor.render(&canvas);
  }
  state.counters["characters"] = static_cast<double>(editor.document()->characterCount());
}
BENCHMARK(BM_KeyInto5000WordEssay)->Unit(benchmark::kMillisecond);

std::unique_ptr<xbase::Table> recordTable(const QTemporaryDir& folder) {
  auto table = xbase::Table::create(
      QDir(folder.path()).filePath(QStringLiteral("TEMPESSA.DBF")).toStdString(),
      xbase::parseFieldList("REGDATE,D,8,0;TP,N,3,0;SSN,C,11,0;CODE,C,7,0;DATE,D,8,0;TESTCOMPLT,L,1,0;PROMPT,C,3,0;"
                            "TESTTIME,N,12,8;ESSAY,M,10,0;"),
      {xbase::ShareMode::Shared});
  table->append();
  table->setDouble("TESTTIME", 0.02);
  table->post();
  return table;
}

// The time left, saved at every key.
void BM_SaveTimeAtAKey(benchmark::State& state) {
  QTemporaryDir folder;
  auto table = recordTable(folder);
  double time = 0.02;
  for (auto _ : state) {
    table->first();
    table->edit();
    table->setDouble("TESTTIME", time -= 1e-6);
    table->post();
  }
}
BENCHMARK(BM_SaveTimeAtAKey)->Unit(benchmark::kMillisecond);

// The whole text in the tables' code page, saved every few seconds.
void BM_Save5000WordText(benchmark::State& state) {
  QTemporaryDir folder;
  auto table = recordTable(folder);
  const QString essay = longEssay();
  for (auto _ : state) {
    const std::string bytes = delivery::toCodePage(essay).toStdString();
    table->first();
    table->edit();
    table->setMemo("ESSAY", bytes);
    table->post();
  }
}
BENCHMARK(BM_Save5000WordText)->Unit(benchmark::kMillisecond);

}  // namespace
