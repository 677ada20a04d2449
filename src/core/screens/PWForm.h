#pragma once
// "Enter Combination": the administrator types the key combination that
// releases a locked examinee screen. It stays on top of the locked screens,
// and while it is the active window the application's losing the activation
// brings it straight back, so the examinee cannot switch away behind it.

#include <QDialog>

class QLineEdit;

namespace core {

class TPWForm : public QDialog {
  Q_OBJECT

 public:
  // The longest combination the entry takes.
  static constexpr int kMaxLength = 20;

  explicit TPWForm(QWidget* parent = nullptr);

  // The entry without blanks around it.
  QString combination() const;

 private:
  QLineEdit* PassWord;
};

// Shows the dialog modally and answers whether OK was pressed with an
// accepted combination (AdministratorCombination.h). A wrong entry is silent.
bool CheckAdministratorCombination(const QString& workDir, QWidget* parent = nullptr);

}  // namespace core
