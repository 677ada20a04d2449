/*
 * Wraps one libcurl easy handle to talk FTP to the configured server: connect, list folders or
 * names, download with resume, and upload under a temporary name that is renamed once the server
 * reports the full size. Every request first calls prepare, which creates the handle on first use
 * and resets its options while keeping the cached connection. The caller then adds its own options
 * and calls perform, which runs the request and maps the CURLcode to an FtpFailure with a message.
 * m_connected is set by connect and cleared by perform on connection-level failures or by
 * disconnect, which destroys the handle. The constructor runs the global libcurl setup once per
 * process.
 */
#include "remote/FtpClient.h"

#include <curl/curl.h>

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cstdio>

#include "remote/ArchiveNames.h"
#include "remote/FtpListing.h"

namespace remote {
namespace {

void initialiseOnce() {
  // A function-local static runs its initialiser only once, even when several clients are built.
  static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)done;
}

// A denied access counts as not found; a transfer stopped by the progress callback counts as
// Aborted. Codes not listed fall to Transfer.
FtpFailure failureOf(CURLcode code) {
  switch (code) {
    case CURLE_OK:
      return FtpFailure::None;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
      return FtpFailure::Connect;
    case CURLE_LOGIN_DENIED:
      return FtpFailure::Login;
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
      return FtpFailure::Tls;
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_REMOTE_ACCESS_DENIED:
      return FtpFailure::NotFound;
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_BAD_DOWNLOAD_RESUME:
    case CURLE_FTP_COULDNT_USE_REST:
    case CURLE_QUOTE_ERROR:
      return FtpFailure::Refused;
    case CURLE_ABORTED_BY_CALLBACK:
      return FtpFailure::Aborted;
    default:
      return FtpFailure::Transfer;
  }
}

// Each segment is percent-encoded while the slashes are kept, so "/A B/x" becomes "/A%20B/x"; a
// leading slash gives an empty first segment and stays.
QByteArray encodedPath(const QString& path) {
  QByteArray encoded;
  const QStringList parts = path.split(QLatin1Char('/'));
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (i > 0) encoded += '/';
    encoded += QUrl::toPercentEncoding(parts[i]);
  }
  return encoded;
}

size_t appendText(char* data, size_t size, size_t count, void* target) {
  static_cast<QByteArray*>(target)->append(data, static_cast<qsizetype>(size * count));
  // Returning the full size tells libcurl that every byte was taken.
  return size * count;
}

// What nobody asked for (the header lines of a size query) goes nowhere, not to stdout.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

size_t writeFile(char* data, size_t size, size_t count, void* target) {
  // fwrite counts items, so the product gives bytes; a short write makes libcurl fail the
  // transfer.
  return std::fwrite(data, size, count, static_cast<std::FILE*>(target)) * size;
}

size_t readFile(char* data, size_t size, size_t count, void* source) {
  // Returns 0 at end of file, which ends the upload.
  return std::fread(data, size, count, static_cast<std::FILE*>(source));
}

int reportProgress(void* callback, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                   curl_off_t uploaded) {
  const auto* progress = static_cast<const FtpProgress*>(callback);
  // A null pointer or an empty callback lets the transfer continue.
  if (!progress || !*progress) return 0;
  // Upload figures are used once an upload total is known, otherwise download figures. A false
  // from the callback returns 1, which makes libcurl abort the transfer.
  const bool goOn = uploadTotal > 0 ? (*progress)(uploaded, uploadTotal) : (*progress)(downloaded, downloadTotal);
  return goOn ? 0 : 1;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

FileHandle openFile(const QString& path, const char* mode) {
  return FileHandle(std::fopen(QFile::encodeName(path).constData(), mode));
}

// Owns the command list and frees it at scope end, so it must outlive the perform that uses it.
struct StringList {
  curl_slist* list = nullptr;
  ~StringList() { curl_slist_free_all(list); }
  void append(const QByteArray& text) { list = curl_slist_append(list, text.constData()); }
};

}  // namespace

// The error buffer lives with the handle, because libcurl writes into it during every perform.
struct FtpClient::Curl {
  CURL* handle = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  Curl() : handle(curl_easy_init()) {}
  ~Curl() {
    if (handle) curl_easy_cleanup(handle);
  }
};

