/*
 * Checks the station's button widgets through their visible behaviour. It covers which control set
 * a button style and input mode choose, which clicks shaped buttons accept, and that accelerators
 * come from the "&" in a caption. Disabled buttons are drawn differently, and enabling them again
 * restores the earlier picture. Picture buttons grey their kept picture, a keyboard-only picture
 * button ignores the mouse, and raised caption panels ignore presses. Key-cap pictures and title
 * panels keep the sizes and texts they are given.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "widgets/CaptionPanel.h"
#include "widgets/ControlSet.h"
#include "widgets/Greyed.h"
#include "widgets/KeyCapPicture.h"
#include "widgets/PictureButton.h"
#include "widgets/ShapeButton.h"
#include "widgets/TitlePanel.h"

namespace widgets {
namespace {

// A 45×40 white picture with a dark blue block from (10,10) to (34,29). Pixel (20,20) lies in the
// block and pixel (2,2) in the white.
QPixmap samplePicture() {
  QPixmap picture(45, 40);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.fillRect(10, 10, 25, 20, QColor(0, 0, 160));
  return picture;
}

TEST(ControlSet, FollowsButtonStyleThenInputMode) {
  // With the first argument false the result is always shaped buttons. With it true, the second
  // argument chooses keyboard panels over mouse panels.
  EXPECT_EQ(controlSetFor(false, false), ControlSet::ShapedButtons);
  EXPECT_EQ(controlSetFor(false, true), ControlSet::ShapedButtons);
  EXPECT_EQ(controlSetFor(true, true), ControlSet::KeyboardPanels);
  EXPECT_EQ(controlSetFor(true, false), ControlSet::MousePanels);
}

TEST(ShapeButton, ArrowsTakeClicksInsideTheirShapeOnly) {
  for (const auto shape : {ShapeButton::Shape::RightArrow, ShapeButton::Shape::LeftArrow}) {
    ShapeButton next("&Next", shape);
    next.resize(100, 40);
    next.show();
    QSignalSpy clicks(&next, &QAbstractButton::clicked);
    const bool right = shape == ShapeButton::Shape::RightArrow;
    // Beside the point, the corner is outside the arrow.
    QTest::mouseClick(&next, Qt::LeftButton, {}, QPoint(right ? 97 : 2, 2));
    EXPECT_EQ(clicks.count(), 0);
    // A point near the tip at mid-height, and the centre, are inside, so exactly these two clicks
    // count.
    QTest::mouseClick(&next, Qt::LeftButton, {}, QPoint(right ? 96 : 3, 20));
    QTest::mouseClick(&next, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(clicks.count(), 2);
  }
}

TEST(ShapeButton, RoundCornersAreNotPartOfTheButton) {
  ShapeButton quit("&Quit");
  quit.resize(124, 34);
  // On a 124×34 button the corner pixel (1,1) is cut off by the rounding. The left edge at
  // mid-height (2,17) is still inside.
  EXPECT_FALSE(quit.outline().contains(QPointF(1, 1)));
  EXPECT_TRUE(quit.outline().contains(QPointF(62, 17)));
  EXPECT_TRUE(quit.outline().contains(QPointF(2, 17)));
}

TEST(ShapeButton, AcceleratorFromTheCaption) {
  QWidget window;
  auto* next = new ShapeButton("&Next", ShapeButton::Shape::RightArrow, &window);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QSignalSpy clicks(next, &QAbstractButton::clicked);
  QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
  // The click may already have been delivered before `wait` starts, so a count of 1 is accepted in
  // place of a successful wait.
  EXPECT_TRUE(clicks.wait(1000) || clicks.count() == 1);
  EXPECT_EQ(clicks.count(), 1);
}

TEST(ShapeButton, DisabledLooksDifferentAndEnabledLooksAsBefore) {
  ShapeButton help("&Help");
  help.setPicture(samplePicture());
  help.resize(help.sizeHint());
  const QImage enabled = help.grab().toImage();
  help.setEnabled(false);
  const QImage disabled = help.grab().toImage();
  help.setEnabled(true);
  // The images differ while the button is disabled. Once it is enabled again, it looks exactly as
  // it did before.
  EXPECT_NE(enabled, disabled);
  EXPECT_EQ(help.grab().toImage(), enabled);
}

TEST(PictureButton, DisabledIsGreyedAndTheKeptPictureComesBack) {
  PictureButton next(samplePicture());
  next.resize(45, 40);
  const QImage enabled = next.grab().toImage();
  next.setEnabled(false);
  const QImage disabled = next.grab().toImage();
  // The disabled picture is exactly `greyed` applied to the enabled picture in ARGB32, converted
  // back to the grabbed format.
  EXPECT_EQ(disabled, greyed(enabled.convertToFormat(QImage::Format_ARGB32)).convertToFormat(disabled.format()));
  // The blue block is no longer coloured but darker than the white around it.
  const QRgb block = disabled.pixel(20, 20);
  EXPECT_EQ(qRed(block), qBlue(block));
  EXPECT_LT(qGray(block), qGray(disabled.pixel(2, 2)));
  next.setEnabled(true);
  EXPECT_EQ(next.grab().toImage(), enabled);
}

TEST(PictureButton, KeyboardVariantIgnoresTheMouseButNotItsShortcut) {
  PictureButton next(samplePicture());
  next.resize(45, 40);
  next.show();
  QSignalSpy clicks(&next, &QAbstractButton::clicked);
  QTest::mouseClick(&next, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(clicks.count(), 1);
  // Turning the mouse off drops mouse clicks, while `click()` still emits.
  next.setMouseEnabled(false);
  QTest::mouseClick(&next, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(clicks.count(), 1);
  next.click();
  EXPECT_EQ(clicks.count(), 2);
}

TEST(CaptionPanel, MousePanelsActOnPressKeyboardPanelsNever) {
  CaptionPanel proceed("Proceed");
  proceed.resize(134, 34);
  proceed.show();
  QSignalSpy pressed(&proceed, &CaptionPanel::pressed);
  QTest::mousePress(&proceed, Qt::LeftButton, {}, QPoint(60, 17));
  EXPECT_EQ(pressed.count(), 1);

  // The leading spaces leave room for the key cap drawn at (7,5). A raised panel does not emit
  // `pressed` on a mouse press.
  CaptionPanel keyboard("          Return to test", CaptionPanel::Look::Raised);
  keyboard.setPicture(keyCapPicture("R"), QPoint(7, 5));
  keyboard.resize(143, 34);
  keyboard.show();
  QSignalSpy keyboardPressed(&keyboard, &CaptionPanel::pressed);
  QTest::mousePress(&keyboard, Qt::LeftButton, {}, QPoint(60, 17));
  EXPECT_EQ(keyboardPressed.count(), 0);
  EXPECT_EQ(keyboard.text(), "          Return to test");

  // A disabled mouse panel stops reacting, and the count stays at 1.
  proceed.setEnabled(false);
  QTest::mousePress(&proceed, Qt::LeftButton, {}, QPoint(60, 17));
  EXPECT_EQ(pressed.count(), 1);
}

TEST(KeyCapPicture, DrawsTheLabelOnAKeyOfTheGivenSize) {
  const QImage r = keyCapPicture("R").toImage();
  const QImage q = keyCapPicture("Q").toImage();
  // Without a size a key cap is 29×24, and different labels give different images.
  EXPECT_EQ(r.size(), QSize(29, 24));
  EXPECT_NE(r, q);
  EXPECT_EQ(keyCapPicture("ENTER", QSize(60, 30)).size(), QSize(60, 30));
}

TEST(TitlePanel, CaptionHeightAndTexts) {
  // The second argument fixes the panel's height at 19.
  TitlePanel title("Quit the Test?", 19);
  EXPECT_EQ(title.objectName(), "TitlePanel");
  EXPECT_EQ(title.height(), 19);
  EXPECT_EQ(title.caption(), "Quit the Test?");
  title.setRightText("3 of 20");
  EXPECT_EQ(title.rightText(), "3 of 20");
}

}  // namespace
}  // namespace widgets
