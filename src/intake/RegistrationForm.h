#pragma once
// The frame the registration screens share (privacy notice, student ID,
// e-mail, address): the whole 640 x 480 screen from its top-left corner, a
// grey title bar, a white working panel, and a bottom bar with Next on the
// right and Help on the left in the station's control set. Enter moves to the
// next entry field; Alt+N acts as Next and Alt+H as Help once the key has
// passed the key guard. Next saves and closes; a screen that validates or
// must write even when the session stopped overrides done().

#include <QChar>
#include <QList>
#include <functional>

#include "core/SessionState.h"
#include "widgets/ExamineeScreen.h"

class QAbstractButton;
class QFrame;

namespace widgets {
class TitlePanel;
}  // namespace widgets

namespace intake {

class TRegistrationForm : public widgets::ExamineeScreen {
  Q_OBJECT

 public:
  // Opens the help screen on a topic letter.
  using HelpRequest = std::function<void(QChar topic)>;

  QAbstractButton* nextButton() const { return btnNext; }

 protected:
  // REQUIRES: state outlives the screen.
  TRegistrationForm(core::SessionState& state, widgets::KeyGuard keyGuard, HelpRequest help, const QString& title,
                    QChar helpTopic, QWidget* parent);

  // Writes the screen's entries into the registration record.
  virtual void save() = 0;
  // The entry fields in the order Enter walks them.
  void setEntryOrder(QList<QWidget*> entries) { m_entries = std::move(entries); }
  QFrame* panel() const { return Panel1; }
  // The screen's instruction, bold and centred over its entry field.
  void addInstruction(const QString& text);
  core::SessionState& state() const { return m_state; }
  bool going() const { return m_state.SessionGo != 0; }

  void keyPressEvent(QKeyEvent* event) override;

 private:
  void btnNextClick();
  void btnHelpClick();
  void focusNextEntry();

  core::SessionState& m_state;
  HelpRequest m_help;
  QChar m_helpTopic;
  QList<QWidget*> m_entries;

  widgets::TitlePanel* TitlePanel;
  QFrame* Panel1;
  QAbstractButton* btnNext;
  QAbstractButton* btnHelp;
};

}  // namespace intake
