#pragma once
// TProgressForm: the "Processing Information.  Please wait..." window of the
// closing step. It covers the examinee screen's 640 x 480 while the posting
// runs, shows the hourglass, keeps itself in front, runs its kind once it is
// up and closes itself when the work is done.

#include <QDialog>
#include <exception>

#include "core/KeyGuard.h"
#include "posting/ClosingRun.h"

class QPushButton;

namespace widgets {
class TitlePanel;
class ForegroundClaim;
}  // namespace widgets

namespace posting {

class TProgressForm : public QDialog {
  Q_OBJECT

 public:
  TProgressForm(core::KeyGuardContext& guard, int kind, QWidget* parent = nullptr);

  // Shows the window until its work is done. Errors of the work (an ended
  // program, a table error) reach the caller after the window closed.
  void runModal();

  // The work without the window, for the station's erase option.
  ClosingRun& work() { return m_run; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormActivate();

  ClosingRun m_run;
  int m_kind;
  bool m_started = false;
  std::exception_ptr m_failure;
  widgets::TitlePanel* TitlePanel;
  QPushButton* btnClose;
  widgets::ForegroundClaim* m_claim;
};

// Creates the window for the kind, shows it until done and frees it.
void RunProgressWindow(core::KeyGuardContext& guard, int kind, QWidget* parent = nullptr);

}  // namespace posting
