/*
 * Checks the six toolbar roles' pictures, plain and with a key name drawn on, and checks that
 * RichTextView shows RTF or plain text while refusing focus and selection.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "widgets/RichTextView.h"
#include "widgets/ToolbarPictures.h"

namespace widgets {
namespace {

// Each plain picture is 45 x 40 and differs from every earlier one. Its keyboard form differs from
// the plain one and from the same role drawn with another key name.
TEST(ToolbarPictures, EveryRoleHasItsOwnPictureOfTheToolbarSize) {
  const ToolbarRole roles[] = {ToolbarRole::Quit, ToolbarRole::Time, ToolbarRole::Help,
                               ToolbarRole::List, ToolbarRole::Back, ToolbarRole::Next};
  QList<QImage> plain;
  for (const ToolbarRole role : roles) {
    const QImage picture = toolbarPicture(role).toImage();
    EXPECT_EQ(picture.size(), QSize(45, 40));
    for (const QImage& other : plain) EXPECT_NE(picture, other) << int(role);
    plain << picture;

    const QImage keyboard = toolbarKeyboardPicture(role, "Alt+N").toImage();
    EXPECT_EQ(keyboard.size(), QSize(45, 40));
    EXPECT_NE(keyboard, picture);
    EXPECT_NE(keyboard, toolbarKeyboardPicture(role, "Alt+P").toImage()) << "the key name is drawn";
  }
}

TEST(RichTextView, ShowsThePageAndNeverTakesTheFocusOrASelection) {
  RichTextView view;
  view.setRtf(R"({\rtf1 Press \b ENTER\b0  to continue.\par})");
  EXPECT_EQ(view.toPlainText(), "Press ENTER to continue.");
  EXPECT_EQ(view.focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(view.textInteractionFlags(), Qt::NoTextInteraction);
  EXPECT_TRUE(view.isReadOnly());
  // Text that is not RTF is shown as it is.
  view.setRtf("plain words");
  EXPECT_EQ(view.toPlainText(), "plain words");
}

}  // namespace
}  // namespace widgets
