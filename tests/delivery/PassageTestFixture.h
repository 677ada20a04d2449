#pragma once
// A passage test on temporary drives for any of the 25 forms: the catalogue
// entry, an encrypted content table made from rows (by default a small form
// with a row on every page, a passage and two questions on each practice and
// test page), the station's test record and the settings the screen reads.

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

#include "TestScreenFixture.h"
#include "core/BuildSettings.h"
#include "core/TestCatalogue.h"
#include "delivery/MainRAVKForm.h"
#include "delivery/PassageContentTable.h"
#include "delivery/PassageForms.h"

namespace delivery::testing {

inline QByteArray rtf(const QString& text) {
  return QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") + text.toLatin1() + "\\par}";
}

inline PassageRow textRow(int page, int passage, QChar parent, const QString& name, int question, int choice, int top,
                          const QString& text) {
  PassageRow row;
  row.page = page;
  row.passage = passage;
  row.parent = parent;
  row.question = question;
  row.choice = choice;
  row.top = top;
  row.left = choice > 0 ? 30 : 10;
  row.width = 250;
  row.height = 24;
  row.name = name;
  row.text = rtf(text);
  return row;
}

// A question with its stem and four choices, from top.
inline void addQuestion(std::vector<PassageRow>& rows, int page, int passage, QChar prefix, int question, int top) {
  const QString q = QStringLiteral("%1").arg(question, 2, 10, QLatin1Char('0'));
  rows.push_back(textRow(page, passage, u'R', prefix + q + QStringLiteral("R0"), question, 0, top,
                         QStringLiteral("Question %1").arg(question)));
  for (int k = 1; k <= 4; ++k)
    rows.push_back(textRow(page, passage, u'R', prefix + q + QStringLiteral("R%1").arg(k), question, k, top + 28 * k,
                           QStringLiteral("Choice %1 of %2").arg(k).arg(question)));
}

// Every page has a row; practice pages hold practice questions 1, 2 ... two
// a page, test pages two test questions each under passage (page - first + 1).
inline std::vector<PassageRow> smallForm(const PassageForm& form) {
  std::vector<PassageRow> rows;
  int practice = 0;
  int question = 0;
  for (int page = 1; page <= form.lastPage; ++page) {
    if (form.inPractice(page)) {
      rows.push_back(textRow(page, 0, u'L', QStringLiteral("PT"), 0, 0, 10, QStringLiteral("Practice passage")));
      for (int i = 0; i < 2 && practice < TMainRAVKForm::kPracticeLength; ++i) addQuestion(rows, page, 0, u'X', ++practice, 10 + 150 * i);
    } else if (form.isTestPage(page)) {
      const int passage = page - form.firstTestPage + 1;
      rows.push_back(textRow(page, passage, u'L', QStringLiteral("P%1").arg(passage % 10), 0, 0, 10, QStringLiteral("Passage text")));
      for (int i = 0; i < 2; ++i) addQuestion(rows, page, passage, u'Q', ++question, 10 + 150 * i);
    } else {
      rows.push_back(textRow(page, 0, u'C', QStringLiteral("I%1").arg(page), 0, 0, 10, QStringLiteral("Tutorial page %1").arg(page)));
    }
  }
  return rows;
}

class PassageTestFixture : public TestScreenFixture {
 protected:
  PassageTestFixture() {
    state.TestTime = 20;
    state.SessionGo = 1;
    writeRecord({}, 0, 20.0 / 1440.0);
  }

  // The form's catalogue entry and content (rows, or the small form).
  void install(int formType, std::optional<std::vector<PassageRow>> rows = std::nullopt, int minutes = 20) {
    const PassageForm& form = passageForm(formType);
    const QString file = QStringLiteral("PASS%1").arg(formType, 2, 10, QLatin1Char('0'));
    state.TestFile = file;
    state.TestNumber = form.testNumber;
    core::TestCatalogue::writeEntry(drives.onC(QStringLiteral("QEX/ZOLTTEST/CATALOG.INI")), form.testNumber,
                                    {{core::TestCatalogue::FullTitle, QStringLiteral("Form %1").arg(formType)},
                                     {core::TestCatalogue::Code, QStringLiteral("P%1").arg(formType)},
                                     {core::TestCatalogue::TimeLimit, QString::number(minutes)},
                                     {core::TestCatalogue::ContentTable, file}});
    writePassageTable(drives.onC(QStringLiteral("QEX/ZOLTTEST/") + file + QStringLiteral(".ADT")), rows.value_or(smallForm(form)),
                      core::BuildSettings().contentTablePassword());
  }

  std::unique_ptr<TMainRAVKForm> openForm(int formType, int position = 1, bool testingMode = true) {
    auto form = std::make_unique<TMainRAVKForm>(session, formType, position, testingMode);
    EXPECT_TRUE(form->openTest());
    form->startTest();
    form->show();
    return form;
  }
};

}  // namespace delivery::testing
