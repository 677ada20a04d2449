/*
 * Tests the display-resolution dialog, the size table behind it, and the about box. Each dialog
 * test hands a RecordingDisplaySize, set to a starting size, to a ScopedDisplaySize for the test's
 * lifetime. The dialog's preselection follows that size, and the sizes it sets are read back from
 * the same object. Dialogs run through exec are driven by a zero-delay timer, so the click happens
 * inside exec's event loop.
 */
#include "core/screens/DisplayResolutionForm.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/SessionState.h"
#include "core/screens/AboutBox.h"
#include "platform/RecordingDisplaySize.h"

namespace core {
namespace {

// The current size picks the matching one of the six entries. 1920 x 1080 is not among them, so
// nothing is selected and the index is -1. Captions are gathered in findChildren order, which here
// must run from smallest to largest.
TEST(DisplayResolutionForm, OffersTheSixSizesAndSelectsTheCurrentOne) {
  struct Case {
    QSize current;
    int selected;
  };
  const Case cases[] = {{{640, 480}, 0}, {{1024, 768}, 2}, {{1600, 1024}, 5}, {{1920, 1080}, -1}};
  for (const Case& c : cases) {
    platform::RecordingDisplaySize display(c.current);
    platform::ScopedDisplaySize scope(display);
    SessionState state;
    TDisplayResolutionForm form(state);
    EXPECT_EQ(form.windowTitle(), "Display Resolution");
    EXPECT_EQ(form.selectedIndex(), c.selected);
    QStringList captions;
    for (QRadioButton* button : form.findChildren<QRadioButton*>()) captions.append(button->text());
    EXPECT_EQ(captions, (QStringList{"640 x 480", "800 x 600", "1024 x 768", "1152 x 864", "1280 x 960", "1600 x 1024"}));
  }
}

// OK must switch the display exactly once, to entry 2 (1024 x 768), and overwrite
// OriginalScreenWidth and Height. That makes the new size the one restored at close. Clicking OK
// ends the dialog without exec, so result() holds Accepted.
TEST(DisplayResolutionForm, OkSwitchesTheDisplayAndMakesItTheSizeRestoredAtClose) {
  platform::RecordingDisplaySize display(QSize(800, 600));
  platform::ScopedDisplaySize scope(display);
  SessionState state;
  state.OriginalScreenWidth = 800;
  state.OriginalScreenHeight = 600;
  TDisplayResolutionForm form(state);
  form.setSelectedIndex(2);
  form.findChild<QPushButton*>("btnOK")->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(display.sizesSet(), QList<QSize>{QSize(1024, 768)});
  EXPECT_EQ(state.OriginalScreenWidth, 1024);
  EXPECT_EQ(state.OriginalScreenHeight, 768);
}

TEST(DisplayResolutionForm, CancelChangesNothing) {
  platform::RecordingDisplaySize display(QSize(800, 600));
  platform::ScopedDisplaySize scope(display);
  SessionState state;
  state.OriginalScreenWidth = 800;
  TDisplayResolutionForm form(state);
  form.setSelectedIndex(4);
  // exec blocks in its own event loop, and the zero-delay single shot clicks Cancel from inside
  // that loop. Rejected must leave the display unset and OriginalScreenWidth at 800.
  QTimer::singleShot(0, &form, [&form] { form.findChild<QPushButton*>("btnCancel")->click(); });
  EXPECT_EQ(form.exec(), QDialog::Rejected);
  EXPECT_TRUE(display.sizesSet().isEmpty());
  EXPECT_EQ(state.OriginalScreenWidth, 800);
}

// Outside indexes 0-5 the result converts to false, so -1 and 6 give no size.
TEST(DisplayResolutionSize, IndexesOutsideTheSixGiveNothing) {
  EXPECT_EQ(DisplayResolutionSize(0), QSize(640, 480));
  EXPECT_EQ(DisplayResolutionSize(5), QSize(1600, 1024));
  EXPECT_FALSE(DisplayResolutionSize(-1));
  EXPECT_FALSE(DisplayResolutionSize(6));
}

// Every named label must exist and be non-empty, and the icon label must hold a pixmap. OK,
// clicked from inside exec's loop, must accept.
TEST(AboutBox, ShowsTheProgramWithItsIconAndClosesOnOk) {
  TAboutBox box;
  for (const char* name : {"ProductName", "Version", "Copyright", "Comments"}) {
    const QLabel* label = box.findChild<QLabel*>(name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_FALSE(label->text().isEmpty()) << name;
  }
  EXPECT_EQ(box.findChild<QLabel*>("ProductName")->text(), "QEX - ZOLT Test Administrator");
  EXPECT_FALSE(box.findChild<QLabel*>("ProgramIcon")->pixmap().isNull());
  QTimer::singleShot(0, &box, [&box] { box.findChild<QPushButton*>("OKButton")->click(); });
  EXPECT_EQ(box.exec(), QDialog::Accepted);
}

}  // namespace
}  // namespace core
