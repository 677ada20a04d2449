// The questionnaire screen on the demo college: answers written at once and
// read back on a resumed visit, single-choice answers required in both
// directions, multiple choice by mouse and by keyboard, a typed code refused
// and corrected, a list code, the third edition's skip, the end of the
// questionnaire, the inventories' RESPONSES and introduction page, preview
// mode, and the tables that are missing or damaged.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "IntakeScreenFixture.h"
#include "ScriptedInteraction.h"
#include "core/PeriodFolders.h"
#include "intake/QuestViewForm.h"
#include "platform/TestClock.h"
#include "widgets/TitlePanel.h"
#include "xbase/field_list.h"

namespace {

using core::MessageAnswer;
using intake::TQuestViewForm;
using intake::testing::whenShown;

// Each form built by form() records the screen's dialogs in place of showing them: help-topic
// characters are appended to topics, and every required-answer message adds one to required.
class Questionnaire : public intake::testing::IntakeScreenFixture {
 protected:
  // The method numbers below are the ones the tests' expectations assume: a typed box at question
  // 13 and drop-down lists at questions 4 and 22. EachListMethodShowsItsOrderAndColumns changes
  // major for each of its cases.
  void SetUp() override {
    IntakeScreenFixture::SetUp();
    methods.highSchool = 1;
    methods.major = 4;
    methods.transfer = 3;
    methods.periodSetupFolder = core::SetupFolderOf(state, 2);
  }

  // kind chooses what is given: these tests use 0 for the registration questionnaire, 1 for the
  // OBRU Index, 2 for the Career Survey and 4 for an inventory. The third Dialogs slot, for timed
  // messages, is left empty here, and only the Career Survey test fills it.
  std::unique_ptr<TQuestViewForm> form(int kind = 0, bool preview = false) {
    return std::make_unique<TQuestViewForm>(state, kind, methods, preview, widgets::KeyGuard{},
                                            TQuestViewForm::Dialogs{[this](QChar topic) { topics += topic; },
                                                                    [this](const QString&) { ++required; }, {}});
  }
  // The button's own click() is used, so its handlers run as they do for a real press.
  static void click(QWidget& form, const QString& name) { form.findChild<QAbstractButton*>(name)->click(); }
  // Responses are picked by clicking their labels, named Response1, Response2 and so on. For a
  // single choice, a second click on the same label clears the answer.
  static void choose(QWidget& form, int response) {
    QTest::mouseClick(form.findChild<QLabel*>(QStringLiteral("Response%1").arg(response)), Qt::LeftButton);
  }

