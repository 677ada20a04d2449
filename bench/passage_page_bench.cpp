// The passage screen's page switch: 40 elements of a page (a passage, eight
// questions of four choices, their stems and a frame) laid out into the two
// areas and painted, alternating between two such pages as Next and Prev do.
// Target: under 30 ms a switch.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include "delivery/PassageContent.h"
#include "delivery/PassagePageView.h"

namespace {

// Created once; the offscreen platform is set before construction so no display is needed. argc
// and argv are static because QApplication keeps referring to them for its whole life.
QApplication& application() {
  static int argc = 1;
  static char name[] = "passage_page_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

QByteArray rtf(const QString& text) {
  // \fs20 is in half-points, so the text is 10-point Arial; toLatin1 turns characters outside
  // Latin-1 into '?'.
  return QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") + text.toLatin1() + "\\par}";
}

delivery::PassageRow row(int page, QChar parent, const QString& name, int question, int choice, int top, int height,
                         const QString& text) {
  delivery::PassageRow r;
  r.page = page;
  r.passage = 1;
  r.parent = parent;
  r.question = question;
  r.choice = choice;
  r.top = top;
  // Choice rows (choice above 0) are indented to 30; the passage, stems and frame sit at 10.
  r.left = choice > 0 ? 30 : 10;
  r.width = 270;
  r.height = height;
  r.name = name;
  r.text = rtf(text);
  return r;
}

std::vector<delivery::PassageRow> twoPages() {
  std::vector<delivery::PassageRow> rows;
  const QString paragraph = QStringLiteral(
      "{\\b The passage} runs over several paragraphs of plain prose, long enough to wrap many times within the "
      "left area of the screen and to need the scroll bar. ");
  for (int page = 1; page <= 2; ++page) {
    // Per page, the rows are one passage, eight stems with four choices each, and one frame: 42
    // rows.
    rows.push_back(row(page, u'L', QStringLiteral("P1"), 0, 0, 8, 900, paragraph.repeated(12)));
    int top = 8;
    for (int q = 1; q <= 8; ++q) {
      // Questions are numbered across pages: page 2, question 1 is question 9.
      const int n = (page - 1) * 8 + q;
      // Zero-padded to two digits, so question 9 yields names Q09R0 for its stem and Q09R1 to
      // Q09R4 for its choices.
      const QString qq = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
      rows.push_back(row(page, u'R', QStringLiteral("Q") + qq + QStringLiteral("R0"), n, 0, top, 34,
                         QStringLiteral("%1.  Which of these best tells what the passage says about it?").arg(n)));
      // Each stem is 34 high with a 40 step, and each choice is 20 high with a 24 step. Question 1
      // occupies 8 to 140, so question 2's stem starts at 144.
      top += 40;
      for (int k = 1; k <= 4; ++k, top += 24)
        rows.push_back(row(page, u'R', QStringLiteral("Q") + qq + QStringLiteral("R%1").arg(k), n, k, top, 20,
                           QStringLiteral("choice %1 of question %2").arg(k).arg(n)));
    }
    rows.push_back(row(page, u'R', QStringLiteral("FRAME1"), 0, 0, 0, 10, QString()));
    // The name is replaced after row() builds it, so the frame's final name is F1.
    rows.back().name = QStringLiteral("F1");
  }
  return rows;
}

void BM_PassagePageSwitch(benchmark::State& state) {
  application();
  const delivery::PassageContent content(twoPages());
  delivery::PassagePageView view;
  view.resize(640, 350);
  view.show();
  delivery::PassagePageSetup setup;
  // The two widths add up to the view's 640.
  setup.leftWidth = 321;
  setup.rightWidth = 319;
  int page = 1;
  for (auto _ : state) {
    view.buildPage(content.page(page), setup);
    // Marks choice 2 on the page's first question (1 on page 1, 9 on page 2).
    view.showAnswer(u'Q', (page - 1) * 8 + 1, 2, {});
    // Pending layout and paint events run inside the timed loop, and grab() paints the view into a
    // pixmap, so both count toward each switch.
    QApplication::processEvents();
    QPixmap painted = view.grab();
    benchmark::DoNotOptimize(painted);
    // Alternates 1 and 2.
    page = 3 - page;
  }
  state.counters["elements"] = static_cast<double>(content.page(1).size());
}
BENCHMARK(BM_PassagePageSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
