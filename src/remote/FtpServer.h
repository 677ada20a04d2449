#pragma once
// Where the remote-testing FTP server is and how to reach it: settings of the
// station build (core::BuildSettings: host, user, password, base folder) and
// of the host (platform::HostConfig):
//   QEX_FTP_PORT      the server's port, default 21
//   QEX_FTP_TLS       "explicit": AUTH TLS on the control and data
//                     connections, the server's certificate checked against
//                     the system's authorities (or QEX_FTP_CA_FILE) and its
//                     name; "off" (default): plain FTP
//   QEX_FTP_CA_FILE   a PEM file of authorities trusted for the server
// The password never leaves this value except to the FTP library.

#include <QString>

#include "platform/HostConfig.h"

namespace remote {

struct FtpServer {
  QString host;
  int port = 21;
  QString user;
  QString password;
  QString baseFolder;  // "/remotetesting/": one folder per college below it
  bool explicitTls = false;
  QString caFile;
  int connectTimeoutMs = 60000;
  // A transfer that moves no byte for this long has failed.
  int stallSeconds = 30;

  // Throws platform::HostConfigError for a port or TLS value it cannot use.
  static FtpServer fromSettings(const platform::HostConfig& config = platform::HostConfig::current());
};

}  // namespace remote
