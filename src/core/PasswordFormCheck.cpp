/*
 * Decides a station login without any window: CheckStationLogin answers a LoginOutcome telling the
 * form the security level granted, the message to show, the field to focus and whether to clear
 * the password. The built-in administrator login is checked before anything else, then the
 * lengths, then the user list through searchUsers, and finally the master combination, which
 * raises the level to full security.
 */
#include "core/PasswordFormCheck.h"

#include "core/BuildSettings.h"

namespace core {
namespace {

constexpr int kMinimumLength = 3;

LoginOutcome stayOpen(LoginField focus, std::optional<LoginMessage> message = std::nullopt, bool clearPassword = false) {
  LoginOutcome outcome;
  outcome.focus = focus;
  outcome.message = std::move(message);
  outcome.clearPassword = clearPassword;
  return outcome;
}

LoginMessage lengthMessage() {
  return {core::MessageKind::Warning, QStringLiteral("Please enter at least 3 and no more than 15 characters.")};
}

// The level the first matching record gives, or the date message that
// refuses it. A record with the right name and another password is passed
// over.
struct SearchResult {
  int level = 0;
  std::optional<LoginMessage> dateMessage;
};

SearchResult searchUsers(const QString& userName, const QString& password, bool remote, const QDate& today,
                         const std::vector<StationUser>& users) {
  const QString name = userName.toUpper();
  const QString word = password.toUpper();
  for (const StationUser& user : users) {
    // Names and passwords are compared upper-cased, so a stored record matches only when it holds
    // them in upper case.
    if (user.name != name || user.password != word) continue;
    if (remote) {
      // A blank date compares as the earliest day, so a blank end date has
      // always expired, as the college's tools expect.
      if (user.begDate.isValid() && today < user.begDate)
        return {0, LoginMessage{core::MessageKind::Information, QStringLiteral("This User/Password is not available yet.")}};
      if (!user.endDate.isValid() || today > user.endDate)
        return {0, LoginMessage{core::MessageKind::Information, QStringLiteral("This User/Password has expired.")}};
    }
    return {user.security, std::nullopt};
  }
  return {};
}

}  // namespace

LoginOutcome CheckStationLogin(const QString& userName, const QString& password, bool remote, const QDate& today,
                               const std::vector<StationUser>& users, const BuildSettings& build) {
  // The administrator name skips the length rule; a wrong password there gives no message, only
  // focus on the password field.
  if (userName == build.adminLoginUser()) {
    if (password == build.adminLoginPassword()) return LoginOutcome{kFullSecurityLevel, std::nullopt, LoginField::Password, false};
    return stayOpen(LoginField::Password);
  }
  if (userName.size() < kMinimumLength) return stayOpen(LoginField::UserName, lengthMessage());
  if (password.size() < kMinimumLength) return stayOpen(LoginField::Password, lengthMessage());

  SearchResult found = searchUsers(userName, password, remote, today, users);
  // This comes after the search, so the master combination sets full level for any user name of at
  // least three characters, even one not in the list; a date message from the search stays in the
  // outcome.
  if (password == build.masterCombination()) found.level = kFullSecurityLevel;

  LoginOutcome outcome;
  outcome.level = found.level;
  outcome.message = found.dateMessage;
  if (outcome.accepted()) return outcome;
  if (!outcome.message)
    outcome.message = LoginMessage{core::MessageKind::Warning, QStringLiteral("Invalid Login.  Try again.")};
  outcome.focus = LoginField::Password;
  outcome.clearPassword = true;
  return outcome;
}

}  // namespace core
