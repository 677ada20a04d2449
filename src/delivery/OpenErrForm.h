#pragma once
// The hold screen: "Please contact the test administrator." It has no
// control and no time-out; every key but the administrator's chord
// (Ctrl+Shift+1) is ignored without a word, and only an accepted combination
// releases it. The posting checks show it before each question they put to
// the administrator.

#include "core/SessionContext.h"
#include "delivery/TestDialogFrame.h"

namespace delivery {

class TOpenErrForm : public TestDialogFrame {
  Q_OBJECT

 public:
  // workDir: the drive text of the folder holding ZOLT_TA.ini.
  explicit TOpenErrForm(const QString& workDir, QWidget* parent = nullptr);

 protected:
  bool dialogKey(const QKeyEvent& event) override;
  void reject() override;  // Escape does not release it

 private:
  QString m_workDir;
};

// Returns after the administrator has released the screen.
void ShowOpenErrForm(core::SessionContext& session, QWidget* parent = nullptr);

}  // namespace delivery
