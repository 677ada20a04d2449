#pragma once
// The login error dialog: one message in bold over "Press any key to return
// to the entry screen.", closed by any key, a click, or after 5 seconds on the
// platform clock. The login screens and later intake screens report entry
// errors with it.

#include <QDialog>

class QLabel;

namespace intake {

class TLoginErrForm : public QDialog {
  Q_OBJECT

 public:
  explicit TLoginErrForm(QWidget* parent = nullptr);

  // The message of the upper line ("&&" shows as one ampersand).
  void setMessage(const QString& message);
  const QString& message() const { return m_message; }

  static constexpr int kAutoCloseMs = 5000;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* m_lblMessage;
  QString m_message;
};

// Shows the message in the login error dialog and waits until it closes.
void ShowLoginError(const QString& message, QWidget* parent = nullptr);

}  // namespace intake