FtpClient::FtpClient(FtpServer server) : m_server(std::move(server)) { initialiseOnce(); }

FtpClient::~FtpClient() = default;

void FtpClient::prepare(const QString& path) {
  if (!m_curl) m_curl = std::make_unique<Curl>();
  CURL* curl = m_curl->handle;
  // Reset keeps the open connection: the next request reuses it.
  curl_easy_reset(curl);
  // Cleared so that a message from an earlier request is not reported again.
  m_curl->errorText[0] = '\0';
  const QByteArray url = "ftp://" + QUrl::toAce(m_server.host) + ':' + QByteArray::number(m_server.port) +
                         encodedPath(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(curl, CURLOPT_USERNAME, m_server.user.toUtf8().constData());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, m_server.password.toUtf8().constData());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_curl->errorText);
  // Unwanted data is discarded by default; the listings and downloads replace this sink.
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
  // NOSIGNAL keeps libcurl from using signals for its timeouts.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_server.connectTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(m_server.stallSeconds));
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // A transfer that stays under 1 byte per second for stallSeconds is aborted, as is a server
  // reply that takes that long.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_server.stallSeconds));
  // Passive mode: the station opens the data connection, as firewalls want.
  curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
  // Binary transfers, so archives arrive byte for byte.
  curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
  if (m_server.explicitTls) {
    // Both the control and the data connection must use TLS; peer and host are verified, against
    // caFile when one is given.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_server.caFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, QFile::encodeName(m_server.caFile).constData());
  }
}

FtpStatus FtpClient::perform() {
  const CURLcode code = curl_easy_perform(m_curl->handle);
  // A default status means success.
  if (code == CURLE_OK) return {};
  QString message = QString::fromLocal8Bit(m_curl->errorText).trimmed();
  // libcurl's generic text for the code is used when the error buffer stayed empty.
  if (message.isEmpty()) message = QString::fromLocal8Bit(curl_easy_strerror(code));
  const FtpFailure failure = failureOf(code);
  // NotFound, Refused, Aborted and Incomplete leave the connection state as it was.
  if (failure == FtpFailure::Connect || failure == FtpFailure::Login || failure == FtpFailure::Tls ||
      failure == FtpFailure::Transfer)
    m_connected = false;
  return {failure, message};
}

FtpStatus FtpClient::connect() {
  prepare(m_server.baseFolder);
  // NOBODY on the base folder logs in and checks the folder without transferring anything.
  curl_easy_setopt(m_curl->handle, CURLOPT_NOBODY, 1L);
  FtpStatus status = perform();
  m_connected = status.ok();
  return status;
}

void FtpClient::disconnect() {
  // Destroying the handle closes its connection; the next prepare builds a new one.
  m_curl.reset();
  m_connected = false;
}

FtpListing FtpClient::listFolders(const QString& folder) {
  // The trailing slash makes libcurl list the folder instead of fetching a file.
  prepare(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
  QByteArray text;
  curl_easy_setopt(m_curl->handle, CURLOPT_WRITEFUNCTION, appendText);
  curl_easy_setopt(m_curl->handle, CURLOPT_WRITEDATA, &text);
  FtpListing listing{perform(), {}};
  if (listing.status.ok()) listing.names = FolderNamesOfListing(QString::fromUtf8(text));
  return listing;
}

FtpListing FtpClient::listNames(const QString& folder) {
  prepare(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
  QByteArray text;
  // DIRLISTONLY asks for bare names only.
  curl_easy_setopt(m_curl->handle, CURLOPT_DIRLISTONLY, 1L);
  curl_easy_setopt(m_curl->handle, CURLOPT_WRITEFUNCTION, appendText);
  curl_easy_setopt(m_curl->handle, CURLOPT_WRITEDATA, &text);
  FtpListing listing{perform(), {}};
  if (listing.status.ok()) listing.names = NamesOfNameListing(QString::fromUtf8(text));
  return listing;
}

FtpStatus FtpClient::download(const QString& remotePath, const QString& localFile, const FtpProgress& progress) {
  const QString partial = localFile + QStringLiteral(".part");
  // An existing .part file sets the resume offset; with none the size is 0 and the download starts
  // from the beginning.
  const qint64 resumeAt = QFileInfo(partial).size();
  // Append mode puts resumed bytes after the ones already saved.
  FileHandle file = openFile(partial, "ab");
  if (!file) return {FtpFailure::Refused, QStringLiteral("cannot write %1").arg(localFile)};
  prepare(remotePath);
  CURL* curl = m_curl->handle;
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeFile);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, file.get());
  curl_easy_setopt(curl, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(resumeAt));
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, reportProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
  FtpStatus status = perform();
  // A failure to close the file after a good transfer is reported as a write failure.
  if (std::fclose(file.release()) != 0 && status.ok())
    status = {FtpFailure::Refused, QStringLiteral("cannot write %1").arg(localFile)};
  // Only a transfer that was cut off can be resumed; anything else starts afresh next time.
  const bool resumable = status.failure == FtpFailure::Transfer || status.failure == FtpFailure::Connect ||
                         status.failure == FtpFailure::Aborted;
  // A failure that keeps the .part file lets the next call resume from its size.
  if (!status.ok() && !resumable) QFile::remove(partial);
  if (!status.ok()) return status;
  // Any older local file is replaced by the finished one.
  QFile::remove(localFile);
  if (!QFile::rename(partial, localFile)) return {FtpFailure::Refused, QStringLiteral("cannot write %1").arg(localFile)};
  return {};
}

