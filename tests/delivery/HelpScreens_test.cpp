// The help window and the keyboard help: pages by mode, the working samples
// in the appearance options, the toolbar page, Spanish, and the keys.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ScriptedInteraction.h"
#include "core/TemporaryDrives.h"
#include "delivery/HelpForm.h"
#include "delivery/HelpFormSample.h"
#include "delivery/HelpScreens.h"
#include "delivery/KeyboardHelpForm.h"
#include "platform/TestClock.h"
#include "widgets/CaptionPanel.h"
#include "widgets/ShapeButton.h"
#include "widgets/TitlePanel.h"

namespace delivery {
namespace {

// Each test gets temporary drives with a QEX folder as the work folder, plus a test clock. Members
// are built in declaration order: clock before the clockScope that installs it, and state before
// the session that refers to it.
class HelpScreensTest : public ::testing::Test {
 protected:
  HelpScreensTest() : clockScope(clock) {
    drives.makeFolder(QStringLiteral("QEX"));
    state.WorkDir = QStringLiteral("C:\\QEX\\");
    state.deriveFolders();
  }

  // ZOLT_TA.ini in the work folder holds the appearance options. Tests write it before makeHelp,
  // because the options are read when the form is created.
  void writeZoltTa(const QByteArray& text) const { drives.writeFile(QStringLiteral("QEX/ZOLT_TA.ini"), text); }

  std::unique_ptr<THelpForm> makeHelp(const HelpRequest& request) {
    // readHelpFormOptions takes the request and the session state at creation time, so later
    // changes to state do not reach an open form.
    auto form = std::make_unique<THelpForm>(request, readHelpFormOptions(request, state), session);
    form->show();
    return form;
  }

  // Only the mode letter is set; every other request field keeps its default.
  static HelpRequest mode(char letter) {
    HelpRequest request;
    request.mode = QLatin1Char(letter);
    return request;
  }

  template <typename W = QWidget>
  static W* child(const QWidget& form, const QString& name) {
    W* found = form.findChild<W*>(name);
    // A missing widget is reported by its name.
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }

  core::testing::TemporaryDrives drives;
  platform::TestClock clock;
  platform::ScopedClock clockScope;
  qex::testing::ScriptedInteraction boxes;
  core::SessionState state;
  core::SessionContext session{state, {}};
};

TEST_F(HelpScreensTest, ModeChoosesTheAnswerPageAndOnlyThePassageModeScrolls) {
  struct Case {
    char mode;
    const char* heading;
    bool scroll;
  };
  // Every mode opens on How to Answer, and only mode W gets a btnScroll.
  const Case cases[] = {
      {'S', "How to Answer", false},         {'U', "How to Answer", false},     {'W', "How to Answer", true},
      {'C', "Enter a Code", false},          {'M', "Select All That Apply", false},
      {'T', "Enter Your Answer", false},     {'D', "Select a Code", false},     {'E', "Select a Topic", false},
  };
  for (const Case& c : cases) {
    auto form = makeHelp(mode(c.mode));
    EXPECT_EQ(form->section(), HelpSection::HowToAnswer) << c.mode;
    EXPECT_EQ(child<QLabel>(*form, QStringLiteral("lblAnswerHeading"))->text(), QString::fromLatin1(c.heading)) << c.mode;
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("btnScroll")) != nullptr, c.scroll) << c.mode;
    EXPECT_EQ(child<widgets::TitlePanel>(*form, QStringLiteral("TitlePanel"))->caption(), QStringLiteral("Help"));
  }
  auto item = makeHelp(mode('U'));
  // In mode U the choice labels are right-aligned to four characters, so "1" becomes "   1" and
  // "56" becomes "  56". Mode W shows a lettered passage sample instead.
  EXPECT_EQ(item->choiceSample()->choiceLabel(1)->text(), QStringLiteral("   1"));
  EXPECT_EQ(item->choiceSample()->choiceLabel(4)->text(), QStringLiteral("  56"));
  auto passage = makeHelp(mode('W'));
  EXPECT_EQ(child<QLabel>(*passage, QStringLiteral("lblSampleQuestion"))->text(), QStringLiteral("Water is __________ for life."));
  EXPECT_EQ(passage->choiceSample()->choiceLabel(4)->text(), QStringLiteral("D.  talk"));
}

