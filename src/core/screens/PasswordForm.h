#pragma once
// The station "Login": a member of the testing staff opens the station with a
// user name and password from the station's user table (PasswordFormCheck.h
// holds the rules). Start-up shows it when the station login is required and
// ends the program when it is cancelled. It grants nothing beyond opening the
// station. Passwords are never shown or written anywhere.

#include <QDialog>
#include <QString>

class QLineEdit;

namespace core {

class TPasswordForm : public QDialog {
  Q_OBJECT

 public:
  // dataDir: where the user table lives (DataDir); remote: RemotePW with its
  // validity dates instead of ZoltInfo.
  TPasswordForm(QString dataDir, bool remote, QWidget* parent = nullptr);

  // The security level of the accepted login; 0 until one is accepted.
  int securityLevel() const { return m_level; }
  // The administrator gave up opening the user table: the program is to end.
  bool tableGivenUp() const { return m_tableGivenUp; }

  // Anything but Cancel checks the login first and keeps the dialog open when
  // it is refused.
  void done(int result) override;

 private:
  void tryLogin();

  QString m_dataDir;
  bool m_remote;
  int m_level = 0;
  bool m_tableGivenUp = false;
  QLineEdit* edUserName;
  QLineEdit* edPassword;
};

// Shows the "Login" dialog modally and answers the security level of the
// accepted login, or 0 when it was cancelled (start-up then ends the
// program). Throws ProgramTerminated when the administrator gave up opening
// the user table.
int runStationLogin(const QString& dataDir, bool remote, QWidget* parent = nullptr);

}  // namespace core
