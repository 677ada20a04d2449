#pragma once
// The timed one-message box: the clock's messages and the answer-required
// checks. One return control of the station's control set; R closes it in the
// keyboard-only mode; it closes by itself 20 seconds after it was first shown
// (platform clock), so that no message holds up a timed test.

#include "core/SessionState.h"
#include "delivery/TestDialogFrame.h"

class QLabel;

namespace widgets {
class CaptionPanel;
class DialogAutoClose;
class ShapeButton;
}  // namespace widgets

namespace delivery {

// How a caller adjusts the box beyond its two lines.
struct TimedMessageLayout {
  QString title;          // TitlePanel; empty keeps " Must answer"
  QString returnCaption;  // btnReturn; empty keeps "&Return to Question"
  QString mouseCaption;   // PanelMouse; empty keeps "Return to Question"
  bool centred = false;   // Label1 centred in the message panel, Label2 from the same left edge
};

class TQuesErrForm : public TestDialogFrame {
  Q_OBJECT

 public:
  static constexpr int kAutoCloseMs = 20000;

  explicit TQuesErrForm(const core::SessionState& state, QWidget* parent = nullptr);

  // text: Label1 and Label2 separated by a line break; empty keeps the
  // initial texts.
  void setMessage(const QString& text, const TimedMessageLayout& layout = {});

 protected:
  bool dialogKey(const QKeyEvent& event) override;

 private:
  widgets::ControlSet m_controlSet;
  QLabel* Label1;
  QLabel* Label2;
  widgets::ShapeButton* btnReturn;
  widgets::CaptionPanel* PanelMouse;
  widgets::CaptionPanel* PanelKeyboard;
  widgets::DialogAutoClose* Timer1;
};

// The two lines of the registration screens' answer-required check.
QString mustSelectAnswerText();

// Shows the box modally until the examinee closes it or 20 seconds pass.
void ShowTimedMessage(const QString& text, const core::SessionState& state, QWidget* parent = nullptr,
                      const TimedMessageLayout& layout = {});

}  // namespace delivery