TEST_F(HelpScreensTest, SectionButtonsSwitchPagesAndTheChosenOneIsDisabled) {
  auto form = makeHelp(mode('W'));
  auto* tools = child<QAbstractButton>(*form, QStringLiteral("btnTools"));
  auto* answer = child<QAbstractButton>(*form, QStringLiteral("btnAnswer"));
  // The button of the section on show is disabled, and switching sections swaps which button is
  // disabled.
  EXPECT_FALSE(answer->isEnabled());
  EXPECT_TRUE(tools->isEnabled());
  EXPECT_EQ(child<QLabel>(*form, QStringLiteral("lblButtonsCaption"))->text(),
            QStringLiteral("For other information click on one of the buttons below"));
  tools->click();
  EXPECT_EQ(form->section(), HelpSection::TestingTools);
  EXPECT_TRUE(child(*form, QStringLiteral("pnlTools"))->isVisible());
  EXPECT_FALSE(child(*form, QStringLiteral("pnlAnswer"))->isVisible());
  EXPECT_FALSE(tools->isEnabled());
  EXPECT_TRUE(answer->isEnabled());
  child<QAbstractButton>(*form, QStringLiteral("btnScroll"))->click();
  EXPECT_TRUE(child(*form, QStringLiteral("sbScrollSample"))->isVisible());
  child<QAbstractButton>(*form, QStringLiteral("btnReturn"))->click();
  // Return hides the window and ends the dialog as Accepted.
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(HelpScreensTest, PictureButtonStyleHasFramedTextButtonsAndForcesTheInvertedArrowSample) {
  // Mode U reads the VUVU section. With NoCptButtons set, the sections appear as caption panels
  // without a btnTools, and the caption says icons instead of buttons.
  writeZoltTa("[VUVU Test Options]\nVUVU Indicator Method=2\nVUVU Background Color=2\nVUVU Item Invert=1\n");
  state.NoCptButtons = true;
  auto form = makeHelp(mode('U'));
  EXPECT_EQ(child<widgets::CaptionPanel>(*form, QStringLiteral("PanelTools"))->text(), QStringLiteral("Testing Tools"));
  EXPECT_EQ(child<widgets::CaptionPanel>(*form, QStringLiteral("PanelReturn"))->text(),
            QStringLiteral("Return to where I was"));
  EXPECT_EQ(child<QLabel>(*form, QStringLiteral("lblButtonsCaption"))->text(),
            QStringLiteral("For other information click on one of the icons below"));
  EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("btnTools")), nullptr);

  HelpChoiceSample* sample = form->choiceSample();
  sample->clickChoice(3);
  // Invert 0: no frame, the choice black with white text, one arrow 25 pixels left of it.
  EXPECT_TRUE(sample->isChosen(3));
  EXPECT_FALSE(sample->frame(3)->isVisibleTo(sample));
  EXPECT_EQ(sample->choiceLabel(3)->palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_EQ(sample->choiceLabel(3)->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_TRUE(sample->arrow(3)->isVisibleTo(sample));
  EXPECT_FALSE(sample->arrow(1)->isVisibleTo(sample));
  EXPECT_EQ(sample->choiceLabel(3)->x() - sample->arrow(3)->x(), 25);
}

TEST_F(HelpScreensTest, ClickingSampleChoicesHighlightsOneAndClickingItAgainClearsIt) {
  // With method 1, no arrow shows until a choice is picked. Background 1 gives highlightColour(1),
  // and the outline option draws the frame that sampleFrameAround gives.
  writeZoltTa("[VUVU Test Options]\nVUVU Indicator Method=1\nVUVU Background Color=1\nVUVU Item Outline=1\n");
  auto form = makeHelp(mode('U'));
  HelpChoiceSample* sample = form->choiceSample();
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(sample->arrow(i)->isVisibleTo(sample)) << i;
  QTest::mouseClick(sample->choiceLabel(2), Qt::LeftButton);
  EXPECT_TRUE(sample->isChosen(2));
  EXPECT_EQ(sample->choiceLabel(2)->palette().color(QPalette::Window), highlightColour(1));
  EXPECT_EQ(sample->choiceLabel(2)->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_TRUE(sample->frame(2)->isVisibleTo(sample));
  EXPECT_EQ(sample->frame(2)->geometry(), sampleFrameAround(sample->choiceLabel(2)->geometry(), false));
  EXPECT_TRUE(sample->arrow(2)->isVisibleTo(sample));

  // Picking another choice clears the first, so only one answer is held. Clicking the chosen
  // choice again clears it.
  QTest::mouseClick(sample->choiceLabel(4), Qt::LeftButton);
  EXPECT_FALSE(sample->isChosen(2));
  EXPECT_EQ(sample->choiceLabel(2)->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_FALSE(sample->frame(2)->isVisibleTo(sample));
  EXPECT_FALSE(sample->arrow(2)->isVisibleTo(sample));
  EXPECT_TRUE(sample->isChosen(4));

  QTest::mouseClick(sample->choiceLabel(4), Qt::LeftButton);
  EXPECT_FALSE(sample->isChosen(4));
  EXPECT_FALSE(sample->frame(4)->isVisibleTo(sample));
}

TEST_F(HelpScreensTest, MethodTwoShowsEveryArrowAndTheMultipleAnswerSampleKeepsSeveral) {
  // Mode M reads the plain [Test Options] section. Method 2 shows every arrow from the start,
  // several choices stay chosen together, and the frame extends one pixel above and below the
  // label.
  writeZoltTa("[Test Options]\nIndicator Method=2\n");
  auto form = makeHelp(mode('M'));
  HelpChoiceSample* sample = form->choiceSample();
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(sample->arrow(i)->isVisibleTo(sample)) << i;
  sample->clickChoice(1);
  sample->clickChoice(3);
  EXPECT_TRUE(sample->isChosen(1));
  EXPECT_TRUE(sample->isChosen(3));
  EXPECT_EQ(sample->frame(1)->geometry(), sample->choiceLabel(1)->geometry().adjusted(0, -1, 0, 1));
}

TEST_F(HelpScreensTest, ToolsPageExplainsEachButtonAndRemoveTimeButtonMovesHelpAndQuitUp) {
  // The item screen's help says "question" for Next, while mode W says "page". The tops of Help
  // and Time are recorded for the comparison below.
  auto plain = makeHelp(itemScreenHelpRequest());
  EXPECT_EQ(child<QLabel>(*plain, QStringLiteral("lblToolNext"))->text(),
            QStringLiteral("Clicking on this will take you to the next question of the test."));
  EXPECT_EQ(child<QLabel>(*plain, QStringLiteral("lblToolTime"))->text(),
            QStringLiteral("Clicking on this will turn off (or turn on) the display of Time Remaining to take the test."));
  const int helpTop = child(*plain, QStringLiteral("lblToolHelp"))->y();
  const int timeTop = child(*plain, QStringLiteral("lblToolTime"))->y();

  // Remove Time Button drops the time line, and Help moves up to the top Time had.
  writeZoltTa("[QEX Options]\nRemove Time Button=1\n");
  auto form = makeHelp(mode('W'));
  EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("lblToolTime")), nullptr);
  EXPECT_EQ(child(*form, QStringLiteral("lblToolHelp"))->y(), timeTop);
  EXPECT_LT(child(*form, QStringLiteral("lblToolHelp"))->y(), helpTop);
  EXPECT_EQ(child<QLabel>(*form, QStringLiteral("lblToolNext"))->text(),
            QStringLiteral("Clicking on this will take you to the next page of the test."));
}

TEST_F(HelpScreensTest, SpanishTextsForTheBilingualScreen) {
  // The title comes from the request. The Spanish layout puts the answer text at y 165 and makes
  // btnTools 93 wide.
  HelpRequest request = mode('S');
  request.spanish = true;
  request.title = QStringLiteral("Ayuda");
  auto form = makeHelp(request);
  EXPECT_EQ(child<widgets::TitlePanel>(*form, QStringLiteral("TitlePanel"))->caption(), QStringLiteral("Ayuda"));
  EXPECT_EQ(child<QLabel>(*form, QStringLiteral("lblAnswerHeading"))->text(), QStringLiteral("Para seleccionar una resuesta"));
  EXPECT_TRUE(child<QLabel>(*form, QStringLiteral("lblAnswerText"))
                  ->text()
                  .startsWith(QStringLiteral("El ejemplo que sigue requiere que se seleccione una opción.")));
  EXPECT_EQ(child(*form, QStringLiteral("lblAnswerText"))->y(), 165);
  EXPECT_EQ(child<QLabel>(*form, QStringLiteral("lblButtonsCaption"))->text(),
            QStringLiteral("Para más información, oprima cualquiera de estos botones"));
  auto* tools = child<QAbstractButton>(*form, QStringLiteral("btnTools"));
  EXPECT_EQ(tools->text(), QStringLiteral("Herramientas\nde\nNavegación"));
  EXPECT_EQ(tools->width(), 93);
  EXPECT_EQ(child<QAbstractButton>(*form, QStringLiteral("btnReturn"))->text(), QStringLiteral("Regresar"));
  EXPECT_EQ(child<QLabel>(*form, QStringLiteral("lblToolsHeading"))->text(), QStringLiteral("Herramientas de Navegación"));
  EXPECT_EQ(child<QLabel>(*form, QStringLiteral("lblToolNext"))->text(), QStringLiteral("Pulse para ir a la siguiente página."));
}

TEST_F(HelpScreensTest, HelpAppearanceReadsTheSetOfTheMode) {
  writeZoltTa(
      "[Test Options]\nIndicator Method=1\nBackground Color=2\n"
      "[VUVU Test Options]\nVUVU Background Color=1\n"
      "[RAVK Test Options]\nBackground Color=0\nItem Invert=0\n");
  // Each mode reads its own section of the file, and the two flags change the result. For example,
  // mode U gives 2 in the second field, but 0 when the last flag is set.
  EXPECT_EQ(readHelpAppearance(QLatin1Char('S'), state.WorkDir, false, false), (AnswerHighlight{1, 1, 2, 0, 0, 1}));
  EXPECT_EQ(readHelpAppearance(QLatin1Char('U'), state.WorkDir, false, false), (AnswerHighlight{1, 2, 1, 0, 0, 1}));
  EXPECT_EQ(readHelpAppearance(QLatin1Char('U'), state.WorkDir, false, true), (AnswerHighlight{1, 0, 1, 0, 0, 1}));
  // Invert 0 forces black with white text.
  EXPECT_EQ(readHelpAppearance(QLatin1Char('W'), state.WorkDir, false, false), (AnswerHighlight{1, 1, 3, 1, 0, 0}));
  EXPECT_EQ(readHelpAppearance(QLatin1Char('C'), state.WorkDir, true, false), (AnswerHighlight{1, 0, 3, 1, 0, 0}));
}

TEST_F(HelpScreensTest, KeyboardHelpTitleFollowsTheQuestionnaireKind) {
  // Kind 0 has a fixed title, kind 1 uses the given text and kind 2 says "Help".
  EXPECT_EQ(keyboardHelpTitle(0, QStringLiteral("Study Skills")), QStringLiteral("ZOLT Background Information"));
  EXPECT_EQ(keyboardHelpTitle(1, QStringLiteral("Study Skills")), QStringLiteral("Study Skills"));
  EXPECT_EQ(keyboardHelpTitle(2, QStringLiteral("Study Skills")), QStringLiteral("Help"));
}

TEST_F(HelpScreensTest, KeyboardHelpSampleAnswersSpaceAndEnterAndRCloses) {
  // With keyboard-only set, the arrow starts at choice 1. Space moves it down and Shift+Space
  // moves it up, wrapping at both ends: from 3, three Shift+Space steps give 2, 1 and then 4.
  // Return toggles the choice. Escape is ignored and R closes the window.
  state.KeyboardOnly = true;
  state.QuestionnaireKind = 2;
  THelpKeyboardForm form(QLatin1Char('S'), readHelpAppearance(QLatin1Char('S'), state.WorkDir, true, true), session);
  form.show();
  EXPECT_EQ(form.findChild<widgets::TitlePanel*>()->caption(), QStringLiteral("Help"));
  HelpChoiceSample* sample = form.choiceSample();
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->arrowChoice(), 1);
  QTest::keyClick(&form, Qt::Key_Space);
  QTest::keyClick(&form, Qt::Key_Space);
  EXPECT_EQ(sample->arrowChoice(), 3);
  QTest::keyClick(&form, Qt::Key_Return);
  EXPECT_TRUE(sample->isChosen(3));
  QTest::keyClick(&form, Qt::Key_Return);
  EXPECT_FALSE(sample->isChosen(3));
  QTest::keyClick(&form, Qt::Key_Space, Qt::ShiftModifier);
  QTest::keyClick(&form, Qt::Key_Space, Qt::ShiftModifier);
  QTest::keyClick(&form, Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(sample->arrowChoice(), 4);
  QTest::keyClick(&form, Qt::Key_Space);
  EXPECT_EQ(sample->arrowChoice(), 1);
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible());
  QTest::keyClick(&form, Qt::Key_R);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(HelpScreensTest, KeyboardHelpWithTheMouseClosesByItsReturnButtonOnly) {
  // Mode C with default appearance has no sample, and R does nothing without keyboard-only. Only
  // the Return button closes the window.
  THelpKeyboardForm form(QLatin1Char('C'), {}, session);
  form.show();
  EXPECT_EQ(form.findChild<widgets::TitlePanel*>()->caption(), QStringLiteral("ZOLT Background Information"));
  EXPECT_EQ(form.choiceSample(), nullptr);
  QTest::keyClick(&form, Qt::Key_R);
  EXPECT_TRUE(form.isVisible());
  form.findChild<QAbstractButton*>(QStringLiteral("btnReturn"))->click();
  EXPECT_FALSE(form.isVisible());
}

TEST_F(HelpScreensTest, SessionStopClosesTheHelpWindow) {
  bool closedByWatch = false;
  // ShowHelpScreen blocks in its modal loop, so a zero-interval timer polls until the help window
  // becomes the active modal. It then clears SessionGo and advances the test clock by 10 ms, so
  // the form's session watch closes the window and the call returns. The timer stops and deletes
  // itself at that point.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
    if (auto* form = qobject_cast<THelpForm*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      state.SessionGo = 0;
      clock.advance(10);
      closedByWatch = form->closedBySessionWatch();
    }
  });
  poll->start(0);
  ShowHelpScreen(mode('U'), session);
  EXPECT_TRUE(closedByWatch);
}


