// The writing sample: the directions pages and their controls, the prompt the
// profile chose, typing (accented letters, a correction, line breaks) into the
// record in the tables' code page within seconds, a character the code page
// lacks refused with a notice, the essay at its size limit, resuming with the
// text and the time left, a missing prompt, the topic toggle, a limit of 0,
// the time out and the confirmed quit.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>

#include "EssayTestFixture.h"
#include "ModalTesting.h"
#include "delivery/EssayEditor.h"
#include "delivery/QuesErrForm.h"
#include "delivery/QuitTestForm.h"
#include "delivery/ResponseRecord.h"
#include "delivery/WritingCodePage.h"

namespace delivery {
namespace {

using qex::testing::child;
using qex::testing::onModal;

// Fixture for the writing sample screen, with helpers for typing keys and for checking whether a
// toolbar control is visible.
class EssayFormTest : public testing::EssayTestFixture {
 protected:
  // Keys as a keyboard sends them, accented letters included.
  static void type(TEssayForm& form, const QString& text) {
    // A newline is sent as Return and ASCII as a plain key click. Any other character goes out as
    // Key_unknown carrying the character as its text.
    for (const QChar c : text) {
      if (c == u'\n') QTest::keyClick(form.editor(), Qt::Key_Return);
      else if (c.unicode() < 128) QTest::keyClick(form.editor(), static_cast<char>(c.unicode()));
      else QTest::sendKeyEvent(QTest::Click, form.editor(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
  static bool shown(TEssayForm& form, ToolbarControl control) {
    // A control can be present and still hidden, so both conditions are checked.
    return form.toolbar()->isPresent(control) && form.toolbar()->control(control)->isVisible();
  }
};

TEST(WritingCodePageTest, AccentedLettersAndPunctuationKeepTheirBytes) {
  // Each character is expected to take exactly one byte, so byte positions match the indexOf
  // positions in the text.
  const QString text = QStringLiteral("¿Qué pasó? ¡Sí, señor! Ünïcode € “quoted” — end");
  const QByteArray bytes = toCodePage(text);
  EXPECT_EQ(bytes.size(), text.size());
  EXPECT_EQ(static_cast<unsigned char>(bytes.at(0)), 0xBF);
  EXPECT_EQ(static_cast<unsigned char>(bytes.at(text.indexOf(u'ñ'))), 0xF1);
  EXPECT_EQ(static_cast<unsigned char>(bytes.at(text.indexOf(u'€'))), 0x80);
  EXPECT_EQ(static_cast<unsigned char>(bytes.at(text.indexOf(u'—'))), 0x97);
  EXPECT_EQ(fromCodePage(bytes), text);
  QString refused;
  // codePageText drops the characters the code page lacks and collects them, in order, into
  // refused.
  EXPECT_EQ(codePageText(QStringLiteral("a✓b中✓"), &refused), QStringLiteral("ab"));
  EXPECT_EQ(refused, QStringLiteral("✓中"));
  EXPECT_FALSE(codePageHolds(QChar(0x81))) << "a byte Windows-1252 leaves undefined";
  EXPECT_TRUE(codePageHolds(u'\n'));
}

TEST_F(EssayFormTest, TheDirectionsLeadToTheChosenPromptAndNoQuitBeforeIt) {
  // Prompt 2 is chosen. On the first directions page Quit and Time are hidden and Back is
  // disabled. The start button appears only on the last directions page, where Next is disabled.
  auto form = openEssay(2);
  EXPECT_EQ(form->phase(), TEssayForm::Phase::Directions);
  EXPECT_EQ(form->directionsText(), QStringLiteral("Directions page one."));
  EXPECT_FALSE(shown(*form, ToolbarControl::Quit));
  EXPECT_FALSE(shown(*form, ToolbarControl::Time));
  EXPECT_TRUE(shown(*form, ToolbarControl::Next));
  EXPECT_FALSE(form->toolbar()->control(ToolbarControl::Back)->isEnabled());
  EXPECT_FALSE(child<QWidget>(*form, "btnStartTest")->isVisible());
  form->goNext();
  EXPECT_EQ(form->directionsText(), QStringLiteral("Directions page two."));
  EXPECT_FALSE(form->toolbar()->control(ToolbarControl::Next)->isEnabled());
  EXPECT_TRUE(child<QWidget>(*form, "btnStartTest")->isVisible());
  form->goBack();
  // Directions pages are counted from 0, so Back from the second page returns to page 0.
  EXPECT_EQ(form->directionsPage(), 0);
  form->goNext();
  form->startWriting();
  EXPECT_EQ(form->phase(), TEssayForm::Phase::Writing);
  EXPECT_EQ(form->promptText(), QStringLiteral("Write about a person you admire."));
  EXPECT_TRUE(shown(*form, ToolbarControl::Quit));
  EXPECT_TRUE(shown(*form, ToolbarControl::Time));
  EXPECT_FALSE(shown(*form, ToolbarControl::Next));
  // Starting to write fills the record. The SSN "123456789" from the session is stored as
  // "123-45-6789", and period 7 comes from TestingPeriod.
  const EssayRecord record = readEssayRecord();
  EXPECT_EQ(record.code, QStringLiteral("ESSAY1"));
  EXPECT_EQ(record.prompt, QStringLiteral("2"));
  EXPECT_EQ(record.ssn, QStringLiteral("123-45-6789"));
  EXPECT_EQ(record.period, 7);
  // TESTTIME is stored in days, so multiplying by 86400 gives seconds. The 30-minute limit is 1800
  // s, plus one second, giving 1801.
  EXPECT_NEAR(record.testTime * 86400.0, 30 * 60 + 1, 0.01) << "the limit and a second";
}

TEST_F(EssayFormTest, TypedTextReachesTheRecordInItsCodePageWithinSeconds) {
  auto form = openEssay();
  form->startWriting();
  type(*form, QStringLiteral("Él está aquí"));
  // The two backspaces remove "í" and "u", and typing "í." then leaves "aqí.". The newline reaches
  // the record as "\r\n".
  QTest::keyClick(form->editor(), Qt::Key_Backspace);
  QTest::keyClick(form->editor(), Qt::Key_Backspace);
  type(*form, QStringLiteral("í.\n"));
  // Advancing by the save interval triggers the periodic save of the text.
  clock.advance(TEssayForm::kSaveIntervalMs);
  EXPECT_EQ(readEssayRecord().essay, toCodePage(QStringLiteral("Él está aqí.\r\n")));
  clock.advance(10 * 1000);
  type(*form, QStringLiteral("¿Señor? ¡Sí! "));
  // The clock has moved by the save interval plus 10 s, so the time left is expected at 1801 − 13
  // s. It is read back without another advance, so it was written at the keystroke.
  EXPECT_NEAR(readEssayRecord().testTime * 86400.0, 30 * 60 + 1 - 13, 0.5) << "the time left at the last key";
  clock.advance(TEssayForm::kSaveIntervalMs);
  const QByteArray expected = toCodePage(QStringLiteral("Él está aqí.\r\n¿Señor? ¡Sí! "));
  EXPECT_EQ(readEssayRecord().essay, expected);
  // The leading É is stored as a single byte.
  EXPECT_EQ(static_cast<unsigned char>(expected.at(0)), 0xC9);
}

TEST_F(EssayFormTest, ACharacterTheCodePageLacksIsRefusedWithANotice) {
  auto form = openEssay();
  form->startWriting();
  type(*form, QStringLiteral("ok✓"));
  EXPECT_EQ(form->editor()->toPlainText(), QStringLiteral("ok"));
  EXPECT_TRUE(form->notice().contains(u'✓')) << form->notice().toStdString();
  // A paste is filtered in the same way as typing. Removing 中 leaves the two spaces that
  // surrounded it.
  QApplication::clipboard()->setText(QStringLiteral(" pasted 中 text"));
  form->editor()->paste();
  EXPECT_EQ(form->editor()->toPlainText(), QStringLiteral("ok pasted  text"));
  EXPECT_TRUE(form->notice().contains(u'中'));
}

TEST_F(EssayFormTest, AnEssayAtItsLimitTakesNoMoreAndSaysSo) {
  auto form = openEssay();
  form->startWriting();
  // limit − 2 x's are placed first, so of "abcd" only "ab" fits and the notice mentions the limit.
  form->editor()->setPlainText(QString(EssayEditor::kCharacterLimit - 2, u'x'));
  form->editor()->moveCursor(QTextCursor::End);
  type(*form, QStringLiteral("abcd"));
  EXPECT_EQ(form->editor()->toPlainText().size(), EssayEditor::kCharacterLimit);
  EXPECT_TRUE(form->editor()->toPlainText().endsWith(QStringLiteral("xab")));
  EXPECT_TRUE(form->notice().contains(QStringLiteral("limit")));
  clock.advance(TEssayForm::kSaveIntervalMs);
  // The saved bytes equal the character limit because every character here is single-byte.
  EXPECT_EQ(readEssayRecord().essay.size(), EssayEditor::kCharacterLimit) << "the whole essay is kept";
}

TEST_F(EssayFormTest, ABrokenOffEssayResumesWritingWithItsTextAndTime) {
  // The record holds 12 minutes left and CRLF line breaks. The editor shows plain "\n" breaks, the
  // clock resumes within 50 ms of 12 minutes, and the prompt comes from the record's "2".
  writeEssayRecord(testTimeFromMs(12 * 60 * 1000), toCodePage(QStringLiteral("Primera línea\r\nSegunda")));
  auto form = openEssay();
  EXPECT_EQ(form->phase(), TEssayForm::Phase::Writing);
  EXPECT_EQ(form->editor()->toPlainText(), QStringLiteral("Primera línea\nSegunda"));
  EXPECT_NEAR(static_cast<double>(form->clock().remainingMs()), 12 * 60 * 1000, 50);
  EXPECT_EQ(form->promptText(), QStringLiteral("Write about a person you admire."));
}

TEST_F(EssayFormTest, AMissingPromptIsReportedAndTheWritingGoesOn) {
  // Prompt 9 is absent from the table, which holds only prompts 1 and 2. A message box is shown
  // and writing goes on with an empty prompt.
  auto form = openEssay(9);
  form->startWriting();
  EXPECT_EQ(boxes.shownTexts(), QStringList{QStringLiteral("Unable to locate the prompt.\nPlease contact the test administrator.")});
  EXPECT_EQ(form->phase(), TEssayForm::Phase::Writing);
  EXPECT_EQ(form->promptText(), QString());
}

TEST_F(EssayFormTest, HideTopicGivesTheBoxThePromptsPlaceAndShowTopicGivesItBack) {
  auto form = openEssay();
  form->startWriting();
  auto* topic = child<QAbstractButton>(*form, "btnTopic");
  // Hiding the topic moves the editor's top from 134 up to 16 and its height from 256 to 372.
  // Clicking again restores the old geometry.
  topic->click();
  EXPECT_TRUE(form->topicHidden());
  EXPECT_EQ(topic->text(), QStringLiteral("&Show Topic"));
  EXPECT_EQ(form->editor()->geometry(), QRect(18, 16, 596, 372));
  topic->click();
  EXPECT_EQ(topic->text(), QStringLiteral("&Hide Topic"));
  EXPECT_EQ(form->editor()->geometry(), QRect(18, 134, 596, 256));
}

TEST_F(EssayFormTest, WithoutALimitThereIsNoClockLineAndTheTestEndsAfterTwelveHours) {
  // A TestTime of 0 means no limit: the clock line stays empty and the test ends only after 12
  // hours.
  state.TestTime = 0;
  auto form = openEssay();
  form->startWriting();
  EXPECT_FALSE(shown(*form, ToolbarControl::Time));
  type(*form, QStringLiteral("long day"));
  clock.advance(1000);
  EXPECT_EQ(form->timeLine(), QString());
  // The handler is registered before the clock advance, because the time-out message is modal and
  // would otherwise block.
  onModal<TQuesErrForm>([](TQuesErrForm& message) { message.accept(); });
  clock.advance((12 * 3600) * 1000LL + 2000);
  EXPECT_TRUE(form->timedOut());
  const EssayRecord record = readEssayRecord();
  // Closing on time-out saves the text but leaves TESTCOMPLT false.
  EXPECT_EQ(record.essay, QByteArray("long day")) << "the close saves the text";
  EXPECT_FALSE(record.complete) << "a time out is not a quit";
}

TEST_F(EssayFormTest, AConfirmedQuitCompletesTheEssayWithItsText) {
  auto form = openEssay();
  form->startWriting();
  type(*form, QStringLiteral("Fin."));
  // The handler clicks Quit in the confirmation dialog. It has to be set up before quitTest opens
  // that modal dialog.
  onModal<TQuitTestForm>([](TQuitTestForm& dialog) { child<QAbstractButton>(dialog, "btnQuit")->click(); });
  form->quitTest();
  EXPECT_TRUE(form->quitConfirmed());
  const EssayRecord record = readEssayRecord();
  EXPECT_TRUE(record.complete);
  EXPECT_EQ(record.essay, QByteArray("Fin."));
}

}  // namespace
}  // namespace delivery