FtpStatus FtpClient::sizeOnServer(const QString& path, qint64& size) {
  prepare(path);
  curl_easy_setopt(m_curl->handle, CURLOPT_NOBODY, 1L);
  FtpStatus status = perform();
  curl_off_t length = -1;
  if (status.ok()) curl_easy_getinfo(m_curl->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  // size stays -1 when the query failed or the server gave no length.
  size = length;
  return status;
}

FtpUpload FtpClient::upload(const QString& localFile, const QString& remoteFolder, const FtpProgress& progress) {
  const QString folder = remoteFolder.endsWith(QLatin1Char('/')) ? remoteFolder : remoteFolder + QLatin1Char('/');
  const QFileInfo info(localFile);
  const qint64 size = info.size();
  FileHandle file = openFile(localFile, "rb");
  // The file is opened before the server is asked, so a missing local file costs no request.
  if (!file) return {{FtpFailure::NotFound, QStringLiteral("cannot read %1").arg(localFile)}, {}};

  // Another station of the college may have sent an archive of the same name.
  const FtpListing present = listNames(folder);
  if (!present.status.ok()) return {present.status, {}};
  QString name = info.fileName();
  // A name clash picks the first free name with the same three-letter prefix: with DAT00001.zip to
  // DAT00003.zip on the server, DAT00002.zip is sent as DAT00004.zip.
  if (present.names.contains(name, Qt::CaseInsensitive)) name = FirstFreeArchiveName(present.names, name.left(3));
  const QString partial = name + QStringLiteral(".part");

  // The data goes to a .part name first, so the final name appears only once the upload is whole.
  prepare(folder + partial);
  CURL* curl = m_curl->handle;
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, readFile);
  curl_easy_setopt(curl, CURLOPT_READDATA, file.get());
  curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, reportProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
  if (FtpStatus status = perform(); !status.ok()) return {status, {}};

  qint64 stored = -1;
  // The size the server reports must equal the local size; anything else counts as Incomplete.
  if (FtpStatus status = sizeOnServer(folder + partial, stored); !status.ok()) return {status, {}};
  if (stored != size)
    return {{FtpFailure::Incomplete, QStringLiteral("the server holds %1 of %2 bytes").arg(stored).arg(size)}, {}};

  prepare(folder);
  StringList commands;
  commands.append("RNFR " + partial.toUtf8());
  commands.append("RNTO " + name.toUtf8());
  curl_easy_setopt(m_curl->handle, CURLOPT_NOBODY, 1L);
  // RNFR and RNTO run as quote commands on the folder with NOBODY set, so no data is transferred.
  curl_easy_setopt(m_curl->handle, CURLOPT_QUOTE, commands.list);
  if (FtpStatus status = perform(); !status.ok()) return {status, {}};
  // Answers the name the archive finally has on the server.
  return {{}, name};
}

}  // namespace remote
