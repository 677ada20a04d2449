// The passage screen on small content tables: answering by click and by key
// and what the test record holds after it, the practice buffer, resuming at
// the page of the last question, the page moves of the first and later
// passage tests and of Remove PP References, the end of a listening test,
// quitting, the clock phases, the rebuild of an eleven-field table, and
// damaged content.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "ModalTesting.h"
#include "PassageTestFixture.h"
#include "delivery/BackTestForm.h"
#include "delivery/PassageContent.h"
#include "delivery/PassagePageView.h"
#include "delivery/PassageTextElement.h"
#include "delivery/QuitTestForm.h"
#include "platform/DrivePath.h"

namespace delivery {
namespace {

using qex::testing::child;
using qex::testing::onModal;

// A fixture over small passage content tables. Its helpers act on the form's page view by element
// name and read the clock.
class MainRAVKFormTest : public testing::PassageTestFixture {
 protected:
  // Converts the clock to double so that EXPECT_NEAR can compare it with a tolerance in
  // milliseconds.
  static double remaining(TMainRAVKForm& form) { return static_cast<double>(form.clock().remainingMs()); }
  // Looks up the element by its content-table name and clicks 5 px inside its top-left corner. The
  // ASSERT returns only from this helper, so the calling test carries on after a failure.
  static void click(TMainRAVKForm& form, const char* name) {
    QWidget* element = form.pageView()->element(QString::fromLatin1(name));
    ASSERT_NE(element, nullptr) << name;
    QTest::mouseClick(element, Qt::LeftButton, {}, QPoint(5, 5));
  }
  // Any background other than white counts as chosen. A missing element, or one that is not a
  // PassageTextElement, reads as not highlighted.
  static bool highlighted(TMainRAVKForm& form, const char* name) {
    auto* element = dynamic_cast<PassageTextElement*>(form.pageView()->element(QString::fromLatin1(name)));
    return element && element->background() != QColor(Qt::white);
  }
  // Builds n spaces, the blank padding of unanswered positions in the 100-character response
  // string.
  static QString blanks(int n) { return QString(n, u' '); }
};

TEST_F(MainRAVKFormTest, ClickingChoicesStoresChangesAndWithdrawsTheAnswerInTheRecord) {
  install(0);
  auto form = openForm(0);
  form->showPage(13);  // questions 1 and 2
  click(*form, "Q01R2");
  // responses() is indexed by question number, so at(1) is question 1. The record string is
  // zero-based, so question 1 sits at position 0.
  EXPECT_EQ(form->responses().at(1), u'2');
  EXPECT_TRUE(highlighted(*form, "Q01R2"));
  EXPECT_EQ(readRecord().responses.trimmed(), QStringLiteral("2"));
  EXPECT_EQ(readRecord().lastNumber, 1);

  click(*form, "Q02R4");
  click(*form, "Q01R3");  // a change moves the highlight
  EXPECT_FALSE(highlighted(*form, "Q01R2"));
  EXPECT_TRUE(highlighted(*form, "Q01R3"));
  EXPECT_EQ(readRecord().responses.left(2), QStringLiteral("34"));

  click(*form, "Q01R3");  // the chosen choice again takes the answer back
  EXPECT_FALSE(highlighted(*form, "Q01R3"));
  // A withdrawn answer is stored as '0' in the record, not as a blank, while question 2 keeps its
  // '4'.
  EXPECT_EQ(readRecord().responses.left(2), QStringLiteral("04"));
  EXPECT_FALSE(readRecord().complete);
}

// Traced on page 14: B answers the current question 3 with '2', Down moves to question 4, and 4
// answers it. The record becomes two blanks, "24", and 96 blanks, for 100 characters in all.
TEST_F(MainRAVKFormTest, KeysAnswerTheCurrentQuestionAndMoveToTheNext) {
  install(0);
  auto form = openForm(0);
  form->showPage(14);  // questions 3 and 4
  QTest::keyClick(form.get(), Qt::Key_B);
  QTest::keyClick(form.get(), Qt::Key_Down);
  QTest::keyClick(form.get(), Qt::Key_4);
  EXPECT_EQ(readRecord().responses, blanks(2) + QStringLiteral("24") + blanks(96));
  EXPECT_EQ(readRecord().lastNumber, 4);
  EXPECT_TRUE(highlighted(*form, "Q04R4"));
}

// Practice choices fill their own buffer: "0300000" has seven places, and '3' at index 1 is
// practice question 2. The buffer is read back when page 8 is shown again.
TEST_F(MainRAVKFormTest, PracticeAnswersStayOutOfTheRecordAndComeBackOnTheirPage) {
  install(0);
  auto form = openForm(0);
  form->showPage(8);
  click(*form, "X02R3");
  EXPECT_EQ(form->practiceAnswers(), QStringLiteral("0300000"));
  EXPECT_TRUE(readRecord().responses.trimmed().isEmpty());
  form->showPage(7);
  form->showPage(8);
  EXPECT_TRUE(highlighted(*form, "X02R3"));
}

TEST_F(MainRAVKFormTest, AnswersAreShownAgainOnRevisitedPagesAndAfterResume) {
  install(0);
  // The record holds "1 4" (question 1 answered 1, question 2 blank, question 3 answered 4) and
  // last question 3. The time is a fraction of a day: 12.5 / 1440 is 12.5 minutes, or 750000 ms.
  writeRecord(QStringLiteral("1 4"), 3, 12.5 / 1440.0);
  auto form = openForm(0);
  EXPECT_EQ(form->currentPage(), 14) << "the page of question 3";
  EXPECT_EQ(form->currentQuestion(), 3);
  // Question 4 has no answer in the record, so none of its choices may be highlighted.
  EXPECT_TRUE(highlighted(*form, "Q04R1") == false);
  EXPECT_TRUE(highlighted(*form, "Q03R4"));
  EXPECT_NEAR(remaining(*form), 12.5 * 60 * 1000, 1000) << "the saved time";
  form->goPrev();
  EXPECT_EQ(form->currentPage(), 13);
  EXPECT_TRUE(highlighted(*form, "Q01R1"));
  form->goPrev();
  EXPECT_EQ(form->currentPage(), 13) << "Prev is off on the first test page";
}

// openForm's second argument 2 opens a later passage test. Form 8 then opens on page 3 with Prev
// off, and Next skips page 4 in both directions. Form 15 opens on page 6 and form 23 on page 1.
TEST_F(MainRAVKFormTest, LaterPassageTestsStartOnPageThreeAndSkipPageFour) {
  install(8);
  auto later = openForm(8, 2);
  EXPECT_EQ(later->currentPage(), 3);
  EXPECT_FALSE(later->toolbar()->control(ToolbarControl::Back)->isEnabled());
  later->goNext();
  EXPECT_EQ(later->currentPage(), 5);
  later->goPrev();
  EXPECT_EQ(later->currentPage(), 3);
  // The first form is closed before the next install replaces the content under it.
  later.reset();
  install(15);
  EXPECT_EQ(openForm(15, 2)->currentPage(), 6);
  install(23);
  EXPECT_EQ(openForm(23, 2)->currentPage(), 1) << "the BOWR reading forms always start at the beginning";
}

// With the option set to "1", Next on page 1 lands on 3 and Prev returns to 1. From practice page
// 8, Next lands on page 12, which shows Start Test, and the following Next reaches the first test
// page, 13.
TEST_F(MainRAVKFormTest, RemovePpReferencesSkipsPageTwoAndThePagesAfterThePractice) {
  setOption(QStringLiteral("QEX/ZOLT_TA.ini"), QStringLiteral("QEX Options"), QStringLiteral("Remove PP References"),
            QStringLiteral("1"));
  install(0);
  auto form = openForm(0);
  form->goNext();
  EXPECT_EQ(form->currentPage(), 3);
  form->goPrev();
  EXPECT_EQ(form->currentPage(), 1);
  form->showPage(8);
  form->goNext();
  EXPECT_EQ(form->currentPage(), 12);
  EXPECT_TRUE(form->findChild<QWidget*>(QStringLiteral("btnStartTest"))->isVisibleTo(form.get()));
  form->goNext();
  EXPECT_EQ(form->currentPage(), 13);
}

// Two copied button rows are added to page 9; BBUTN8 is the same row moved to left 200. Next is
// off on that page, so only these buttons move on: BBUTN8 goes from 9 to 11, BBUTN7 from 9 to 10,
// and Start Test on page 10 jumps to 13.
TEST_F(MainRAVKFormTest, TheYesAndNoCopiesMoveOneAndTwoPagesAndStartTestBeginsTheTest) {
  std::vector<PassageRow> rows = testing::smallForm(passageForm(0));
  PassageRow yes = testing::textRow(9, 0, u'C', QStringLiteral("BBUTN7"), 0, 0, 100, QString());
  PassageRow no = yes;
  no.name = QStringLiteral("BBUTN8");
  no.left = 200;
  rows.push_back(yes);
  rows.push_back(no);
  install(0, rows);
  auto form = openForm(0);
  form->showPage(9);
  EXPECT_FALSE(form->toolbar()->control(ToolbarControl::Next)->isEnabled());
  click(*form, "BBUTN8");
  // Without advancing the clock, the page would not have changed yet when it is checked.
  clock.advance(5);  // the page is rebuilt once the click is over
  EXPECT_EQ(form->currentPage(), 11);
  form->goPrev();
  EXPECT_EQ(form->currentPage(), 9);
  click(*form, "BBUTN7");
  clock.advance(5);
  EXPECT_EQ(form->currentPage(), 10);
  auto* start = form->findChild<QAbstractButton*>(QStringLiteral("btnStartTest"));
  ASSERT_TRUE(start && start->isVisibleTo(form.get()));
  start->click();
  EXPECT_EQ(form->currentPage(), 13);
  EXPECT_TRUE(form->toolbar()->isPresent(ToolbarControl::List));
}

// On listening form 16, the answer given on page 6 survives to the end. Next on last page 35 marks
// both the form and the record complete.
TEST_F(MainRAVKFormTest, AListeningTestEndsCompleteByNextOnItsLastPage) {
  install(16);
  auto form = openForm(16);
  form->showPage(6);
  click(*form, "Q01R1");
  form->showPage(35);
  EXPECT_TRUE(state.TimeDisplayOff);
  form->goNext();
  EXPECT_TRUE(form->completed());
  const Record record = readRecord();
  EXPECT_TRUE(record.complete);
  EXPECT_EQ(record.responses.left(1), QStringLiteral("1"));
}

// onModal is set up before quitTest so that it can answer the dialog that quitTest opens. On
// practice page 8 the dialog shows Memo1 (the explanation) and Return leaves the record open. On
// test page 13, Quit confirms and completes the record.
TEST_F(MainRAVKFormTest, QuitOnATestPageCompletesTheTestAndOnAPracticePageOnlyExplains) {
  install(0);
  auto form = openForm(0);
  form->showPage(8);
  QStringList shown;
  onModal<TQuitTestForm>([&shown](TQuitTestForm& dialog) {
    shown.append(child<QWidget>(dialog, "Memo1")->isVisible() ? QStringLiteral("explanation") : QStringLiteral("question"));
    child<QAbstractButton>(dialog, "btnReturn")->click();
  });
  form->quitTest();
  EXPECT_EQ(shown, QStringList{QStringLiteral("explanation")});
  EXPECT_FALSE(readRecord().complete);

  form->showPage(13);
  onModal<TQuitTestForm>([](TQuitTestForm& dialog) { child<QAbstractButton>(dialog, "btnQuit")->click(); });
  form->quitTest();
  EXPECT_TRUE(form->quitConfirmed());
  EXPECT_TRUE(readRecord().complete);
}

// The handler is typed for TQuitTestForm, and qobject_cast shows that form 23's test page opens a
// TBackTestForm instead. Return leaves the quit unconfirmed.
TEST_F(MainRAVKFormTest, TheBowrReadingFormsAskToEndOrGoBack) {
  install(23);
  auto form = openForm(23);
  form->showPage(5);
  bool backDialog = false;
  onModal<TQuitTestForm>([&backDialog](TQuitTestForm& dialog) {
    backDialog = qobject_cast<TBackTestForm*>(&dialog) != nullptr;
    child<QAbstractButton>(dialog, "btnReturn")->click();
  });
  form->quitTest();
  EXPECT_TRUE(backDialog);
  EXPECT_FALSE(form->quitConfirmed());
}

// install's third argument 20 sets the practice clock. It starts at 20 min plus 2 s, which is
// 1202000 ms. The test clock starts from the record: 15 / 1440 of a day is 900000 ms. Page 9,
// between the two, has no running clock.
TEST_F(MainRAVKFormTest, TheClockRunsFromTheLimitInPracticeAndFromTheRecordInTheTest) {
  install(0, std::nullopt, 20);
  writeRecord({}, 0, 15.0 / 1440.0);
  auto form = openForm(0);
  form->showPage(8);
  EXPECT_NEAR(remaining(*form), 20 * 60 * 1000 + 2000, 50);
  form->showPage(9);
  EXPECT_FALSE(form->clock().isRunning()) << "between the practice and the test";
  form->showPage(13);
  EXPECT_NEAR(remaining(*form), 15 * 60 * 1000, 50) << "the test from the record's time";
}

// After one 1000 ms tick, the practice clock reads 1202000 - 1000 = 1201000 ms, which is 20 min 1
// sec. The test clock reads 900000 - 1000 = 899000 ms, which is 14 min 59 sec. Page 12 shows no
// time.
TEST_F(MainRAVKFormTest, TheTimeLineShowsNothingBeforeTheFirstTickAndThenMinutesAndSeconds) {
  install(0, std::nullopt, 20);
  writeRecord({}, 0, 15.0 / 1440.0);
  auto form = openForm(0);
  form->showPage(8);
  EXPECT_EQ(form->timeLine(), QString()) << "the practice clock before its first tick";
  clock.advance(1000);
  EXPECT_EQ(form->timeLine(), QStringLiteral("Time Remaining: 20 min 1 sec"));
  form->showPage(12);
  EXPECT_EQ(form->timeLine(), QString());
  form->showPage(13);
  EXPECT_EQ(form->timeLine(), QString()) << "the test clock before its first tick";
  clock.advance(1000);
  EXPECT_EQ(form->timeLine(), QStringLiteral("Time Remaining: 14 min 59 sec"));
}

// Grammar form 17 spends 60 s in practice yet still starts its test at the record's 18 minutes.
// Listening form 16 carries the practice clock over: 1202000 - 60000 ms is 19 min 2 s.
TEST_F(MainRAVKFormTest, TheGrammarFormsRestartTheClockAtTheTestAndListeningFormsKeepIt) {
  install(17, std::nullopt, 20);
  writeRecord({}, 0, 18.0 / 1440.0);
  auto grammar = openForm(17);
  grammar->showPage(4);
  clock.advance(60 * 1000);
  grammar->showPage(6);
  EXPECT_NEAR(remaining(*grammar), 18 * 60 * 1000, 50);
  // Closes the grammar form before form 16's content is installed.
  grammar.reset();

  install(16, std::nullopt, 20);
  auto listening = openForm(16);
  listening->showPage(4);
  clock.advance(60 * 1000);
  listening->showPage(6);
  EXPECT_NEAR(remaining(*listening), 19 * 60 * 1000 + 2000, 50) << "the practice clock runs on";
}

// Form 22's early test pages answer with pictures: a picture above each
// choice, clicked anywhere, answers; the indicator stands at the choice's
// left edge and no frame is drawn.
TEST_F(MainRAVKFormTest, FormTwentyTwoAnswersByThePictureAboveAChoice) {
  // The rows on the first test page are replaced with a question row Q01R0 and four
  // picture-and-choice pairs, while every other page keeps its small-form rows.
  const PassageForm& listening = passageForm(22);
  std::vector<PassageRow> rows;
  for (const PassageRow& row : testing::smallForm(listening))
    if (row.page != listening.firstTestPage) rows.push_back(row);
  const int page = listening.firstTestPage;
  rows.push_back(testing::textRow(page, 1, u'R', QStringLiteral("Q01R0"), 1, 0, 4, QStringLiteral("Which one did you hear?")));
  // A plain 120 x 120 image is encoded to PNG bytes in memory, to serve as each picture row's
  // image.
  QImage drawing(120, 120, QImage::Format_RGB32);
  drawing.fill(Qt::darkGreen);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  drawing.save(&buffer, "PNG");
  for (int k = 1; k <= 4; ++k) {
    PassageRow picture = testing::textRow(page, 1, u'R', QStringLiteral("G2PIC%1").arg(k), 0, 0, 40, QString());
    // The pictures sit at left 30, 180, 330 and 480. Each choice row shares its picture's left
    // edge and its width of 120.
    picture.left = 30 + 150 * (k - 1);
    picture.width = picture.height = 120;
    picture.text.clear();
    picture.image = png;
    PassageRow choice = testing::textRow(page, 1, u'R', QStringLiteral("Q01R%1").arg(k), 1, k, 170, QString(QChar(u'A' + k - 1)));
    choice.left = picture.left;
    choice.width = 120;
    rows.insert(rows.end(), {picture, choice});
  }
  install(22, rows);
  auto form = openForm(22);
  form->showPage(page);

  QWidget* thirdPicture = form->pageView()->element(QStringLiteral("G2PIC3"));
  ASSERT_NE(thirdPicture, nullptr);
  QWidget* content = thirdPicture->parentWidget();
  // childAt returns the topmost widget at the centre of picture 3. That must be the click area
  // Q01R3Area laid over the picture, not the picture itself.
  QWidget* top = content->childAt(thirdPicture->geometry().center());
  ASSERT_NE(top, nullptr) << "something clickable over the picture";
  EXPECT_EQ(top->objectName(), QStringLiteral("Q01R3Area"));
  // The centre is mapped from the content widget's coordinates into the area's own, so the click
  // lands on picture 3.
  QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFrom(content, thirdPicture->geometry().center()));
  EXPECT_EQ(readRecord().responses.left(1), QStringLiteral("3"));
  EXPECT_TRUE(highlighted(*form, "Q01R3"));

