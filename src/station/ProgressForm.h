#pragma once
// TProgressForm: the "Processing Information.  Please wait..." window of the
// closing step. It covers the examinee screen's 640 x 480 while the work
// runs, shows the hourglass, keeps itself in front, runs the work once it is
// up and painted, and closes itself when the work is done.

#include <QDialog>
#include <exception>
#include <functional>

class QPushButton;

namespace widgets {
class TitlePanel;
class ForegroundClaim;
}  // namespace widgets

namespace station {

class TProgressForm : public QDialog {
  Q_OBJECT

 public:
  explicit TProgressForm(std::function<void()> work, QWidget* parent = nullptr);

  // Shows the window until its work is done. Errors of the work (an ended
  // program, a table error) reach the caller after the window closed.
  void runModal();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormActivate();
  void paintBeforeWork();

  std::function<void()> m_work;
  bool m_started = false;
  std::exception_ptr m_failure;
  widgets::TitlePanel* TitlePanel;
  QPushButton* btnClose;
  widgets::ForegroundClaim* m_claim;
};

}  // namespace station
