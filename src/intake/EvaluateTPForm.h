#pragma once
// "Testing Options and Branching Profile Information": what a duplicate or
// retest search looked at (the testing options, the branching profile, the
// periods searched and the retest codes), opened by the "Details" buttons.

#include <QDialog>
#include <QStringList>

namespace intake {

class TEvaluateTPForm : public QDialog {
  Q_OBJECT

 public:
  // lines: as EvaluationLines gives them.
  explicit TEvaluateTPForm(const QStringList& lines, QWidget* parent = nullptr);
};

}  // namespace intake
