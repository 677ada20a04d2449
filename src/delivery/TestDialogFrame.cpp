/*
 * Gives the test dialogs a common frame: a frameless, modal, always-on-top box 343 pixels wide
 * with a bevelled edge, a title panel and a white message panel under it, plus helpers that build
 * labels, shaped buttons and the mouse and keyboard caption panels. While shown, the dialog
 * filters key presses application-wide and hands those aimed at itself or its children to
 * dialogKey, swallowing Escape; hiding it removes the filter.
 */
#include "delivery/TestDialogFrame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>

#include "widgets/CaptionPanel.h"
#include "widgets/ExamineeArea.h"
#include "widgets/ForegroundClaim.h"
#include "widgets/KeyCapPicture.h"
#include "widgets/ShapeButton.h"
#include "widgets/TitlePanel.h"
#include "widgets/WindowManagerClose.h"

namespace delivery {
namespace {

constexpr int kWidth = 343;
constexpr int kInset = 4;  // the 2-pixel frame, raised inside and lowered outside
// 335 pixels: the title and message panels fill the width inside the bevel.
constexpr int kInnerWidth = kWidth - 2 * kInset;

QFrame* bevel(QFrame::Shadow shadow, const QRect& geometry, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setFrameShape(QFrame::Panel);
  frame->setFrameShadow(shadow);
  frame->setLineWidth(1);
  frame->setGeometry(geometry);
  // Clicks pass through the bevel frames to whatever lies beneath.
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  return frame;
}

}  // namespace

int TestDialogFrame::captionHeight() { return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight); }

TestDialogFrame::TestDialogFrame(const QString& title, int height, int panelHeight, QWidget* parent)
    : QDialog(parent),
      m_titlePanel(new widgets::TitlePanel(title, captionHeight(), this)),
      m_messagePanel(new QFrame(this)) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setModal(true);
  setFixedSize(kWidth, height);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  // The outer frame is sunken and the inner one, a pixel in, raised, giving the 2-pixel edge that
  // kInset allows for.
  bevel(QFrame::Sunken, QRect(0, 0, kWidth, height), this);
  bevel(QFrame::Raised, QRect(1, 1, kWidth - 2, height - 2), this);

  m_titlePanel->setObjectName(QStringLiteral("TitlePanel"));
  m_titlePanel->setGeometry(kInset, kInset, kInnerWidth, m_titlePanel->height());
  // The title panel can take focus, so dialogs whose controls take none can park the focus there.
  m_titlePanel->setFocusPolicy(Qt::StrongFocus);

  auto* panel = static_cast<QFrame*>(m_messagePanel);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameShape(QFrame::Box);
  panel->setLineWidth(1);
  panel->setAutoFillBackground(true);
  panel->setPalette(white);
  // Starts one pixel below the title panel, whose height comes from captionHeight.
  panel->setGeometry(kInset, m_titlePanel->geometry().bottom() + 1, kInnerWidth, panelHeight);

  new widgets::ForegroundClaim(this);
  widgets::refuseWindowManagerClose(this);
}

QFont TestDialogFrame::labelFont() {
  QFont font(QStringLiteral("MS Sans Serif"));
  // Set in pixels; callers that shrink text start from this 13.
  font.setPixelSize(13);
  return font;
}

QLabel* TestDialogFrame::makeLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(labelFont());
  QPalette black = label->palette();
  black.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(black);
  return label;
}

widgets::ShapeButton* TestDialogFrame::makeShapeButton(const char* name, const QString& caption,
                                                       const QRect& geometry) {
  auto* button = new widgets::ShapeButton(caption, widgets::ShapeButton::Shape::RoundRect, this);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  // Shaped buttons never take focus, so a click leaves it where it was.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

widgets::CaptionPanel* TestDialogFrame::makeMousePanel(const char* name, const QString& caption,
                                                       const QRect& geometry) {
  auto* panel = new widgets::CaptionPanel(caption, widgets::CaptionPanel::Look::Flat, this);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setGeometry(geometry);
  panel->setCursor(Qt::PointingHandCursor);
  return panel;
}

widgets::CaptionPanel* TestDialogFrame::makeKeyboardPanel(const char* name, const QString& caption,
                                                          const QRect& geometry, const QString& key,
                                                          QPoint picturePosition) {
  auto* panel = new widgets::CaptionPanel(caption, widgets::CaptionPanel::Look::Raised, this);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setGeometry(geometry);
  // Keyboard panels ignore clicks and show the key's cap picture instead.
  panel->setClickable(false);
  panel->setPicture(widgets::keyCapPicture(key), picturePosition);
  return panel;
}

void TestDialogFrame::showControlSet(widgets::ControlSet set, const QList<QWidget*>& shaped,
                                     const QList<QWidget*>& mouse, const QList<QWidget*>& keyboard) {
  // Each list is visible only when its set is the chosen one, so the other two sets are hidden.
  for (QWidget* control : shaped) control->setVisible(set == widgets::ControlSet::ShapedButtons);
  for (QWidget* control : mouse) control->setVisible(set == widgets::ControlSet::MousePanels);
  for (QWidget* control : keyboard) control->setVisible(set == widgets::ControlSet::KeyboardPanels);
}

bool TestDialogFrame::eventFilter(QObject* watched, QEvent* event) {
  // This filter sees key presses for every widget in the application; only those aimed at the
  // dialog or a descendant are handled, the rest pass on.
  if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget == this || isAncestorOf(widget)) {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      // Escape must not close the dialog the way it closes an ordinary one.
      if (dialogKey(key) || key.key() == Qt::Key_Escape) return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The filter is installed on show and removed on hide, so it is active only while the dialog is on
// screen.
void TestDialogFrame::showEvent(QShowEvent* event) {
  // The dialog sees every key before the control that has the focus.
  qApp->installEventFilter(this);
  // Over the screen that opened it, wherever that screen stands.
  widgets::centreOnOwner(this);
  QDialog::showEvent(event);
}

void TestDialogFrame::hideEvent(QHideEvent* event) {
  qApp->removeEventFilter(this);
  QDialog::hideEvent(event);
}

}  // namespace delivery
