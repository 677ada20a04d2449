/*
 * Each accessor looks its key up in the HostConfig given at construction and falls back to a
 * built-in default. Only the scrambling amount is parsed and checked; every other value is
 * returned as stored text.
 */
#include "core/BuildSettings.h"

namespace core {

BuildSettings::BuildSettings(const platform::HostConfig& config) : m_config(config) {}

// The check runs on every call, not at construction. " 12 " gives 12. "abc", "0" and "128" each
// throw, and the message quotes the untrimmed text.
int BuildSettings::scrambleAmount() const {
  const QString text = m_config.value(QStringLiteral("QEX_SCRAMBLE_AMOUNT"), QStringLiteral("7"));
  bool ok = false;
  const int amount = text.trimmed().toInt(&ok);
  if (!ok || amount < 1 || amount > 127)
    throw platform::HostConfigError(QStringLiteral("QEX_SCRAMBLE_AMOUNT=%1: must be a number from 1 to 127").arg(text));
  return amount;
}

QString BuildSettings::defaultAdminCombination() const {
  return m_config.value(QStringLiteral("QEX_DEFAULT_ADMIN_COMBINATION"), QStringLiteral("31415"));
}

QString BuildSettings::masterCombination() const {
  return m_config.value(QStringLiteral("QEX_MASTER_COMBINATION"), QStringLiteral("40397"));
}

QString BuildSettings::adminLoginUser() const {
  return m_config.value(QStringLiteral("QEX_ADMIN_LOGIN_USER"), QStringLiteral("QX"));
}

QString BuildSettings::adminLoginPassword() const {
  return m_config.value(QStringLiteral("QEX_ADMIN_LOGIN_PASSWORD"), QStringLiteral("7"));
}

QString BuildSettings::userTablePassword() const {
  return m_config.value(QStringLiteral("QEX_USER_TABLE_PASSWORD"), QStringLiteral("KRODSVEN"));
}

QString BuildSettings::contentTablePassword() const {
  return m_config.value(QStringLiteral("QEX_CONTENT_TABLE_PASSWORD"), QStringLiteral("wolv3390"));
}

QString BuildSettings::ftpHost() const { return m_config.value(QStringLiteral("QEX_FTP_HOST"), QStringLiteral("localhost")); }

QString BuildSettings::ftpUser() const { return m_config.value(QStringLiteral("QEX_FTP_USER"), QStringLiteral("qexremote")); }

QString BuildSettings::ftpPassword() const {
  return m_config.value(QStringLiteral("QEX_FTP_PASSWORD"), QStringLiteral("pelkin35!"));
}

QString BuildSettings::ftpBaseFolder() const {
  return m_config.value(QStringLiteral("QEX_FTP_BASE_FOLDER"), QStringLiteral("/remotetesting/"));
}

QString BuildSettings::archivePassword() const {
  return m_config.value(QStringLiteral("QEX_ARCHIVE_PASSWORD"), QStringLiteral("MERK52716"));
}

}  // namespace core