  intake::CodeMethods methods;
  QString topics;
  int required = 0;
  // Plays back the queued MessageAnswer values in order, and records each message text and any
  // message with no answer queued.
  qex::testing::ScriptedInteraction person;
};

// The first visit answers questions 1 to 4 and stops on 5. The second visit opens on 5, refuses to
// leave it unanswered, and then moves back to 4.
TEST_F(Questionnaire, AnswersAreWrittenAtOnceAndAResumedVisitOpensWhereItStopped) {
  {
    // The first visit has its own block, so the form is gone before its record is read and a
    // second form is built.
    auto screen = form();
    // A non-empty refusal means the screen could not be given, and its text is printed with the
    // failure.
    ASSERT_TRUE(screen->refusal().isEmpty()) << screen->refusal().toStdString();
    // The steps in whenShown run once exec() has shown the dialog, so they act on the live screen.
    whenShown([&] {
      EXPECT_EQ(screen->questionNumber(), 1);
      // The right side of the title panel counts the current question against the total, for
      // example "1 of 26".
      EXPECT_EQ(screen->findChild<widgets::TitlePanel*>(QStringLiteral("TitlePanel"))->rightText(),
                QStringLiteral("1 of %1").arg(screen->questionCount()));
      choose(*screen, 2);
      click(*screen, QStringLiteral("btnNext"));
      choose(*screen, 1);
      click(*screen, QStringLiteral("btnNext"));
      choose(*screen, 2);
      click(*screen, QStringLiteral("btnNext"));
      // Question 4 is answered from the list by the item's data, a college code, and not by its
      // row.
      auto* colleges = screen->findChild<QComboBox*>(QStringLiteral("cbCode"));
      colleges->setCurrentIndex(colleges->findData(QStringLiteral("0422")));
      click(*screen, QStringLiteral("btnNext"));
      state.SessionGo = 0;  // the administrator stops the visit on question 5
    });
    screen->exec();
    EXPECT_FALSE(screen->finished());
  }
  // Reading the record after the visit has stopped shows that each answer was written when Next
  // was pressed, and not saved at the end.
  auto record = stored();
  EXPECT_EQ(record.at("Q1"), "2");
  EXPECT_EQ(record.at("Q2"), "1");
  EXPECT_EQ(record.at("Q3"), "2");
  EXPECT_EQ(record.at("SPECIAL3"), "0422") << "the enrolment college's code";
  // QUESLASTNO keeps the question on screen when the visit stopped, and the resumed visit opens
  // there.
  EXPECT_EQ(record.at("QUESLASTNO"), "5");
  EXPECT_NE(record.at("QUESCOMPLT"), "T");
  EXPECT_EQ(record.at("Q35"), "1");
  EXPECT_EQ(record.at("VERSION"), "") << "the demo college is not set up for the fourth edition";

  // SessionGo must be set back to 1 before the resumed visit, or that visit would stop the same
  // way.
  state.SessionGo = 1;
  auto resumed = form();
  int openedAt = 0;
  QString q4;
  whenShown([&] {
    openedAt = resumed->questionNumber();
    // Moving back from an unanswered single choice is refused just as moving forward is, so
    // required becomes 1 and the screen stays on 5.
    click(*resumed, QStringLiteral("btnBack"));
    EXPECT_EQ(required, 1) << "question 5 cannot be left unanswered, not even backwards";
    choose(*resumed, 1);
    // Leaving question 5 backwards writes its answer, which is why Q5 is "1" afterwards.
    click(*resumed, QStringLiteral("btnBack"));
    q4 = resumed->answerText();
    // reject() ends the visit without completing it.
    resumed->reject();
  });
  resumed->exec();
  EXPECT_EQ(openedAt, 5);
  EXPECT_EQ(q4, QStringLiteral("0422")) << "the earlier answer is shown again";
  EXPECT_EQ(stored().at("Q5"), "1");
}

// Next with no answer is refused twice: once before any choice, and once after the choice is
// clicked away. That makes required equal 2.
TEST_F(Questionnaire, ASingleChoiceCannotBeLeftWithoutAnAnswer) {
  auto screen = form();
  whenShown([&] {
    click(*screen, QStringLiteral("btnNext"));
    EXPECT_EQ(screen->questionNumber(), 1);
    choose(*screen, 3);
    choose(*screen, 3);  // a second click takes the answer back
    // AnswerText gives "0" when no response is chosen, and the screen treats that as no answer.
    EXPECT_EQ(screen->answerText(), QStringLiteral("0"));
    click(*screen, QStringLiteral("btnNext"));
    screen->reject();
  });
  screen->exec();
  EXPECT_EQ(required, 2);
  // No answer was ever accepted, so Q1 stays empty.
  EXPECT_EQ(stored().at("Q1"), "");
}

// These tests start from a visit that was stopped part way, so each one opens directly on the
// question it needs.
class QuestionnaireAt : public Questionnaire {
 protected:
  // A visit stopped at question n, with the answers so far.
  void stoppedAt(int n, std::map<std::string, std::string> answers) {
    // The map is taken by value, so adding SSN and QUESLASTNO leaves the caller's map unchanged.
    // QUESLASTNO decides the opening question, as the resumed visit in the first test shows.
    answers["SSN"] = "123456789";
    answers["QUESLASTNO"] = std::to_string(n);
    freshTable(QStringLiteral("ZOLTREGT.DBF"), QStringLiteral("ZOLTREGL.DBF"), answers);
  }
};

// Screen question 12 is AQ35, a multiple choice. Next with nothing chosen is accepted with no
// message.
TEST_F(QuestionnaireAt, MultipleChoiceByMouseIsAlwaysAccepted) {
  stoppedAt(12, {});
  auto screen = form();
  QString question;
  whenShown([&] {
    question = screen->currentQuestion()->id;
    click(*screen, QStringLiteral("btnNext"));  // nothing chosen: accepted
    click(*screen, QStringLiteral("btnBack"));
    // Responses 1 and 3 of 4 are chosen, and they are stored with one character per response:
    // "1010".
    choose(*screen, 1);
    choose(*screen, 3);
    click(*screen, QStringLiteral("btnNext"));
    screen->reject();
  });
  screen->exec();
  EXPECT_EQ(question, QStringLiteral("AQ35"));
  EXPECT_EQ(required, 0);
  EXPECT_EQ(stored().at("AQ35"), "1010");
}

// The test adds GENEINDICA=0 to the station settings, then answers question 12 with Space,
// Shift+Space, Return and Alt+N alone.
TEST_F(QuestionnaireAt, SpaceAndEnterAnswerWithOneMovingArrow) {
  QFile settings(platform::hostPath(state.StationDir + QStringLiteral("ZOLTCPT.ini")));
  // The original bytes are kept so they can be written back after exec(). If the file could not be
  // read, an empty file is written back.
  const QByteArray before = settings.open(QIODevice::ReadOnly) ? settings.readAll() : QByteArray();
  settings.close();
  ASSERT_TRUE(settings.open(QIODevice::Append));
  // The leading line break puts the new section on a line of its own, even when the file does not
  // end with one.
  settings.write("\r\n[Current Testing Options]\r\nGENEINDICA=0\r\n");
  settings.close();
  stoppedAt(12, {});
  auto screen = form();
  whenShown([&] {
    // Tracing the keys: Space moves the arrow and Return picks response 2. Two Shift+Space presses
    // move back to 1 and then wrap round to 4, and Return picks 4. The stored answer is therefore
    // "0101".
    QTest::keyClick(screen.get(), Qt::Key_Space);
    QTest::keyClick(screen.get(), Qt::Key_Return);  // response 2
    QTest::keyClick(screen.get(), Qt::Key_Space, Qt::ShiftModifier);
    QTest::keyClick(screen.get(), Qt::Key_Space, Qt::ShiftModifier);  // back past the first to the last
    QTest::keyClick(screen.get(), Qt::Key_Return);  // response 4
    // Alt+N acts as Next, and moving on writes the answer.
    QTest::keyClick(screen.get(), Qt::Key_N, Qt::AltModifier);
    screen->reject();
  });
  screen->exec();
  // The settings file is restored before the checks, so a failed check does not leave GENEINDICA
  // behind for later tests.
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
  settings.write(before);
  settings.close();
  EXPECT_EQ(stored().at("AQ35"), "0101");
}

// Two messages are scripted in order: Ok closes the invalid-code message for 3199, and Yes
// confirms the school found for 3102.
TEST_F(QuestionnaireAt, ATypedCodeIsRefusedUntilTheTableKnowsItAndTheExamineeConfirmsIt) {
  stoppedAt(13, {});
  person.answerNext(MessageAnswer::Ok);   // "You entered an invalid code."
  person.answerNext(MessageAnswer::Yes);  // "You entered the code for: ... Is this correct?"
  auto screen = form();
  int afterInvalid = 0;
  whenShown([&] {
    auto* code = screen->findChild<QLineEdit*>(QStringLiteral("edCode"));
    ASSERT_NE(code, nullptr);
    // With an empty code box, Next shows the required-answer message and not an invalid-code
    // message.
    click(*screen, QStringLiteral("btnNext"));
    EXPECT_EQ(required, 1) << "an empty code forward";
    QTest::keyClicks(code, QStringLiteral("31a99"));
    // The box drops the letter, so "31a99" becomes "3199".
    EXPECT_EQ(code->text(), QStringLiteral("3199"));
    click(*screen, QStringLiteral("btnNext"));
    afterInvalid = screen->questionNumber();
    // After the refusal the screen stays on 13 with the whole code selected, so typing "3102"
    // replaces it and does not add to it.
    EXPECT_EQ(code->selectedText(), QStringLiteral("3199")) << "typing replaces the refused code";
    QTest::keyClicks(code, QStringLiteral("3102"));
    click(*screen, QStringLiteral("btnNext"));
    screen->reject();
  });
  screen->exec();
  EXPECT_EQ(afterInvalid, 13) << "3199 is not in use";
  EXPECT_EQ(stored().at("Q13"), "3102");
  // The second message names the school the table gives for 3102, and an unplanned count of 0
  // means no other message box appeared.
  ASSERT_EQ(person.shownTexts().size(), 2);
  EXPECT_EQ(person.shownTexts().at(1),
            QStringLiteral("You entered the code for: \r\n\r\nCedar Falls High School\r\n\r\nIs this correct?"));
  EXPECT_EQ(person.unplannedCount(), 0);
}

// With nothing chosen in the list, Back is allowed without a message but Next is not. Help records
// topic 'E'.
TEST_F(QuestionnaireAt, AListCodeNeedsAChoiceForwardButNotBackward) {
  stoppedAt(22, {});
  auto screen = form();
  QString helpTopicBefore;
  whenShown([&] {
    auto* list = screen->findChild<QComboBox*>(QStringLiteral("cbCode"));
    ASSERT_NE(list, nullptr);
    // An index of -1 means no row is selected, because Q22 had no stored answer.
    EXPECT_EQ(list->currentIndex(), -1);
    click(*screen, QStringLiteral("btnHelp"));
    click(*screen, QStringLiteral("btnBack"));  // nothing chosen: back without a word
    EXPECT_EQ(screen->questionNumber(), 21);
    // The first Next leaves question 21, a multiple choice with nothing chosen, without a message.
    // The second is refused on 22.
    click(*screen, QStringLiteral("btnNext"));
    click(*screen, QStringLiteral("btnNext"));
    EXPECT_EQ(required, 1);
    // Moving between questions replaces the list widget, so the pointer from before is no longer
    // the one on screen.
    list = screen->findChild<QComboBox*>(QStringLiteral("cbCode"));  // built afresh for the question
    list->setCurrentIndex(list->findData(QStringLiteral("4100")));
    click(*screen, QStringLiteral("btnNext"));
    screen->reject();
  });
  screen->exec();
  EXPECT_EQ(topics, QStringLiteral("E"));
  EXPECT_EQ(stored().at("Q22"), "4100");
  // A multiple choice left empty is still written, with a '0' for each of its 21 responses.
  EXPECT_EQ(stored().at("Q21"), "000000000000000000000") << "the topic list moved past unanswered";
}

// For each method the test checks the column order, the headers, whether a name box is shown, and
// how typing searches the list.
TEST_F(QuestionnaireAt, EachListMethodShowsItsOrderAndColumns) {
  const struct {
    int method;
    QStringList firstRow;
    QStringList titles;
    bool nameBox;
  } cases[] = {
      {3, {"1100", "Accounting"}, {"Code", "Major"}, true},
      {4, {"Accounting"}, {"Major"}, false},
      {5, {"Accounting", "1100"}, {"Major", "Code"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // The method is set before form() because the form receives methods when it is built.
    methods.major = c.method;
    // Each case rebuilds the record with Q22 set to 4200, so every case opens on the same stored
    // code.
    stoppedAt(22, {{"Q22", "4200"}});
    auto screen = form();
    whenShown([&] {
      auto* list = screen->findChild<QComboBox*>(QStringLiteral("cbCode"));
      ASSERT_NE(list, nullptr);
      QStringList firstRow;
      QStringList titles;
      // The first row and the header of every model column are collected, so each case compares
      // the visible layout as a whole.
      for (int column = 0; column < list->model()->columnCount(); ++column) {
        firstRow << list->model()->index(0, column).data().toString();
        titles << list->model()->headerData(column, Qt::Horizontal).toString();
      }
      EXPECT_EQ(firstRow, c.firstRow);
      EXPECT_EQ(titles, c.titles);
      EXPECT_EQ(list->currentData().toString(), QStringLiteral("4200")) << "the stored code is shown";
      // Typing opens the list and searches its order field; a list by code
      // takes no letters.
      list->setFocus();
      // Method 3 is ordered by code, so a letter leaves the popup closed. Methods 4 and 5 are
      // ordered by name, and "Nu" opens the popup on the first name that starts with those
      // letters.
      QTest::keyClicks(list, c.method == 3 ? QStringLiteral("x") : QStringLiteral("Nu"));
      EXPECT_EQ(list->view()->isVisible(), c.method != 3);
      if (c.method != 3) {
        EXPECT_EQ(list->view()->currentIndex().data().toString(), QStringLiteral("Nursing (ADN)"));
        list->hidePopup();
      }
      // Only method 3 adds the name box. It shows the name of the stored code 4200, because its
      // list shows codes.
      auto* name = screen->findChild<QLineEdit*>(QStringLiteral("edCodeName"));
      EXPECT_EQ(name != nullptr, c.nameBox);
      if (name) {
        EXPECT_EQ(name->text(), QStringLiteral("Early Childhood Education"));
      }
      screen->reject();
    });
    screen->exec();
  }
}

// Answering 2 on question 23 removes question 25 from the path in both directions.
TEST_F(QuestionnaireAt, TheTransferCollegeIsSkippedBothWaysForThoseWhoDoNotTransfer) {
  stoppedAt(23, {});
  auto screen = form();
  QList<int> seen;
  whenShown([&] {
    // Next from 24 lands on 26, and Back from 26 lands on 24, so question 25 is never shown and
    // its answer Q24 is never written.
    choose(*screen, 2);  // Q23: no transfer
    click(*screen, QStringLiteral("btnNext"));
    seen << screen->questionNumber();
    choose(*screen, 1);
    click(*screen, QStringLiteral("btnNext"));
    seen << screen->questionNumber();
    choose(*screen, 2);
    click(*screen, QStringLiteral("btnBack"));
    seen << screen->questionNumber();
    screen->reject();
  });
  screen->exec();
  EXPECT_EQ(seen, (QList<int>{24, 26, 24}));
  EXPECT_EQ(stored().at("Q24"), "");
}

// Question 26 is the last. Next after it accepts the dialog by itself, so the lambda does not call
// reject().
TEST_F(QuestionnaireAt, MovingPastTheLastQuestionCompletesTheQuestionnaire) {
  stoppedAt(26, {});
  auto screen = form();
  whenShown([&] {
    choose(*screen, 6);
    click(*screen, QStringLiteral("btnNext"));
  });
  EXPECT_EQ(screen->exec(), QDialog::Accepted);
  EXPECT_TRUE(screen->finished());
  // Screen question 26 keeps its answer in field Q25.
  EXPECT_EQ(stored().at("Q25"), "6");
  EXPECT_EQ(stored().at("QUESCOMPLT"), "T");
}

// An inventory keeps all of its answers in the single RESPONSES field of TEMPTEST, with one
// character per question.
TEST_F(Questionnaire, AnInventoryOpensOnItsIntroductionAndKeepsOneCharacterPerQuestion) {
  // RESPONSES starts as "21", so questions 1 and 2 already have answers and Next passes them
  // without a message.
  freshTable(QStringLiteral("ZOLTTSTT.DBF"), QStringLiteral("TEMPTEST.DBF"), {{"CODE", "KDW"}, {"RESPONSES", "21"}});
  auto screen = form(4);
  ASSERT_TRUE(screen->refusal().isEmpty()) << screen->refusal().toStdString();
  bool introduction = false;
  whenShown([&] {
    // The inventory opens on question 0, the introduction page, and not on question 1.
    introduction = screen->questionNumber() == 0 && screen->findChild<QLabel*>(QStringLiteral("rtIntro"))->isVisible();
    click(*screen, QStringLiteral("btnNext"));
    click(*screen, QStringLiteral("btnNext"));
    click(*screen, QStringLiteral("btnNext"));  // question 3
    choose(*screen, 3);
    click(*screen, QStringLiteral("btnNext"));
    screen->reject();
  });
  screen->exec();
  EXPECT_TRUE(introduction);
  const auto record = stored(QStringLiteral("TEMPTEST.DBF"));
  // Choosing 3 on question 3 adds a third character: "21" becomes "213".
  EXPECT_EQ(record.at("RESPONSES"), "213");
  // TESTLASTNO is 4 because Next from question 3 moved the visit on to question 4 before it was
  // stopped.
  EXPECT_EQ(record.at("TESTLASTNO"), "4");
}

// The Career Survey is timed from question 1, warns once when less than a minute is left, and ends
// when the time is up without marking the test complete.
TEST_F(Questionnaire, TheCareerSurveyWarnsOnceWithAMinuteLeftAndEndsWithoutCompletion) {
  platform::TestClock clock;
  // The ScopedClock makes the test clock the one in use until the end of the test, so each
  // advance() moves the survey's time without any real waiting.
  const platform::ScopedClock clockScope(clock);
  freshTable(QStringLiteral("ZOLTTSTT.DBF"), QStringLiteral("TEMPTEST.DBF"), {{"CODE", "VRC"}});
  QStringList messages;
  const auto screen = std::make_unique<TQuestViewForm>(
      state, 2, methods, false, widgets::KeyGuard{},
      TQuestViewForm::Dialogs{{}, {}, [&messages](const QString& title, const QString& lines, const QString& control) {
                                messages << title + QLatin1Char('|') + lines + QLatin1Char('|') + control;
                              }});
  QString clockShown;
  bool directions = false;
  int warningsBeforeTheEnd = -1;
  whenShown([&] {
    // The survey moves forward only, so the Back button is hidden.
    EXPECT_FALSE(screen->findChild<QAbstractButton*>(QStringLiteral("btnBack"))->isVisible()) << "forward only";
    // Question 0 holds the directions. The clock reads 10 min 1 sec only once question 1 is shown.
    click(*screen, QStringLiteral("btnNext"));  // question 1 starts the clock
    directions = screen->findChild<QLabel*>(QStringLiteral("lblDirections"))->isVisible();
    clockShown = screen->findChild<QLabel*>(QStringLiteral("lblTimeRemaining"))->text();
    choose(*screen, 1);
    click(*screen, QStringLiteral("btnNext"));
    clock.advance(9 * 60 * 1000);
    clock.advance(1000);  // 1 min 1 s left: no warning yet
    clock.advance(2000);  // under a minute
    // Exactly one warning must exist at this point; the existing comments give the times reached.
    warningsBeforeTheEnd = static_cast<int>(messages.size());
    clock.advance(60 * 1000);  // the warning's minute and a second
    clock.advance(1000);
  });
  // Running out of time ends exec() after the survey-over message, so the lambda never calls
  // reject().
  screen->exec();
  EXPECT_TRUE(directions);
  EXPECT_EQ(clockShown, QStringLiteral("Time Remaining: 10 min 1 sec"));
  EXPECT_EQ(warningsBeforeTheEnd, 1);
  EXPECT_EQ(messages, QStringList({"Time Remaining|You have 1 minute remaining to\nfinish the Career Survey.|Return to Career Survey",
                                   "Career Survey|The Career Survey is over now.\n|Return"}));
  const auto record = stored(QStringLiteral("TEMPTEST.DBF"));
  // Only question 1 was answered before time ran out.
  EXPECT_EQ(record.at("RESPONSES"), "1");
  // Ending on time does not count as completion, so TESTCOMPLT is never set to "T".
  EXPECT_NE(record.at("TESTCOMPLT"), "T");
}

TEST_F(Questionnaire, TheEncryptedOBRUIndexIsReadWithTheContentPassword) {
  freshTable(QStringLiteral("ZOLTTSTT.DBF"), QStringLiteral("TEMPTEST.DBF"), {{"CODE", "OBR"}});
  // Kind 1 with the OBR code reads the OBRU Index. No refusal, a count of 12 questions and the
  // caption together show the table was opened and read.
  auto screen = form(1);
  EXPECT_TRUE(screen->refusal().isEmpty()) << screen->refusal().toStdString();
  EXPECT_EQ(screen->questionCount(), 12);
  EXPECT_EQ(screen->findChild<widgets::TitlePanel*>(QStringLiteral("TitlePanel"))->caption(), QStringLiteral("OBRU Index"));
}

// In preview, answering and moving on write nothing, and btnQuitPreview ends the dialog as
// rejected.
TEST_F(Questionnaire, PreviewWritesNothingAndQuitsOnItsOwnButton) {
  auto screen = form(0, true);
  whenShown([&] {
    choose(*screen, 1);
    click(*screen, QStringLiteral("btnNext"));
    click(*screen, QStringLiteral("btnQuitPreview"));
  });
  EXPECT_EQ(screen->exec(), QDialog::Rejected);
  const auto record = stored();
  EXPECT_EQ(record.at("Q1"), "");
  EXPECT_EQ(record.at("QUESLASTNO"), "");
  // An ordinary visit sets Q35, as in the first test, but preview leaves it empty too.
  EXPECT_EQ(record.at("Q35"), "");
}

TEST_F(Questionnaire, MissingAndDamagedTablesAreToldAndNothingIsWritten) {
  // Before any TEMPTEST record is created, the Career Survey is refused by naming the missing
  // record.
  EXPECT_EQ(form(2)->refusal(), QStringLiteral("The test record TEMPTEST is missing; the questionnaire cannot be given."));
  // The question file is renamed and not deleted, so it can be renamed back afterwards for the
  // tests that follow. An EXPECT failure does not stop the test, so the rename back always runs.
  const QString saved = platform::hostPath(state.TestDir + QStringLiteral("VRCAREER.adt"));
  QFile::rename(saved, saved + QStringLiteral(".away"));
  freshTable(QStringLiteral("ZOLTTSTT.DBF"), QStringLiteral("TEMPTEST.DBF"), {{"CODE", "VRC"}});
  EXPECT_EQ(form(2)->refusal(), QStringLiteral("File: VRCAREER is not installed"));
  QFile::rename(saved + QStringLiteral(".away"), saved);

  // A registration table without a question's field: refused before any write.
  QFile::remove(platform::hostPath(state.StationDir + QStringLiteral("ZOLTREGL.DBF")));
  {
    // Each entry in the field list is name, type, length and decimals. This table has Q1 but no
    // Q2, which the question table needs.
    auto registration = xbase::Table::create(host(state.StationDir + QStringLiteral("ZOLTREGL.DBF")),
                                             xbase::parseFieldList("SSN,C,11,0;Q1,C,1,0;QUESLASTNO,N,3,0;"));
    // One empty record is appended and posted, so the form finds a registration record to open. It
    // still refuses before writing, because field Q2 is missing.
    registration->append();
    registration->post();
  }
  EXPECT_EQ(form()->refusal(),
            QStringLiteral("The question table ZOLTQUES.adt is damaged: its question Q2 has no field in the registration "
                           "table ZOLTREGL."));
}

}  // namespace
