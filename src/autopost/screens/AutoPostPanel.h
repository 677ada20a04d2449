#pragma once
// pnlAutoPost, the yellow panel of the automatic download: the branching
// profile and testing options the unattended sessions use, "Stop Between
// Examinees", Start/Stop, Minimize, Close and a status line. The panel only
// shows; AutoPostMode decides what its buttons do.

#include <QFrame>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace autopost {

class TAutoPostPanel : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kVisibleRows = 20;

  explicit TAutoPostPanel(QWidget* parent = nullptr);

  void setLists(const QStringList& profiles, const QStringList& options);
  // Selects the entry with that name when it is listed; answers whether it was.
  bool selectProfile(const QString& name);
  bool selectOptions(const QString& name);
  // Empty when the list has no selection.
  QString selectedProfile() const;
  QString selectedOptions() const;
  bool bothSelected() const { return !selectedProfile().isEmpty() && !selectedOptions().isEmpty(); }

  bool stopBetweenExaminees() const;
  void setStopBetweenExaminees(bool on);

  // The two halves of the Start/Stop toggle as the panel shows them.
  void showPolling(bool polling);
  void setStartEnabled(bool enabled);

  QLabel* lblAutoPost;
  QLabel* lblBranchingProfiles;
  QComboBox* cbBranchingProfiles;
  QLabel* lblTestingOptions;
  QComboBox* cbTestingOptions;
  QCheckBox* chkAutoStop;
  QPushButton* btnStart;
  QPushButton* btnHide;
  QPushButton* btnClose;
  QLabel* StatusBar1;

 signals:
  void selectionChanged();
};

}  // namespace autopost
