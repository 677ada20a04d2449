#pragma once
// The pieces the administrator's duplicate and retest screens share: the
// window they are (modal, on top, holding the foreground like the locked
// screens under them), the list with a tabbed header and its column stops,
// and the two buttons every one of them ends with.

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace intake {

// What the administrator decided on a screen.
enum class DuplicateDecision { Proceed, Terminate };

class DuplicateScreen : public QDialog {
  Q_OBJECT

 public:
  DuplicateDecision decision() const { return m_decision; }

 protected:
  DuplicateScreen(const char* objectName, const QString& caption, QWidget* parent);

  QVBoxLayout* body() const { return m_body; }
  QLabel* addLine(const char* objectName, const QString& text);
  // header: the columns separated by tabs; stops: the left edges of the
  // columns after the first; rows: tab-separated like the header.
  QTreeWidget* addList(const char* objectName, const QString& header, const QList<int>& stops,
                       const QStringList& rows);
  // "&OK to proceed" and "&Terminate Session", then the extra buttons, in one row.
  void addButtons(const QList<QPushButton*>& extra = {});
  QPushButton* okButton() const { return m_ok; }
  QPushButton* terminateButton() const { return m_terminate; }
  QPushButton* makeButton(const char* objectName, const QString& caption);

  // Escape must not slip past the decision: the screen closes by its buttons.
  void reject() override {}

 private:
  QVBoxLayout* m_body;
  QPushButton* m_ok;
  QPushButton* m_terminate;
  DuplicateDecision m_decision = DuplicateDecision::Proceed;
};

}  // namespace intake
