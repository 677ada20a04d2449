#pragma once
// The base of every screen an examinee works on. It locks the screen down
// (borderless, on top, 640 x 480 in the examinee area, the whole display or
// its own fixed size centred on the screen that opened it or on the display,
// back in front whenever another program takes the activation, deaf to the
// window manager's close requests), hands every
// key-down to the station's key guard before the screen or its controls see
// it, and watches the session flag on the platform clock, closing the screen
// (rejected) as soon as the session has stopped. Once a screen is up, the
// windows beneath it are drawn again, so that a compositor keeps nothing of
// the screen before it.

#include <QDialog>
#include <functional>
#include <optional>

#include "platform/Timer.h"
#include "widgets/ExamineeKey.h"

namespace widgets {

class ForegroundClaim;

class ExamineeScreen : public QDialog {
  Q_OBJECT

 public:
  // Centred: the screen sets its own fixed size and is centred when shown,
  // on its parent's window or, without one, on the display (the login
  // dialogs, the answer lists).
  enum class Placement { TopLeft640x480, FullScreen, Centred };

  // What the station hands every examinee screen.
  struct Conduct {
    KeyGuard keyGuard;                  // empty: keys go straight to the screen
    std::function<bool()> sessionGo;    // empty: the session never stops
    Placement placement = Placement::TopLeft640x480;
    int watchIntervalMs = 10;           // the test screens watch every second
  };

  // The watch timer runs on the platform clock current at construction.
  explicit ExamineeScreen(Conduct conduct, QWidget* parent = nullptr);
  ~ExamineeScreen() override;

  // Whether the screen was closed because the session stopped.
  bool closedBySessionWatch() const { return m_closedByWatch; }
  // Whether another program's taking the activation would bring it back now.
  bool holdsForeground() const;

 protected:
  // Called before each key-down goes to the guard (which may stop the
  // session) and when the screen loses the activation: screens that keep a
  // record of the examinee's work save it here.
  virtual void saveState() {}

  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The key event the guard decided on last, and where it went since.
  struct GuardedKey {
    const QEvent* event;
    QEvent::Type type;
    const QObject* receiver;
    int key;
    Qt::KeyboardModifiers modifiers;
    quint64 timestamp;
    bool swallowed;

    bool samePress(const QKeyEvent& other) const {
      return key == other.key() && modifiers == other.modifiers() && timestamp == other.timestamp();
    }
  };

  bool alreadyGuarded(const QObject* receiver, const QKeyEvent& event) const;
  bool guardKey(const QKeyEvent& event);
  void watchSession();
  void placeOnScreen();
  void redrawWindowsBeneath();

  Conduct m_conduct;
  platform::Timer m_watch;
  ForegroundClaim* m_claim;
  std::optional<GuardedKey> m_guarded;
  bool m_closedByWatch = false;
  bool m_redrawBeneathPending = false;  // from showing until the first frame
};

}  // namespace widgets
