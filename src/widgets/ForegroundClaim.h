#pragma once
// Keeps a locked screen in front: while its window is the application's active
// window, losing the activation to another program brings it straight back.
// One window holds the claim at a time: activation takes it, and handing the
// activation to another window of the station gives it up, so a dialog opened
// over a screen does not fight the screen, and the screen takes the claim back
// when it is active again.

#include <QObject>
#include <QPointer>

class QWidget;

namespace widgets {

class ForegroundClaim : public QObject {
  Q_OBJECT

 public:
  // The claim is a child of the window. REQUIRES: window is a top-level widget.
  explicit ForegroundClaim(QWidget* window);
  ~ForegroundClaim() override;

  bool isHeld() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applicationStateChanged(Qt::ApplicationState state);
  void release();

  QWidget* m_window;
  static QPointer<ForegroundClaim> s_holder;
};

}  // namespace widgets
