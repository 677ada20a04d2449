/*
 * Builds the content table that a bilingual screen test loads, then opens the form on it. The RTF
 * helper wraps plain text as one RTF paragraph. The panel and text helpers make the rows, and
 * addBilingualQuestion lays out a stem with four choices. smallBilingualForm walks the form's
 * pages to produce the default rows. install sets state.TestFile and writes the table under that
 * name, so each test calls it before openForm, which then opens, starts and shows a TNuvikForm.
 */
#pragma once
// A bilingual test (NUVIK or XOV) on temporary drives: a content table made
// from rows (by default a small form: on every page a panel holding the
// page's text, nested panels on page 1, the language choices on page 2, two
// practice questions on each practice page and two test questions on each
// test page, the last also holding question 100), the station's test record
// and the settings the screen reads.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "TestScreenFixture.h"
#include "delivery/BilingualContent.h"
#include "delivery/BilingualForms.h"
#include "delivery/NuvikForm.h"

namespace delivery::testing {

inline QByteArray bilingualRtf(const QString& text) {
  // Characters below 128 are copied as they are. Any other character becomes \' followed by its
  // code in at least two lowercase hex digits, so 'í' (U+00ED) becomes \'ed.
  QByteArray escaped;
  for (const QChar c : text) {
    if (c.unicode() < 128) escaped += static_cast<char>(c.unicode());
    else escaped += QStringLiteral("\\'%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toLatin1();
  }
  // The header declares code page 1252 and font 0 as Arial. \fs20 is a size in half-points, i.e.
  // 10 points.
  return QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") + escaped + "\\par}";
}

// The rectangle's x, y, width and height become the element's left, top, width and height. 'P'
// marks a panel, and parent holds the name of the containing panel or page.
inline BilingualRow bilingualPanel(int page, const QString& name, const QString& parent, QRect place) {
  BilingualRow row;
  row.type = u'P';
  row.parent = parent;
  row.element.page = page;
  row.element.name = name;
  row.element.left = place.x();
  row.element.top = place.y();
  row.element.width = place.width();
  row.element.height = place.height();
  return row;
}

inline BilingualRow bilingualText(int page, const QString& name, const QString& parent, int question, int choice, QRect place,
                                  const QString& text) {
  // A text row starts as a panel row and is then retyped to 'L'. Question and choice are 0 for
  // text that belongs to no question.
  BilingualRow row = bilingualPanel(page, name, parent, place);
  row.type = u'L';
  row.element.question = question;
  row.element.choice = choice;
  row.element.text = bilingualRtf(text);
  return row;
}

// A stem and four choices in the panel, from top; question 100 is named "00".
inline void addBilingualQuestion(std::vector<BilingualRow>& rows, int page, QChar prefix, int question, const QString& panel,
                                 int top) {
  // The number is reduced modulo 100 and zero-padded to two digits: 3 gives "03" and 100 gives
  // "00". With prefix 'Q', question 3 makes Q03R0 for the stem and Q03R1 to Q03R4 for the choices.
  const QString q = QStringLiteral("%1").arg(question % 100, 2, 10, QLatin1Char('0'));
  rows.push_back(bilingualText(page, prefix + q + QStringLiteral("R0"), panel, question, 0, QRect(10, top, 280, 22),
                               QStringLiteral("Question %1").arg(question)));
  // Choice k sits 24k pixels below the stem's top and is indented 30 pixels instead of 10.
  for (int k = 1; k <= 4; ++k)
    rows.push_back(bilingualText(page, prefix + q + QStringLiteral("R%1").arg(k), panel, question, k,
                                 QRect(30, top + 24 * k, 250, 22), QStringLiteral("Choice %1 of %2").arg(k).arg(question)));
}

inline std::vector<BilingualRow> smallBilingualForm(const BilingualForm& form) {
  std::vector<BilingualRow> rows;
  // Both counters run across pages, so numbering continues from page to page. The first practice
  // page holds X questions 1 and 2, and the next holds 3 and 4.
  int practice = 0;
  int question = 0;
  for (int page = 1; page <= form.lastPage; ++page) {
    rows.push_back(bilingualPanel(page, QStringLiteral("PnlPage"), QStringLiteral("PageC"), QRect(4, 4, 616, 380)));
    if (page == 1) {
      // The inner panel's row comes before the row of the outer panel it names as its parent.
      rows.push_back(bilingualPanel(page, QStringLiteral("PnlInner"), QStringLiteral("PnlOuter"), QRect(10, 10, 200, 100)));
      rows.push_back(bilingualPanel(page, QStringLiteral("PnlOuter"), QStringLiteral("PnlPage"), QRect(20, 40, 300, 200)));
      rows.push_back(bilingualText(page, QStringLiteral("TxtInner"), QStringLiteral("PnlInner"), 0, 0, QRect(5, 5, 180, 40),
                                   QStringLiteral("Welcome")));
    } else if (page == 2) {
      rows.push_back(bilingualText(page, QStringLiteral("DLang1"), QStringLiteral("PnlPage"), 0, 0, QRect(20, 20, 200, 24), {}));
      rows.push_back(bilingualText(page, QStringLiteral("DLang2"), QStringLiteral("PnlPage"), 0, 0, QRect(20, 50, 200, 24), {}));
    }
    if (form.inPractice(page)) {
      // Practice questions sit at tops 80 and 210, and test questions at 10 and 140. Question 100
      // is added at 260, but only on the last page and only when the form counts 100 questions.
      for (int i = 0; i < 2; ++i) addBilingualQuestion(rows, page, u'X', ++practice, QStringLiteral("PnlPage"), 80 + 130 * i);
    } else if (form.isTestPage(page)) {
      for (int i = 0; i < 2; ++i) addBilingualQuestion(rows, page, u'Q', ++question, QStringLiteral("PnlPage"), 10 + 130 * i);
      if (page == form.lastPage && form.questionCount == 100) addBilingualQuestion(rows, page, u'Q', 100, QStringLiteral("PnlPage"), 260);
    } else {
      // A page that is neither practice nor test gets one text naming its page number.
      rows.push_back(bilingualText(page, QStringLiteral("TxtPage"), QStringLiteral("PnlPage"), 0, 0, QRect(10, 300, 400, 30),
                                   QStringLiteral("Tutorial page %1").arg(page)));
    }
  }
  return rows;
}

class BilingualTestFixture : public TestScreenFixture {
 protected:
  BilingualTestFixture() {
    // 20.0 / 1440.0 is the same 20 minutes expressed as a fraction of a day.
    state.TestTime = 20;
    state.SessionGo = 1;
    writeRecord({}, 0, 20.0 / 1440.0);
  }

  void install(int kind, std::optional<std::vector<BilingualRow>> rows = std::nullopt) {
    // The kind picks the file: kind 4 reads QEX/ZOLTTEST/BILING4.DBF on drive C.
    state.TestFile = QStringLiteral("BILING%1").arg(kind);
    writeBilingualTable(drives.onC(QStringLiteral("QEX/ZOLTTEST/") + state.TestFile + QStringLiteral(".DBF")),
                        rows.value_or(smallBilingualForm(bilingualForm(kind))));
  }

  std::unique_ptr<TNuvikForm> openForm(int kind, bool testingMode = true) {
    auto form = std::make_unique<TNuvikForm>(session, kind, testingMode);
    // EXPECT_TRUE rather than ASSERT: a failed open is reported, but the form is still started and
    // shown.
    EXPECT_TRUE(form->openTest());
    form->startTest();
    form->show();
    return form;
  }
};

}  // namespace delivery::testing
