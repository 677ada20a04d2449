/*
 * Checks the message pages: FindMessagePage looks up the text of a page in the message table, and
 * ShowMessageScreen shows it in a modal TMessageForm. The fixture builds a temporary C drive and
 * derives the session folders. It also puts a test clock in place, so that timed checks run on
 * advanced time rather than real waiting. ShowMessageScreen blocks while the form is up, so each
 * test first arms onMessageForm, which acts on the form from inside its event loop. The tests
 * cover which panels and buttons show for the session flags, how the page closes when SessionGo
 * drops to 0, and key filtering.
 */
#include "core/screens/MessageScreen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "ScriptedInteraction.h"
#include "TemporaryDrives.h"
#include "platform/TestClock.h"
#include "widgets/ShapeButton.h"
#include "xbase/field_list.h"
#include "xbase/table.h"

namespace core {
namespace {

// One record of the message table. The Use flags decide whether the before or after page exists at
// all, and the texts are RTF memos.
struct MessageRow {
  int number;
  bool beforeUse;
  const char* before;
  bool afterUse;
  const char* after;
};

// Two records share number 1: the first in table order is the one that counts.
const std::vector<MessageRow> kRows = {
    {1, true, "{\\rtf1\\ansi Welcome to \\b testing\\b0 .\\par Read carefully.}", false, "{\\rtf1 Goodbye}"},
    {1, true, "{\\rtf1 Second welcome}", true, "{\\rtf1 Second goodbye}"},
    {2, false, "{\\rtf1 Before two}", true, "{\\rtf1 After two}"},
};

// ShowMessageScreen runs a modal loop and does not return until the form closes. A zero-interval
// timer runs inside that loop and keeps polling until a TMessageForm is the active modal widget,
// then hands the form to action.
void onMessageForm(std::function<void(TMessageForm&)> action) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
    if (auto* form = qobject_cast<TMessageForm*>(QApplication::activeModalWidget())) {
      // The timer is stopped and queued for deletion before action runs. That way action runs
      // once, even if it clicks or types and so processes events.
      poll->deleteLater();
      poll->stop();
      action(*form);
    }
  });
  poll->start(0);
}

template <typename W>
W* child(TMessageForm& form, const char* name) {
  // findChild yields null when no child has that object name and type, so a renamed widget makes
  // the test crash, not pass.
  return form.findChild<W*>(QString::fromLatin1(name));
}

class MessageScreenTest : public ::testing::Test {
 protected:
  // Members start in declaration order, so clock already exists when clockScope puts it in place
  // for the fixture's lifetime.
  MessageScreenTest() : clockScope(clock) {
    drives.makeFolder("QEX/ZOLTSET");
    // deriveFolders fills SetDir and the other folders from WorkDir. SetDir must lie under the
    // folder made above, where writeMessages puts the table.
    state.WorkDir = QStringLiteral("C:\\QEX\\");
    state.deriveFolders();
  }

  void writeMessages(const std::vector<MessageRow>& rows) const {
    // The rows are appended in vector order, so table order matches the order of the vector.
    auto table = xbase::Table::create(
        drives.onC("QEX/ZOLTSET/ZOLTMsg.adt").toStdString(),
        xbase::parseFieldList("Number,N,2,0;BeforeUse,L,1,0;BeforeMsg,M,10,0;AfterUse,L,1,0;AfterMsg,M,10,0;"),
        xbase::OpenOptions{xbase::ShareMode::Exclusive});
    for (const MessageRow& row : rows) {
      table->append();
      table->setInteger("Number", row.number);
      table->setLogical("BeforeUse", row.beforeUse);
      table->setMemo("BeforeMsg", row.before);
      table->setLogical("AfterUse", row.afterUse);
      table->setMemo("AfterMsg", row.after);
      table->post();
    }
    // Closing releases the exclusive share, which lets FindMessagePage and the screen open the
    // table afterwards.
    table->close();
  }

  // A table-backed page. mayProceed defaults to true, which lets the examinee leave by the usual
  // means.
  static MessagePage tablePage(int number, bool after, bool mayProceed = true) {
    MessagePage page;
    page.number = number;
    page.after = after;
    page.mayProceed = mayProceed;
    return page;
  }

