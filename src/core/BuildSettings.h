#pragma once
// Settings of the station build: the built-in passwords, combinations, server
// names and the scrambling amount. Each has a built-in default here, and only
// here; the host configuration overrides it with the key shown (host.conf,
// see platform/HostConfig.h), so a college can change a secret without a new
// build.

#include <QString>

#include "platform/HostConfig.h"

namespace core {

class BuildSettings {
 public:
  explicit BuildSettings(const platform::HostConfig& config = platform::HostConfig::current());

  // QEX_SCRAMBLE_AMOUNT (1-127): how far ScramblePassword moves each character
  // of the stored administrator combination; shared with the tool that writes
  // ZOLT_TA.ini. Throws platform::HostConfigError for another value.
  int scrambleAmount() const;
  // QEX_DEFAULT_ADMIN_COMBINATION: used when ZOLT_TA.ini holds no combination.
  QString defaultAdminCombination() const;
  // QEX_MASTER_COMBINATION: always accepted by the administrator exit and as
  // the station-login password.
  QString masterCombination() const;
  // QEX_ADMIN_LOGIN_USER (two characters), QEX_ADMIN_LOGIN_PASSWORD (one):
  // the built-in administrator login of the station login.
  QString adminLoginUser() const;
  QString adminLoginPassword() const;
  // QEX_USER_TABLE_PASSWORD: the encrypted user tables RemotePW and ZoltInfo.
  QString userTablePassword() const;
  // QEX_CONTENT_TABLE_PASSWORD: the encrypted test-content tables.
  QString contentTablePassword() const;
  // QEX_FTP_HOST, QEX_FTP_USER, QEX_FTP_PASSWORD, QEX_FTP_BASE_FOLDER: the
  // remote-testing FTP server.
  QString ftpHost() const;
  QString ftpUser() const;
  QString ftpPassword() const;
  QString ftpBaseFolder() const;
  // QEX_ARCHIVE_PASSWORD: every remote setup and examinee archive.
  QString archivePassword() const;

 private:
  platform::HostConfig m_config;
};

}  // namespace core
