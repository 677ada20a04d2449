#pragma once
// The frame the quit, back, message and hold dialogs share: a borderless
// white window on top of the test screens, centred on the screen that opened
// it, 343 pixels wide, with a
// 2-pixel frame, the grey title panel across its top and the bordered white
// message panel under it. The frame sees every key press before its controls
// and keeps itself in front while it is active, so the examinee cannot switch
// away behind it, nor close it from the window manager.

#include <QDialog>
#include <QFont>

#include "widgets/ControlSet.h"

class QLabel;

namespace widgets {
class CaptionPanel;
class ShapeButton;
class TitlePanel;
}  // namespace widgets

namespace delivery {

class TestDialogFrame : public QDialog {
  Q_OBJECT

 public:
  // The caption height of the station's title bars.
  static int captionHeight();

  // The dialogs' text font: 13-pixel MS Sans Serif.
  static QFont labelFont();
  // A named label in that font, black.
  static QLabel* makeLabel(const char* name, const QString& text, QWidget* parent);

 protected:
  // height: 230 for quit and back, 217 for message and hold; panelHeight: the
  // message panel's (150 or 139).
  TestDialogFrame(const QString& title, int height, int panelHeight, QWidget* parent);

  widgets::TitlePanel* titlePanel() const { return m_titlePanel; }
  QWidget* messagePanel() const { return m_messagePanel; }

  // The dialogs' controls, named and placed.
  widgets::ShapeButton* makeShapeButton(const char* name, const QString& caption, const QRect& geometry);
  widgets::CaptionPanel* makeMousePanel(const char* name, const QString& caption, const QRect& geometry);
  // A raised panel that only shows which key acts, with the key's picture.
  widgets::CaptionPanel* makeKeyboardPanel(const char* name, const QString& caption, const QRect& geometry,
                                           const QString& key, QPoint picturePosition = QPoint(7, 5));
  // Shows the controls of the set in force and hides the others.
  static void showControlSet(widgets::ControlSet set, const QList<QWidget*>& shaped, const QList<QWidget*>& mouse,
                             const QList<QWidget*>& keyboard);

  // Called for every key press on the dialog or any of its controls; answers
  // true when the dialog acted on the key (its controls then never see it).
  virtual bool dialogKey(const QKeyEvent& event) = 0;

  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  widgets::TitlePanel* m_titlePanel;
  QWidget* m_messagePanel;
};

}  // namespace delivery