  testing::TemporaryDrives drives;
  platform::TestClock clock;
  platform::ScopedClock clockScope;
  SessionState state;
  // The context refers to state, so flags set on state later in a test are seen by the screen.
  SessionContext context{state, {}};
};

TEST_F(MessageScreenTest, FirstRecordOfANumberDecidesAndGivesTheText) {
  writeMessages(kRows);
  // The first record with number 1 decides: its before text is returned, and its after page is
  // absent even though the second record uses one.
  EXPECT_EQ(FindMessagePage(state.SetDir, 1, false), QByteArray(kRows[0].before));
  EXPECT_EQ(FindMessagePage(state.SetDir, 1, true), std::nullopt);
  EXPECT_EQ(FindMessagePage(state.SetDir, 2, false), std::nullopt);
  EXPECT_EQ(FindMessagePage(state.SetDir, 2, true), QByteArray(kRows[2].after));
  // A number with no record gives nullopt, just as an unused page does.
  EXPECT_EQ(FindMessagePage(state.SetDir, 7, false), std::nullopt);
}

TEST_F(MessageScreenTest, NoTableOrNoRecordShowsNothingAndTheFixedTextIsShown) {
  // No form should appear here: with no table, or no page for the number, ShowMessageScreen
  // returns false without showing anything.
  EXPECT_FALSE(ShowMessageScreen(tablePage(1, false), context));
  writeMessages(kRows);
  EXPECT_FALSE(ShowMessageScreen(tablePage(5, false), context));
  EXPECT_FALSE(ShowMessageScreen(tablePage(1, true), context));

  // A FixedText page takes its text from fixedText, not from the table, so it is shown even though
  // page 1's after page does not exist in the table.
  MessagePage finish;
  finish.kind = MessageScreenKind::FixedText;
  finish.number = 1;
  finish.after = true;
  finish.fixedText = QStringLiteral("You have finished.  Please gather your belongings and exit the room quietly.");
  bool finishedLine = false;
  QString text;
  onMessageForm([&](TMessageForm& form) {
    finishedLine = child<QLabel>(form, "lblFinished")->isVisible();
    text = child<QLabel>(form, "lblFixedText")->text();
    EXPECT_FALSE(child<QTextEdit>(form, "dbMsg")->isVisible());
    // Pressing Next closes the form and makes ShowMessageScreen return true.
    child<widgets::ShapeButton>(form, "btnNext")->click();
  });
  EXPECT_TRUE(ShowMessageScreen(finish, context));
  EXPECT_TRUE(finishedLine);
  EXPECT_EQ(text, finish.fixedText);
}

TEST_F(MessageScreenTest, TablePageRendersItsRichText) {
  writeMessages(kRows);
  QString shown;
  onMessageForm([&](TMessageForm& form) {
    shown = child<QTextEdit>(form, "dbMsg")->toPlainText();
    EXPECT_FALSE(child<QFrame>(form, "Panel3")->isVisible());
    // Setting QEX_SCREENSHOT_DIR saves an image of the form for checking by eye; without it
    // nothing is written.
    if (const QByteArray folder = qgetenv("QEX_SCREENSHOT_DIR"); !folder.isEmpty())
      form.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/MessageForm.png"));
    child<widgets::ShapeButton>(form, "btnNext")->click();
  });
  EXPECT_TRUE(ShowMessageScreen(tablePage(1, false), context));
  // The RTF is rendered rather than shown raw: the paragraph mark becomes a newline and the bold
  // control words leave no text.
  EXPECT_EQ(shown, QStringLiteral("Welcome to testing.\nRead carefully."));
}

