#pragma once
// TChooseTestForm, "Test Selection": the examinee picks one test of a choice
// group of the branching profile. The screen cannot be left without a choice
// while the session goes on; a choice may have to be confirmed first.

#include <QStringList>
#include <functional>

#include "core/SessionState.h"
#include "widgets/ExamineeScreen.h"

class QFrame;
class QLabel;
class QListWidget;

namespace widgets {
class ShapeButton;
class TitlePanel;
}  // namespace widgets

namespace intake {

class TChooseTestForm : public widgets::ExamineeScreen {
  Q_OBJECT

 public:
  // Asked with the chosen label before the screen closes; false keeps it open.
  // Empty: the choice is taken as it is.
  using Confirmation = std::function<bool(const QString& label)>;

  // labels: the group's tests in profile order; position: the row selected at
  // first (when there are rows). REQUIRES: state outlives the screen.
  TChooseTestForm(const QStringList& labels, int position, const core::SessionState& state,
                  widgets::KeyGuard keyGuard, Confirmation confirm, QWidget* parent = nullptr);

  // The row chosen when the screen closed with a choice; -1 otherwise.
  int chosenPosition() const { return m_chosen; }

  void done(int result) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Whether the screen may close now; remembers the choice when it may.
  bool acceptChoice();

  const core::SessionState& m_state;
  Confirmation m_confirm;
  int m_chosen = -1;

  widgets::TitlePanel* TitlePanel;
  QFrame* Panel1;
  QLabel* lblSelect;
  QListWidget* lbTests;
  widgets::ShapeButton* btnProceed;
  QFrame* PanelEnter;
  QFrame* PanelProceed;
};

}  // namespace intake
