#pragma once
// TReviewOpenForm, "Review Open Session": what one open-session folder holds,
// read-only, built when the dialog is first activated.

#include <QDialog>

#include "core/SessionState.h"

class QPlainTextEdit;
class QPushButton;

namespace maintenance {

class TReviewOpenForm : public QDialog {
  Q_OBJECT

 public:
  // REQUIRES: state outlives the dialog.
  TReviewOpenForm(const core::SessionState& state, QString id, QWidget* parent = nullptr);

  QString reviewText() const;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormActivate();

  const core::SessionState& m_state;
  QString m_id;
  bool m_built = false;
  QPlainTextEdit* Memo1;
  QPushButton* btnOK;
};

}  // namespace maintenance
