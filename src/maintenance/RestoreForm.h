#pragma once
// TRestoreForm, "Restore Form Local Backup": the examinees of the station's
// day logs, in ID or name order, those the student lookup does not know drawn
// in red (and the only ones shown unless "Show All Records" is ticked); the
// rows chosen are marked for re-posting when the dialog closes.

#include <QDialog>
#include <QList>

#include "core/SessionContext.h"
#include "maintenance/RestoreBackup.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace maintenance {

class TRestoreForm : public QDialog {
  Q_OBJECT

 public:
  // Shows the scratch table made by BuildRestoreTable. REQUIRES: state outlives the dialog.
  explicit TRestoreForm(const core::SessionState& state, QWidget* parent = nullptr);

  const QList<RestoreRow>& rows() const { return m_rows; }
  int selectedCount() const;
  // Either button marks the selected rows for re-posting and clears the selection.
  void done(int result) override;

  // The navigator's moves.
  void moveBy(int rows);
  void moveToEnd(bool last);
  void setBookmark();
  void goToBookmark();

 private:
  void reorder();
  void selectionChanged();

  const core::SessionState& m_state;
  QList<RestoreRow> m_rows;
  std::uint32_t m_bookmark = 0;
  QTableWidget* wwDBGrid1;
  QRadioButton* rbID;
  QRadioButton* rbName;
  QCheckBox* chkShow;
  QLabel* StatusBar1;
  QPushButton* btnRestore;
  QPushButton* btnCancel;
};

// Maintenance / Restore From Local Backup: builds the list, shows the dialog
// and re-posts the chosen examinees after "&Restore".
void ShowRestoreFromBackup(core::SessionContext& session, QWidget* parent);

}  // namespace maintenance
