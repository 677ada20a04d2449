#pragma once
// TOpenSessionForm, "Open Sessions": the open-session folders listed with
// who, the ID, the registration date and the status; one looked into (Review)
// or deleted after the administrator's confirmation.

#include <QDialog>
#include <QList>

#include "core/SessionState.h"
#include "maintenance/OpenSessionFolders.h"

class QPushButton;
class QTreeWidget;

namespace widgets {
class ForegroundClaim;
}  // namespace widgets

namespace maintenance {

class TOpenSessionForm : public QDialog {
  Q_OBJECT

 public:
  // Lists the folders as they are now. REQUIRES: state outlives the dialog.
  explicit TOpenSessionForm(const core::SessionState& state, QWidget* parent = nullptr);

  const QList<OpenSessionRow>& rows() const { return m_rows; }
  int currentRow() const;
  void setCurrentRow(int row);

  void btnReviewClick();
  void btnDeleteSessionClick();

 private:
  void fillList();

  const core::SessionState& m_state;
  QList<OpenSessionRow> m_rows;
  QTreeWidget* OvcVirtualListbox1;
  QPushButton* btnReview;
  QPushButton* btnDeleteSession;
  QPushButton* btnClose;
  widgets::ForegroundClaim* m_claim;
};

// Maintenance / Open Sessions: refused with a message while no current
// testing period is set, else the dialog, modal.
void ShowOpenSessions(const core::SessionState& state, QWidget* parent);

}  // namespace maintenance
