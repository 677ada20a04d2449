#pragma once
// Closes a dialog by itself after a time on the platform clock, as the test
// dialogs do after 20 seconds and the login error after 5, so that no box can
// hold up a timed test.

#include <QObject>
#include <functional>

#include "platform/Timer.h"

class QDialog;

namespace widgets {

class DialogAutoClose : public QObject {
  Q_OBJECT

 public:
  enum class Start {
    Now,        // counts from construction (the quit confirmation)
    WhenShown,  // starts each time the dialog is shown, unless already running
  };

  // onExpiry closes the dialog; by default it rejects it. Hiding the dialog
  // stops the count. The object is a child of the dialog.
  // REQUIRES: dialog is not null.
  DialogAutoClose(QDialog* dialog, int delayMs, Start start, std::function<void()> onExpiry = {});

  bool isRunning() const { return m_timer.isActive(); }
  void stop() { m_timer.stop(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void expire();

  QDialog* m_dialog;
  platform::Timer m_timer;
  std::function<void()> m_onExpiry;
  bool m_startWhenShown;
};

}  // namespace widgets
