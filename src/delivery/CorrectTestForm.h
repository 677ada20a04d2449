#pragma once
// "Did you choose the correct test?": the test chooser's confirmation of the
// chosen test. Yes lets the chooser close; No keeps it open with its choice.

#include <QDialog>

#include "core/SessionState.h"

class QLabel;

namespace delivery {

class TCorrectTestForm : public QDialog {
  Q_OBJECT

 public:
  explicit TCorrectTestForm(QWidget* parent = nullptr);

  // The chosen test's label.
  void setTestTitle(const QString& title);

 private:
  QLabel* Label2;
};

// True for Yes.
bool ConfirmTestChoice(const QString& testTitle, const core::SessionState& state, QWidget* parent = nullptr);

}  // namespace delivery
