#pragma once
// What the four test screens share beyond the examinee-screen lock-down: the
// title bar with the remaining-time line and the position, the toolbar of the
// control set in force, the test clock with its messages, the quit
// confirmation, and the keys that stand for toolbar controls (which the key
// guard lets through, while every other key with Alt stays refused).
//
// Controls (objectName): pnlTitle with lblTime, lblTitle, lblPosition; the
// toolbar pnlToolbar (Toolbar.h).

#include <QMap>
#include <QString>

#include "core/SessionContext.h"
#include "delivery/QuitTestForm.h"
#include "delivery/TestScreenClock.h"
#include "delivery/Toolbar.h"
#include "widgets/ExamineeScreen.h"

class QLabel;

namespace delivery {

class TestScreen : public widgets::ExamineeScreen {
  Q_OBJECT

 public:
  struct Setup {
    int watchIntervalMs = 10;  // item screen 10 ms, the others a second
    widgets::ControlSet controlSet = widgets::ControlSet::ShapedButtons;
    QMap<ToolbarControl, QString> keyNames;  // the keyboard picture set's keys
    QString finishLine;  // second line of the one-minute warning ("finish the test.")
  };

  TestScreen(core::SessionContext& session, const Setup& setup, QWidget* parent = nullptr);
  ~TestScreen() override;

  core::SessionState& state() const { return m_session.state; }
  core::SessionContext& session() const { return m_session; }
  TestToolbar* toolbar() const { return m_toolbar; }
  TestScreenClock& clock() { return m_clock; }

  void setTitleText(const QString& text);
  void setPositionText(const QString& text);
  QString timeLine() const;

  // The one-minute warning's title, lines and mouse panel.
  struct WarningTexts {
    QString title;
    QString firstLine;
    QString secondLine;
    QString mouseCaption;
  };
  // The bilingual screen in Spanish gives the warning in its own words.
  void setWarningTexts(const WarningTexts& texts);
  const WarningTexts& warningTexts() const { return m_warning; }

  // Whether the test was ended by the clock running out.
  bool timedOut() const { return m_timedOut; }

  // The clock's height of the title bar.
  static int captionHeight();

 protected:
  // Arms the clock from a remaining time and shows the line once as
  // hh:mm:ss before the first tick.
  void startClock(qint64 remainingMs);
  // Blanks the remaining-time line (a clock stopped before the test).
  void blankTimeLine() { setTimeLine(QString()); }
  // Toggles TimeDisplayOff (the Time control) and blanks or restores the line.
  void toggleTimeDisplay();
  // The standard quit confirmation, or the variant a use asks for; true when
  // the examinee chose to quit.
  bool confirmQuit(const QuitDialogUse& use = {});
  // A key the guard is to let through to the screen (a toolbar control's
  // key). The base answers the toolbar's keys.
  virtual bool isScreenKey(const widgets::ExamineeKey& key) const;
  // The clock's time out, after its message: the base closes the screen.
  virtual void testTimedOut();
  // Whether the examinee is still in a tutorial before the test: the clock's
  // expiry then asks for the administrator and re-arms from the full limit
  // instead of ending the test. The base has no tutorial on its clock.
  virtual bool inTutorial() const { return false; }

 private:
  static widgets::ExamineeScreen::Conduct conductFor(core::SessionContext& session, int watchIntervalMs,
                                                     const TestScreen* screen);
  void showWarning();
  void showTimeOut();
  void showTutorialOverrun();
  void setTimeLine(const QString& text);

  core::SessionContext& m_session;
  WarningTexts m_warning;
  QLabel* m_time;
  QLabel* m_title;
  QLabel* m_position;
  TestToolbar* m_toolbar;
  TestScreenClock m_clock;
  bool m_timedOut = false;
};

}  // namespace delivery