// Every section button's caption is drawn whole inside its button, in each
// style and language, at the fonts this system has.
TEST_F(HelpScreensTest, EverySectionCaptionFitsItsButton) {
  struct Case {
    bool pictures;
    bool spanish;
  };
  // Pictures mode sets NoCptButtons, so the captions are caption panels; otherwise they are shape
  // buttons. Spanish uses mode S, which has no Scroll section, so three captions are checked
  // instead of four.
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    state.NoCptButtons = c.pictures;
    HelpRequest request = mode(c.spanish ? 'S' : 'W');
    request.spanish = c.spanish;
    auto form = makeHelp(request);
    int checked = 0;
    for (const char* name : {"Tools", "Answer", "Scroll", "Return"}) {
      const QString where = QStringLiteral("%1 (%2, %3)").arg(name, c.pictures ? "pictures" : "shaped", c.spanish ? "Spanish" : "English");
      if (const auto* button = form->findChild<widgets::ShapeButton*>(QStringLiteral("btn") + name)) {
        const QSize caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        // A shape button needs 8 pixels of width and 4 of height beyond its text.
        EXPECT_LE(caption.width() + 8, button->width()) << where.toStdString();
        EXPECT_LE(caption.height() + 4, button->height()) << where.toStdString();
        ++checked;
      }
      if (const auto* panel = form->findChild<widgets::CaptionPanel*>(QStringLiteral("Panel") + name)) {
        const QRect inside = panel->contentsRect();
        // The word-wrapped, centred text must fit inside the panel's contents rectangle.
        const QRect caption = panel->fontMetrics().boundingRect(inside, Qt::AlignCenter | Qt::TextWordWrap, panel->text());
        EXPECT_TRUE(inside.contains(caption)) << where.toStdString() << ": needs " << caption.width() << "x"
                                              << caption.height() << " in " << inside.width() << "x" << inside.height();
        ++checked;
      }
    }
    EXPECT_EQ(checked, c.spanish ? 3 : 4);
  }
}

}  // namespace
}  // namespace delivery
