#pragma once
// The station's FTP client over libcurl: passive mode, binary transfers,
// a connection time-out and a stall time-out, explicit FTPS when the server
// settings ask for it (certificate and name checked). Every failure comes back
// as a value the caller may retry; a download left half done resumes where it
// stopped. An upload goes to a ".part" name, is checked by its size on the
// server and only then renamed, so the college never sees a partial archive
// and the station knows the server holds it whole.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "remote/FtpServer.h"

namespace remote {

enum class FtpFailure {
  None,
  Connect,     // no connection (server down, wrong port, time-out)
  Login,       // user or password refused
  Tls,         // no TLS, or a certificate that is not trusted
  NotFound,    // folder or file missing
  Refused,     // the server would not store the file (disk full, no right)
  Transfer,    // the connection dropped or stalled mid-transfer
  Incomplete,  // the server holds another size than was sent
  Aborted,     // the progress callback asked to stop
};

struct FtpStatus {
  FtpFailure failure = FtpFailure::None;
  QString message;
  bool ok() const { return failure == FtpFailure::None; }
};

struct FtpListing {
  FtpStatus status;
  QStringList names;
};

struct FtpUpload {
  FtpStatus status;
  QString storedName;  // the name the archive got in the folder
};

// bytes done, bytes in all (0 when unknown); answering false stops the transfer.
using FtpProgress = std::function<bool(qint64 done, qint64 total)>;

class FtpClient {
 public:
  explicit FtpClient(FtpServer server);
  ~FtpClient();
  FtpClient(const FtpClient&) = delete;
  FtpClient& operator=(const FtpClient&) = delete;

  // Logs in and reads the base folder.
  FtpStatus connect();
  void disconnect();
  bool connected() const { return m_connected; }
  const FtpServer& server() const { return m_server; }

  // Folders are paths from the server's root ending in "/".
  FtpListing listFolders(const QString& folder);
  FtpListing listNames(const QString& folder);

  // Into localFile (host path); a partial download waits as localFile + ".part"
  // and the next try resumes it.
  FtpStatus download(const QString& remotePath, const QString& localFile, const FtpProgress& progress = {});

  // Stores localFile in the folder under its own name, or under the first
  // free name of its prefix when another archive has that name there.
  FtpUpload upload(const QString& localFile, const QString& remoteFolder, const FtpProgress& progress = {});

 private:
  struct Curl;
  FtpStatus perform();
  void prepare(const QString& path);
  FtpStatus sizeOnServer(const QString& path, qint64& size);

  FtpServer m_server;
  std::unique_ptr<Curl> m_curl;
  bool m_connected = false;
};

}  // namespace remote