// With mayProceed false, Return and Escape both leave the form open. Once SessionGo is 0,
// advancing the test clock by 10 ms is enough for the session watch to close it.
TEST_F(MessageScreenTest, APageTheExamineeMayNotLeaveClosesWithinOneWatchTick) {
  writeMessages(kRows);
  state.NoCptButtons = true;
  state.KeyboardOnly = true;
  bool stillOpenBeforeTick = false;
  bool closedByWatch = false;
  onMessageForm([&](TMessageForm& form) {
    EXPECT_FALSE(child<QFrame>(form, "PanelEnter")->isVisible());
    EXPECT_FALSE(child<QFrame>(form, "PanelProceed")->isVisible());
    QTest::keyClick(&form, Qt::Key_Return);
    QTest::keyClick(&form, Qt::Key_Escape);
    // The keys are sent before SessionGo drops, so the visibility check that follows shows the
    // keys alone did not close the page.
    state.SessionGo = 0;
    stillOpenBeforeTick = form.isVisible();
    clock.advance(10);
    closedByWatch = form.closedBySessionWatch() && !form.isVisible();
  });
  EXPECT_TRUE(ShowMessageScreen(tablePage(2, true, false), context));
  EXPECT_TRUE(stillOpenBeforeTick);
  EXPECT_TRUE(closedByWatch);
}

TEST_F(MessageScreenTest, NextIsDisabledOnAPageTheExamineeMayNotLeave) {
  writeMessages(kRows);
  bool nextEnabled = true;
  onMessageForm([&](TMessageForm& form) {
    // Next stays visible but is disabled when the page may not be left.
    nextEnabled = child<widgets::ShapeButton>(form, "btnNext")->isEnabled();
    state.SessionGo = 0;
    clock.advance(10);
  });
  EXPECT_TRUE(ShowMessageScreen(tablePage(2, true, false), context));
  EXPECT_FALSE(nextEnabled);
}

struct ProceedCase {
  bool keyboardOnly;
  bool enterShown, proceedShown;
};

TEST_F(MessageScreenTest, WithoutCptButtonsEnterOrProceedLeavesThePage) {
  writeMessages(kRows);
  state.NoCptButtons = true;
  // With NoCptButtons the Next button is hidden. Keyboard-only stations leave through Return, with
  // the Enter panel showing; the others click the Proceed panel.
  for (const ProceedCase c : {ProceedCase{true, true, false}, ProceedCase{false, false, true}}) {
    state.KeyboardOnly = c.keyboardOnly;
    bool enter = false, proceed = false, next = true;
    onMessageForm([&](TMessageForm& form) {
      enter = child<QFrame>(form, "PanelEnter")->isVisible();
      proceed = child<QFrame>(form, "PanelProceed")->isVisible();
      next = child<widgets::ShapeButton>(form, "btnNext")->isVisible();
      if (c.keyboardOnly) {
        QTest::keyClick(&form, Qt::Key_Return);
      } else {
        QTest::mouseClick(child<QFrame>(form, "PanelProceed"), Qt::LeftButton);
      }
    });
    EXPECT_TRUE(ShowMessageScreen(tablePage(2, true), context));
    EXPECT_EQ(enter, c.enterShown);
    EXPECT_EQ(proceed, c.proceedShown);
    EXPECT_FALSE(next);
    // Leaving the page this way sets SessionGo to 1.
    EXPECT_EQ(state.SessionGo, 1);
  }
}

// The ScriptedInteraction records the refusal boxes. Print Screen and Alt+Return are refused
// before the form reacts, so the form stays up until Next is clicked.
TEST_F(MessageScreenTest, KeysOnThePageGoToTheKeyGuardFirst) {
  qex::testing::ScriptedInteraction boxes;
  MessagePage page;
  page.kind = MessageScreenKind::FixedText;
  page.fixedText = QStringLiteral("Please wait.");
  onMessageForm([&](TMessageForm& form) {
    QTest::keyClick(&form, Qt::Key_Print);
    QTest::keyClick(&form, Qt::Key_Return, Qt::AltModifier);
    EXPECT_TRUE(form.isVisible());
    child<widgets::ShapeButton>(form, "btnNext")->click();
  });
  EXPECT_TRUE(ShowMessageScreen(page, context));
  // The Alt key going down is refused as well as Enter with Alt held.
  EXPECT_EQ(boxes.shownTexts(), QStringList({"Print Screen is disabled", "Alt is disabled", "Alt is disabled"}));
}

}  // namespace
}  // namespace core
