#pragma once
// The message screen: one page between the steps of a session, either a
// college's rich-text page from the message table or a fixed text of the
// station. The examinee leaves it with Next, Enter or Proceed (as the testing
// options offer) unless the page must wait for the administrator; every page
// closes as soon as the session stops.

#include <QByteArray>
#include <QString>

#include "core/SessionState.h"
#include "widgets/ExamineeScreen.h"

class QFrame;
class QLabel;

namespace widgets {
class RichTextView;
class ShapeButton;
class TitlePanel;
}  // namespace widgets

namespace core {

enum class MessageScreenKind { TablePage = 0, FixedText = 1 };

// What one message screen shows.
struct MessagePage {
  MessageScreenKind kind = MessageScreenKind::TablePage;
  bool mayProceed = true;  // the examinee may leave the screen himself
  bool after = false;      // the "after" page of its number, else the "before" page
  int number = 0;
  QString fixedText;       // FixedText
  QByteArray richText;     // TablePage: the memo of the message table
};

class TMessageForm : public widgets::ExamineeScreen {
  Q_OBJECT

 public:
  // state: NoCptButtons and KeyboardOnly choose the way out; SessionGo is
  // watched. REQUIRES: state outlives the screen.
  TMessageForm(const MessagePage& page, const SessionState& state, widgets::KeyGuard keyGuard,
               QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void showPage(const MessagePage& page);
  // Events of the page view and the proceed panel, seen before they are.
  bool pageEvent(QObject* watched, QEvent* event);

  widgets::TitlePanel* TitlePanel;
  QFrame* Panel1;
  widgets::RichTextView* dbMsg;
  QFrame* Panel3;
  QLabel* lblFixedText;
  QLabel* lblFinished;
  widgets::ShapeButton* btnNext;
  QFrame* PanelEnter;
  QFrame* PanelProceed;
};

}  // namespace core