  const QWidget* choice = form->pageView()->element(QStringLiteral("Q01R3"));
  // The indicator is looked up under the name IndicatorQ01R1 while answer 3 is chosen. Its
  // position is then checked against choice 3.
  const auto* indicator = content->findChild<QLabel*>(QStringLiteral("IndicatorQ01R1"));
  ASSERT_NE(indicator, nullptr);
  EXPECT_TRUE(indicator->isVisibleTo(content));
  EXPECT_EQ(indicator->pos(), choice->pos() + QPoint(0, 5)) << "at the choice's left edge";
  const auto* frame = content->findChild<QWidget*>(QStringLiteral("SelectionFrameQ01"));
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->isVisibleTo(content));

  // The widget at the centre of choice 1's text also answers. It moves the answer to 1 and clears
  // the highlight on choice 3.
  QWidget* firstChoice = form->pageView()->element(QStringLiteral("Q01R1"));
  QTest::mouseClick(content->childAt(firstChoice->geometry().center()), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(readRecord().responses.left(1), QStringLiteral("1")) << "the choice's own words answer too";
  EXPECT_FALSE(highlighted(*form, "Q01R3"));
}

// RAVK 3's list is narrower than the screen; its sixth page's column must
// still show whole.
TEST_F(MainRAVKFormTest, TheNarrowAnswerListOfRavkThreeShowsEveryPagesColumn) {
  // Form 4 is RAVK 3 in the table of forms. The list dialog that openList opens is measured inside
  // the modal handler, before Return closes it.
  install(4);
  auto form = openForm(4);
  form->showPage(13);
  int width = 0;
  QStringList outside;
  onModal<QWidget>([&](QWidget& list) {
    width = list.width();
    // A label counts as cut off when its right edge reaches or passes the list's width.
    for (const QLabel* label : list.findChildren<QLabel*>())
      if (label->objectName().startsWith(QLatin1String("lblItem")) && label->geometry().right() >= list.width())
        outside.append(label->objectName());
    child<QAbstractButton>(list, "btnReturn")->click();
  });
  form->openList();
  // Expects 640 - 90 = 550 px.
  EXPECT_EQ(width, 640 - 90);
  EXPECT_TRUE(outside.isEmpty()) << outside.join(u' ').toStdString();
}

// A BOWR reading form given after another passage test still starts as the
// first one: Next walks its practice into the Start Test page, not past it.
TEST_F(MainRAVKFormTest, ABowrFormAfterAnotherPassageTestWalksEveryTutorialPage) {
  // Form 23 is opened as a later passage test (second argument 2) with the time display off. Three
  // clicks on the toolbar's Next must reach pages 2, 3 and 4 in order, and two Prevs return to
  // page 2.
  install(23);
  state.TimeDisplayOff = true;
  auto form = openForm(23, 2);
  QList<int> pages{form->currentPage()};
  for (int step = 0; step < 3; ++step) {
    QTest::mouseClick(form->toolbar()->control(ToolbarControl::Next), Qt::LeftButton);
    pages.append(form->currentPage());
  }
  EXPECT_EQ(pages, QList<int>({1, 2, 3, 4}));
  form->goPrev();
  form->goPrev();
  EXPECT_EQ(form->currentPage(), 2);
}

TEST_F(MainRAVKFormTest, ThePreviewRecordsNothing) {
  install(0);
  // The third argument false opens a preview. The answer is kept in the form but never written to
  // the record, and even on a test page the clock shows 20 min plus 2 s rather than a time from
  // the record.
  auto form = openForm(0, 1, false);
  form->showPage(13);
  click(*form, "Q01R1");
  EXPECT_EQ(form->responses().at(1), u'1');
  EXPECT_TRUE(readRecord().responses.trimmed().isEmpty());
  EXPECT_NEAR(remaining(*form), 20 * 60 * 1000 + 2000, 50);
}

// The field list has eleven fields, from Page_No to TextField. Opening the form must rebuild the
// table with twelve fields, keep it encrypted, and keep every row.
TEST_F(MainRAVKFormTest, AContentTableOfElevenFieldsIsRebuiltToTwelveOnceAndOpens) {
  install(0);
  const QString path = drives.onC(QStringLiteral("QEX/ZOLTTEST/PASS00.ADT"));
  {
    // The table is created exclusive and with the content-table password. It is closed, and
    // destroyed at the end of the block, before the form opens the same file.
    xbase::OpenOptions options{xbase::ShareMode::Exclusive};
    options.password = core::BuildSettings().contentTablePassword().toStdString();
    auto table = xbase::Table::create(path.toStdString(),
                                      xbase::parseFieldList("Page_No,N,2,0;Passage,N,2,0;Parent,C,1,0;Q_No,N,2,0;R_No,N,2,0;"
                                                            "Top,N,5,0;Left,N,5,0;Width,N,5,0;Height,N,5,0;Name,C,10,0;TextField,M,10,0;"),
                                      options);
    appendPassageRows(*table, testing::smallForm(passageForm(0)));
    table->close();
  }
  auto form = openForm(0);
  form->showPage(13);
  EXPECT_NE(form->pageView()->element(QStringLiteral("Q01R1")), nullptr);
  xbase::OpenOptions options;
  options.password = core::BuildSettings().contentTablePassword().toStdString();
  auto rebuilt = xbase::Table::open(path.toStdString(), options);
  EXPECT_EQ(rebuilt->fieldCount(), 12);
  EXPECT_TRUE(rebuilt->encrypted());
  EXPECT_EQ(rebuilt->recordCount(), testing::smallForm(passageForm(0)).size());
}

// Page 13 gets RTF cut off mid-header, image bytes that are not a valid PNG, and an element at
// left 5000 (seventh argument -50). Page 14 gets no rows at all. The form must still show G1,
// accept an answer, and step through both pages.
TEST_F(MainRAVKFormTest, DamagedContentShowsWhatItCanAndTheVisitGoesOn) {
  std::vector<PassageRow> rows;
  for (const PassageRow& row : testing::smallForm(passageForm(0)))
    if (row.page != 14) rows.push_back(row);  // page 14 has no rows
  PassageRow badText = testing::textRow(13, 1, u'L', QStringLiteral("I13"), 0, 0, 400, QString());
  badText.text = QByteArray("{\\rtf1{\\fonttbl{\\f0 Ari");  // cut short
  PassageRow badPicture = badText;
  badPicture.name = QStringLiteral("G1");
  badPicture.text.clear();
  // Only the first 15 bytes of the literal are used.
  badPicture.image = QByteArray("\x89PNG not really", 15);
  PassageRow outside = testing::textRow(13, 1, u'R', QStringLiteral("I13OUT"), 0, 0, -50, QStringLiteral("outside"));
  outside.left = 5000;
  rows.insert(rows.end(), {badText, badPicture, outside});
  install(0, rows);
  auto form = openForm(0);
  form->showPage(13);
  EXPECT_NE(form->pageView()->element(QStringLiteral("G1")), nullptr);
  click(*form, "Q02R2");
  form->goNext();
  EXPECT_EQ(form->currentPage(), 14);
  EXPECT_EQ(form->pageView()->elementCount(), 0);
  form->goNext();
  EXPECT_EQ(form->currentPage(), 15);
  // Question 1 was never answered, so the string is a blank followed by '2'.
  EXPECT_EQ(readRecord().responses.left(2), QStringLiteral(" 2")) << "no answer lost";
}

// The catalogue entry maps a content table to a file that was never installed. The form is built
// directly rather than through openForm, so openTest can be checked to fail and to show exactly
// one message naming the file.
TEST_F(MainRAVKFormTest, AMissingContentTableIsNamed) {
  install(0);
  state.TestFile = QStringLiteral("NOFILE");
  core::TestCatalogue::writeEntry(drives.onC(QStringLiteral("QEX/ZOLTTEST/CATALOG.INI")), 71,
                                  {{core::TestCatalogue::ContentTable, QStringLiteral("NOFILE")}});
  TMainRAVKForm form(session, 0, 1, true);
  EXPECT_FALSE(form.openTest());
  EXPECT_EQ(boxes.shownTexts(), QStringList{QStringLiteral("File: NOFILE is not installed")});
}

}  // namespace
}  // namespace delivery
