/*
 * Implements the two setup sources. FtpSetupSource downloads from the college's SETUP folder on
 * the server, reconnecting and retrying as needed. FloppySetupSource copies from a folder on the
 * drive. Both show their own error messages and report each fetch as Yes, Missing or Failed.
 */
#include "remote/SetupSources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/MessageBoxes.h"

namespace remote {
namespace {

constexpr int kTriesBeforeAsking = 3;

}  // namespace

QString CollegePath(const FtpServer& server, const QString& collegeFolder) {
  // For example, "/remotetesting/" plus "CVCC1234" gives "/remotetesting/CVCC1234/".
  return server.baseFolder + collegeFolder + QLatin1Char('/');
}

FtpSetupSource::FtpSetupSource(FtpClient& client, QString collegePath, FtpProgress progress)
    : m_client(client), m_collegePath(std::move(collegePath)), m_progress(std::move(progress)) {}

SetupSource::Fetched FtpSetupSource::fetch(const SetupArchive& archive, const QString& localFile) {
  const QString remotePath = m_collegePath + QStringLiteral("SETUP/") + archive.name;
  for (int failures = 0;;) {
    // The result of connect is ignored; a failed login then shows up as the download's failure and
    // counts as a try.
    if (!m_client.connected()) (void)m_client.connect();
    const FtpStatus status = m_client.download(remotePath, localFile, m_progress);
    if (status.ok()) return Fetched::Yes;
    if (status.failure == FtpFailure::Aborted) return Fetched::Failed;
    // An optional archive that the server does not have counts as missing at once, without
    // retries.
    if (archive.optional && status.failure == FtpFailure::NotFound) return Fetched::Missing;
    // Failures 1 and 2 retry silently and failure 3 asks. After Ok, failures 4 and 5 retry
    // silently and failure 6 asks again.
    if (++failures % kTriesBeforeAsking != 0) continue;
    if (archive.optional) return Fetched::Missing;
    const core::MessageAnswer answer = core::MessageBoxes::show(
        core::MessageKind::Error,
        QStringLiteral("An error occurred while downloading file: ") + remotePath + QStringLiteral("\r\n") +
            QStringLiteral("Do you want to try downloading the file again."),
        core::MessageButtons::OkCancel);
    if (answer != core::MessageAnswer::Ok) return Fetched::Failed;
  }
}

FloppySetupSource::FloppySetupSource(QString setupFolder) : m_setupFolder(std::move(setupFolder)) {}

SetupSource::Fetched FloppySetupSource::fetch(const SetupArchive& archive, const QString& localFile) {
  QString source;
  // Names are compared without regard to case. If several files match, the last one listed is
  // used.
  for (const QString& name : QDir(m_setupFolder).entryList(QDir::Files))
    if (name.compare(archive.name, Qt::CaseInsensitive) == 0) source = QDir(m_setupFolder).filePath(name);
  if (source.isEmpty() && archive.optional) return Fetched::Missing;
  // The old local file is removed first, because QFile::copy will not overwrite an existing file.
  QFile::remove(localFile);
  if (source.isEmpty() || !QFile::copy(source, localFile)) {
    core::MessageBoxes::error(QStringLiteral("Unable to copy file: ") + QDir(m_setupFolder).filePath(archive.name) +
                              QStringLiteral(" Installation aborted."));
    return Fetched::Failed;
  }
  return Fetched::Yes;
}

}  // namespace remote
