/*
 * Builds an FtpServer from the build settings and the host's QEX_FTP_* values, normalising the
 * base folder and rejecting port or TLS values it cannot use.
 */
#include "remote/FtpServer.h"

#include "core/BuildSettings.h"

namespace remote {

FtpServer FtpServer::fromSettings(const platform::HostConfig& config) {
  const core::BuildSettings build(config);
  FtpServer server;
  server.host = build.ftpHost();
  server.user = build.ftpUser();
  server.password = build.ftpPassword();
  server.baseFolder = build.ftpBaseFolder();
  // These two steps make the base folder absolute and slash-ended, so "remotetesting" becomes
  // "/remotetesting/" and a college folder can be appended to it directly.
  if (!server.baseFolder.startsWith(QLatin1Char('/'))) server.baseFolder.prepend(QLatin1Char('/'));
  if (!server.baseFolder.endsWith(QLatin1Char('/'))) server.baseFolder.append(QLatin1Char('/'));

  const QString portText = config.value(QStringLiteral("QEX_FTP_PORT"), QStringLiteral("21"));
  bool ok = false;
  // Surrounding blanks are allowed, as in " 2121 ", but "0", "70000" or "abc" throw.
  server.port = portText.trimmed().toInt(&ok);
  if (!ok || server.port < 1 || server.port > 65535)
    throw platform::HostConfigError(QStringLiteral("QEX_FTP_PORT=%1: must be a port number").arg(portText));

  // The value is compared in lower case, so "Explicit" also turns TLS on.
  const QString tls = config.value(QStringLiteral("QEX_FTP_TLS"), QStringLiteral("off")).trimmed().toLower();
  if (tls == u"explicit")
    server.explicitTls = true;
  else if (tls != u"off")
    throw platform::HostConfigError(QStringLiteral("QEX_FTP_TLS=%1: must be explicit or off").arg(tls));
  server.caFile = config.value(QStringLiteral("QEX_FTP_CA_FILE"));
  return server;
}

}  // namespace remote
