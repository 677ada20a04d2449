#pragma once
// What the station "Login" dialog decides about one attempt, without a window:
// the built-in administrator login, the length rules, the search of the user
// table (with the validity dates of a remote station) and the master
// combination. The dialog shows the message and moves the focus as told.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "core/MessageBoxes.h"
#include "core/UserTables.h"

namespace core {

class BuildSettings;

enum class LoginField { UserName, Password };

struct LoginMessage {
  core::MessageKind kind;
  QString text;

  bool operator==(const LoginMessage&) const = default;
};

struct LoginOutcome {
  int level = 0;  // above 0: the login is accepted with this security level
  std::optional<LoginMessage> message;  // shown before the dialog closes or stays open
  LoginField focus = LoginField::Password;  // where the focus goes when it stays open
  bool clearPassword = false;

  bool accepted() const { return level > 0; }
};

// The security level of the built-in administrator login and of the master
// combination.
constexpr int kFullSecurityLevel = 100;

// users: the user table in record order; today: the platform clock's date
// (remote validity is checked against it, both ends included).
LoginOutcome CheckStationLogin(const QString& userName, const QString& password, bool remote, const QDate& today,
                               const std::vector<StationUser>& users, const BuildSettings& build);

}  // namespace core
