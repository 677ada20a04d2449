#pragma once
// Holds the display for an examinee's visit. The backdrop (the station's main
// window in its examinee state) covers every monitor full screen above all
// other windows and on every desktop; the station's windows keep the keyboard
// and the pointer (X11 grabs), and whatever takes the screen away (a desktop
// switch, "show desktop", a window of another program, a minimised screen) is
// undone within a tenth of a second: the backdrop and the examinee's screen in
// front come back, raised and focused. The administrator's dialogs run under a
// Suspension, which lets go of the grabs while they are up.
//
// Usage: the main window makes one when it turns into the backdrop and drops
// it when the visit is over. Without X11 (the Wayland kiosk) only the full
// screen, the stacking and the taking back of the activation apply.

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class QWidget;

namespace widgets {

class X11Display;

class VisitLockDown : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  // REQUIRES: backdrop is a top-level window; it is shown full screen here.
  explicit VisitLockDown(QWidget* backdrop);
  ~VisitLockDown() override;
  VisitLockDown(const VisitLockDown&) = delete;
  VisitLockDown& operator=(const VisitLockDown&) = delete;

  // The lock-down in force, if any.
  static VisitLockDown* current();

  // Lets go of the keyboard and pointer for its lifetime (nestable).
  class Suspension {
   public:
    Suspension();
    ~Suspension();
    Suspension(const Suspension&) = delete;
    Suspension& operator=(const Suspension&) = delete;

   private:
    QPointer<VisitLockDown> m_lockDown;
  };

  // Whether the station holds the keyboard and pointer now.
  bool holdsInput() const { return m_inputHeld; }
  // How often the display had to be taken back so far (a window restored,
  // raised or given the focus again).
  int reclaims() const { return m_reclaims; }
  // The windows that cover the monitors: the backdrop first.
  QList<QWidget*> coverWindows() const;

  // Checks at once that the station still holds the display and takes it
  // back where it does not (also done on every change and every tenth of a second).
  void reclaim();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The X server tells when a keyboard grab ends (a cover taken off the
  // display drops ours with it) and when a cover is back on the display,
  // between the watch's looks.
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void coverMonitors();
  void coverFullScreen(QWidget* window);
  QWidget* frontWindow() const;
  bool displayTaken(QWidget* front);
  void scheduleReclaim();
  void keepAboveBackdrop(QObject* shown);
  void keepOnEveryDesktop();
  void holdInput();
  void releaseInput();

  QWidget* m_backdrop;
  QList<QWidget*> m_extraCovers;  // owned; one per further monitor
  std::unique_ptr<X11Display> m_x11;
  QTimer m_watch;
  int m_suspensions = 0;
  int m_reclaims = 0;
  bool m_inputHeld = false;
  bool m_reclaimScheduled = false;
  static QPointer<VisitLockDown> s_current;
};

}  // namespace widgets
