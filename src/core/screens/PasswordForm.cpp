/*
 * Runs the station login. TPasswordForm overrides done so that anything but Cancel reads the user
 * table and checks the entry, and the dialog closes on an accepted login or when the table is
 * given up. Once a level is set, later done calls close without a new check. runStationLogin shows
 * the form, turns a given-up table into ProgramTerminated, and answers the accepted level or 0.
 */
#include "core/screens/PasswordForm.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/BuildSettings.h"
#include "core/OpenTableWithRetry.h"
#include "core/PasswordFormCheck.h"
#include "core/UserTables.h"
#include "platform/Clock.h"
#include "widgets/OkCancelButtons.h"

namespace core {
namespace {

// Both entry fields take at most 15 characters.
constexpr int kEntryLength = 15;

QLineEdit* entry(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaxLength(kEntryLength);
  return edit;
}

}  // namespace

TPasswordForm::TPasswordForm(QString dataDir, bool remote, QWidget* parent)
    : QDialog(parent),
      m_dataDir(std::move(dataDir)),
      m_remote(remote),
      edUserName(entry("edUserName", this)),
      edPassword(entry("edPassword", this)) {
  setObjectName(QStringLiteral("PasswordForm"));
  setWindowTitle(QStringLiteral("Login"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  edPassword->setEchoMode(QLineEdit::Password);

  auto* fields = new QFormLayout;
  auto* userLabel = new QLabel(QStringLiteral("&User Name:"), this);
  userLabel->setObjectName(QStringLiteral("lblUserName"));
  userLabel->setBuddy(edUserName);
  auto* passwordLabel = new QLabel(QStringLiteral("&Password:"), this);
  passwordLabel->setObjectName(QStringLiteral("lblPassword"));
  passwordLabel->setBuddy(edPassword);
  fields->addRow(userLabel, edUserName);
  fields->addRow(passwordLabel, edPassword);

  QDialogButtonBox* buttons = widgets::makeOkCancelButtons(this);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  edUserName->setFocus();
}

void TPasswordForm::done(int result) {
  // Cancel closes without any check, and once a level has been accepted any result closes.
  if (result == QDialog::Rejected || m_level > 0) {
    QDialog::done(result);
    return;
  }
  tryLogin();
  // A refused login leaves the dialog open for another try.
  if (m_level > 0) {
    QDialog::done(result);
  } else if (m_tableGivenUp) {
    QDialog::done(QDialog::Rejected);
  }
}

void TPasswordForm::tryLogin() {
  const BuildSettings build;
  std::vector<StationUser> users;
  try {
    // The user table is read afresh on every attempt.
    users = ReadStationUsers(m_dataDir, m_remote, build.userTablePassword());
  } catch (const ProgramTerminated&) {
    m_tableGivenUp = true;
    return;
  } catch (const std::exception& e) {
    // The attempt is abandoned; the dialog stays for another try.
    core::MessageBoxes::error(QString::fromLocal8Bit(e.what()));
    return;
  }

  const LoginOutcome outcome = CheckStationLogin(edUserName->text(), edPassword->text(), m_remote,
                                                 platform::Clock::current().now().date(), users, build);
  // The outcome's message, if there is one, is shown first, whether the login is accepted or
  // refused.
  if (outcome.message) core::MessageBoxes::show(outcome.message->kind, outcome.message->text);
  if (outcome.accepted()) {
    m_level = outcome.level;
    return;
  }
  // On a refusal, the check decides whether the password is cleared and which field gets the
  // focus.
  if (outcome.clearPassword) edPassword->clear();
  QLineEdit* focus = outcome.focus == LoginField::UserName ? edUserName : edPassword;
  focus->setFocus();
}

int runStationLogin(const QString& dataDir, bool remote, QWidget* parent) {
  TPasswordForm form(dataDir, remote, parent);
  form.exec();
  if (form.tableGivenUp()) throw ProgramTerminated();
  // Any close other than an accepted login answers 0.
  return form.result() == QDialog::Accepted ? form.securityLevel() : 0;
}

}  // namespace core
