// The bilingual screen on small content tables: panels nested as their rows
// say, answering into the test record (question 100 at position 100), the
// practice buffer, the Spanish tutorial and screen texts after "Español",
// Start Test and the clock from the record, the Yes copy's move, quitting in
// both languages, resuming at the last question's page, and a missing table.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include "BilingualTestFixture.h"
#include "ModalTesting.h"
#include "delivery/BilingualPage.h"
#include "delivery/PassageTextElement.h"
#include "delivery/QuitTestForm.h"

namespace delivery {
namespace {

using qex::testing::child;
using qex::testing::onModal;

// A fixture over small bilingual content tables. Elements are found through the form's page, not a
// page view.
class NuvikFormTest : public testing::BilingualTestFixture {
 protected:
  static void click(TNuvikForm& form, const char* name) {
    QWidget* element = form.page().element(QString::fromLatin1(name));
    ASSERT_NE(element, nullptr) << name;
    QTest::mouseClick(element, Qt::LeftButton, {}, QPoint(5, 5));
  }
  static bool highlighted(const TNuvikForm& form, const char* name) {
    auto* element = dynamic_cast<PassageTextElement*>(form.page().element(QString::fromLatin1(name)));
    return element && element->background() != QColor(Qt::white);
  }
  // A control counts as shown only if the toolbar has it and the control is visible.
  static bool shown(TNuvikForm& form, ToolbarControl control) {
    return form.toolbar()->isPresent(control) && form.toolbar()->control(control)->isVisible();
  }
};

// The panel rows nest three deep: PnlInner in PnlOuter in PnlPage. Inner comes before its parent
// in the rows but must still end up inside it, with its geometry relative to PnlOuter.
TEST_F(NuvikFormTest, RowsSitInTheirPanelsAndPanelsInTheirParentPanels) {
  install(0);
  auto form = openForm(0);
  ASSERT_EQ(form->currentPage(), 1);
  QWidget* inner = form->page().element(QStringLiteral("PnlInner"));
  QWidget* outer = form->page().element(QStringLiteral("PnlOuter"));
  QWidget* pagePanel = form->page().element(QStringLiteral("PnlPage"));
  ASSERT_TRUE(inner && outer && pagePanel);
  EXPECT_EQ(inner->parentWidget(), outer) << "a panel listed before its parent still goes into it";
  EXPECT_EQ(outer->parentWidget(), pagePanel);
  EXPECT_EQ(form->page().element(QStringLiteral("TxtInner"))->parentWidget(), inner);
  EXPECT_EQ(inner->geometry(), QRect(10, 10, 200, 100));
  EXPECT_EQ(form->page().panelCount(), 3);
}

// The same answer rules as the passage form: '0' marks a withdrawn answer. On this content, page 3
// is labelled "Page 1".
TEST_F(NuvikFormTest, ClickingChoicesStoresChangesAndWithdrawsTheAnswerInTheRecord) {
  install(0);
  auto form = openForm(0);
  form->showPage(3);  // questions 1 and 2
  click(*form, "Q01R2");
  EXPECT_TRUE(highlighted(*form, "Q01R2"));
  EXPECT_EQ(readRecord().responses.trimmed(), QStringLiteral("2"));
  EXPECT_EQ(readRecord().lastNumber, 1);
  click(*form, "Q02R4");
  click(*form, "Q01R3");
  EXPECT_FALSE(highlighted(*form, "Q01R2"));
  EXPECT_TRUE(highlighted(*form, "Q01R3"));
  EXPECT_EQ(readRecord().responses.left(2), QStringLiteral("34"));
  click(*form, "Q01R3");
  EXPECT_FALSE(highlighted(*form, "Q01R3"));
  EXPECT_EQ(readRecord().responses.left(2), QStringLiteral("04"));
  EXPECT_EQ(form->questionText(), QStringLiteral("Questions 1 - 2"));
  EXPECT_EQ(form->pageText(), QStringLiteral("Page 1"));
}

// Question 100 has the two-digit name "00". The form indexes it as 100, while the 100-character
// record holds it at position 99, its last place.
TEST_F(NuvikFormTest, QuestionHundredIsNamedDoubleZeroAndStoredAtPositionHundred) {
  install(4);
  auto form = openForm(4);
  form->showPage(34);
  click(*form, "Q00R3");
  EXPECT_EQ(form->responses().at(100), u'3');
  EXPECT_EQ(readRecord().responses.size(), 100);
  EXPECT_EQ(readRecord().responses.at(99), u'3');
  EXPECT_EQ(readRecord().lastNumber, 100);
  form->showPage(33);
  form->showPage(34);
  EXPECT_TRUE(highlighted(*form, "Q00R3")) << "the answer comes back with its page";
}

// Form 4's practice buffer has ten places. "0100000000" holds answer 1 for practice question 2.
TEST_F(NuvikFormTest, PracticeAnswersStayOutOfTheRecord) {
  install(4);
  auto form = openForm(4);
  form->showPage(7);
  click(*form, "X02R1");
  EXPECT_EQ(form->practiceAnswers(), QStringLiteral("0100000000"));
  EXPECT_EQ(readRecord().responses.trimmed(), QString());
  form->showPage(5);
  form->showPage(7);
  EXPECT_TRUE(highlighted(*form, "X02R1"));
}

// The language buttons on page 2 act as a pair, so checking Español unchecks English. In Spanish,
// Next steps 2, 4, 6, 8, and Start Test on page 12 lands on 15. The first tick shows 20 min 0 seg,
// so the test clock started at 20 min plus 1 s.
TEST_F(NuvikFormTest, ChoosingSpanishLeadsThroughTheSpanishTutorialInSpanishWords) {
  install(4);
  auto form = openForm(4);
  form->goNext();
  ASSERT_EQ(form->currentPage(), 2);
  auto* english = child<QAbstractButton>(*form, "DLang1");
  auto* spanish = child<QAbstractButton>(*form, "DLang2");
  ASSERT_TRUE(english && spanish);
  EXPECT_EQ(english->text(), QStringLiteral("&English"));
  EXPECT_EQ(spanish->text(), QStringLiteral("&Español"));
  EXPECT_TRUE(english->isChecked());
  spanish->click();
  EXPECT_EQ(form->language(), BilingualLanguage::Spanish);
  EXPECT_FALSE(english->isChecked());
  EXPECT_TRUE(spanish->isChecked());
  form->goNext();
  EXPECT_EQ(form->currentPage(), 4);
  form->goNext();
  EXPECT_EQ(form->currentPage(), 6);
  form->goNext();
  EXPECT_EQ(form->currentPage(), 8);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("XOV-SPANISH A Tutorial"));
  EXPECT_TRUE(state.TimeDisplayOff) << "the time line is blank while practising";
  form->showPage(12);
  form->startTestPressed();
  EXPECT_EQ(form->currentPage(), 15);
  EXPECT_FALSE(state.TimeDisplayOff);
  EXPECT_EQ(form->pageText(), QStringLiteral("Página 1"));
  EXPECT_EQ(form->questionText(), QStringLiteral("Preguntas 1 - 2"));
  clock.advance(1000);
  EXPECT_EQ(form->timeLine(), QStringLiteral("Tiempo restante: 20 min 0 seg"));
  EXPECT_EQ(form->warningTexts().firstLine, QStringLiteral("Le queda 1 minuto para"));
}

// The minute spent on page 2 is not taken off the test. Start Test sets the clock to the record's
// 900000 ms plus 1000 ms, so the first tick shows exactly 15 min 0 sec.
TEST_F(NuvikFormTest, TheTestClockStartsFromTheRecordPlusASecond) {
  install(1);
  writeRecord({}, 0, 15.0 / 1440.0);
  auto form = openForm(1);
  form->showPage(2);
  clock.advance(60 * 1000);
  form->startTestPressed();
  ASSERT_EQ(form->currentPage(), 3);
  EXPECT_NEAR(static_cast<double>(form->clock().remainingMs()), 15 * 60 * 1000 + 1000, 50);
  clock.advance(1000);
  EXPECT_EQ(form->timeLine(), QStringLiteral("Time Remaining: 15 min 0 sec"));
}

// Form 2 hides Help and List on every page up to its last one. Quit is checked on the last page
// shown. Form 5's page 16 shows both Help and List.
TEST_F(NuvikFormTest, NuvikShowsNoHelpOrListAndXovShowsBoth) {
  install(2);
  auto nuvik = openForm(2);
  for (int page = 1; page <= nuvik->form().lastPage; ++page) {
    nuvik->showPage(page);
    EXPECT_FALSE(shown(*nuvik, ToolbarControl::Help)) << page;
    EXPECT_FALSE(shown(*nuvik, ToolbarControl::List)) << page;
  }
  EXPECT_TRUE(shown(*nuvik, ToolbarControl::Quit));
  nuvik.reset();
  install(5);
  auto xov = openForm(5);
  xov->showPage(16);
  EXPECT_TRUE(shown(*xov, ToolbarControl::Help));
  EXPECT_TRUE(shown(*xov, ToolbarControl::List));
}

// On form 4's page 9, BYes07 moves two pages (9 to 11) and BNo008 moves four (9 to 13). The clock
// advance and processEvents let the delayed move run before the page is checked.
TEST_F(NuvikFormTest, TheYesCopyMovesTwoXovPagesAndNoFour) {
  std::vector<BilingualRow> rows = testing::smallBilingualForm(bilingualForm(4));
  rows.push_back(testing::bilingualText(9, QStringLiteral("BYes07"), QStringLiteral("PnlPage"), 0, 0, QRect(20, 200, 60, 40), {}));
  rows.push_back(testing::bilingualText(9, QStringLiteral("BNo008"), QStringLiteral("PnlPage"), 0, 0, QRect(120, 200, 60, 40), {}));
  install(4, rows);
  auto form = openForm(4);
  form->showPage(9);
  child<QAbstractButton>(*form, "BYes07")->click();
  clock.advance(5);
  QApplication::processEvents();
  EXPECT_EQ(form->currentPage(), 11);
  form->showPage(9);
  child<QAbstractButton>(*form, "BNo008")->click();
  clock.advance(5);
  QApplication::processEvents();
  EXPECT_EQ(form->currentPage(), 13);
}

// Spanish is chosen on page 2, the language page, before the practice page is shown. The practice
// page only explains, in Spanish. Test page 15 asks with Spanish labels, and confirming completes
// the record.
TEST_F(NuvikFormTest, QuitInSpanishAsksInSpanishAndConfirmedCompletesTheTest) {
  install(4);
  auto form = openForm(4);
  form->showPage(2);
  form->setLanguage(BilingualLanguage::Spanish);
  form->showPage(8);
  QString explanation;
  onModal<TQuitTestForm>([&explanation](TQuitTestForm& dialog) {
    explanation = child<QWidget>(dialog, "Memo1")->property("plainText").toString();
    child<QAbstractButton>(dialog, "btnReturn")->click();
  });
  form->quitTest();
  EXPECT_TRUE(explanation.startsWith(QStringLiteral("Ha oprimido el botón \"Quit\".")));
  EXPECT_FALSE(readRecord().complete) << "a practice page only explains";

  form->showPage(15);
  QStringList texts;
  onModal<TQuitTestForm>([&texts](TQuitTestForm& dialog) {
    texts << child<QLabel>(dialog, "Label1")->text() << child<QLabel>(dialog, "Label2")->text()
          << child<QAbstractButton>(dialog, "btnQuit")->text();
    child<QAbstractButton>(dialog, "btnQuit")->click();
  });
  form->quitTest();
  EXPECT_EQ(texts, (QStringList{QStringLiteral("¿Está seguro(a) de que quiere terminar?"),
                                QStringLiteral("Si termina ahora no se permitirá hacer más cambios."),
                                QStringLiteral("&Terminar")}));
  EXPECT_TRUE(form->quitConfirmed());
  EXPECT_TRUE(readRecord().complete);
}

TEST_F(NuvikFormTest, AResumedTestOpensAtTheLastQuestionsPageWithItsAnswers) {
  install(0);
  // "1234    3" puts answer 3 at position 8, which is question 9, and last question 9 opens on
  // page 7. 7 / 1440 of a day is 420000 ms, and the clock adds 1000 ms.
  writeRecord(QStringLiteral("1234    3"), 9, 7.0 / 1440.0);
  auto form = openForm(0);
  EXPECT_EQ(form->currentPage(), 7);  // questions 9 and 10
  EXPECT_EQ(form->currentQuestion(), 9);
  EXPECT_TRUE(highlighted(*form, "Q09R3"));
  EXPECT_NEAR(static_cast<double>(form->clock().remainingMs()), 7 * 60 * 1000 + 1000, 50);
}

// Nothing is installed and TestFile names no table, so openTest fails and sets SessionGo to 0.
TEST_F(NuvikFormTest, AMissingContentTableEndsTheSession) {
  state.TestFile = QStringLiteral("NOSUCH");
  TNuvikForm form(session, 0, true);
  EXPECT_FALSE(form.openTest());
  EXPECT_EQ(state.SessionGo, 0);
}

}  // namespace
}  // namespace delivery
