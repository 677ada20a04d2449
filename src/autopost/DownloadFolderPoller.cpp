/*
 * Watches the station's download folder on a one-second timer and takes each delivered file once
 * its size and time have stayed the same for two seconds. scan lists the folder, drops sightings
 * of files that have gone, and passes each settled name to handle. handle sends each file to the
 * backup folder as already posted, refused or posted, and the setup's runSession callback decides
 * the posted case. A marker file holds the last posted path, so a posted file whose move failed is
 * only moved on a later scan. m_scanning stops a tick from nesting a scan while a session run from
 * handle is still going, and any failure that escapes a scan stops polling, logs it and reports
 * it.
 */
#include "autopost/DownloadFolderPoller.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "core/OpenTableWithRetry.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/DrivePath.h"
#include "platform/FileError.h"
#include "platform/FileOps.h"

namespace autopost {
namespace {

// Reads at most one byte more than a record may have, so that a huge file is
// refused by the parser without being loaded.
QByteArray readRecordBytes(const QString& driveText) {
  QFile file(platform::hostPath(driveText));
  if (!file.open(QIODevice::ReadOnly))
    throw platform::FileError(platform::FileErrorKind::Io,
                              QStringLiteral("cannot read %1: %2").arg(driveText, file.errorString()));
  // Reading one byte past the limit lets the parser see that the limit was passed and refuse the
  // file as TooLarge. A shorter file simply returns fewer bytes.
  return file.read(kMaxRecordBytes + 1);
}

}  // namespace

DownloadFolderPoller::DownloadFolderPoller(PollerSetup setup, AutoPostLog log, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_log(std::move(log)), m_timer(this) {
  m_timer.setObjectName(QStringLiteral("Timer2"));
  m_timer.setInterval(kTickMs);
  connect(&m_timer, &platform::Timer::timeout, this, &DownloadFolderPoller::tick);
}

void DownloadFolderPoller::start() {
  // Calling start or stop twice does nothing, so pollingChanged fires only on a real change.
  if (isPolling()) return;
  m_timer.start();
  emit pollingChanged(true);
}

void DownloadFolderPoller::stop() {
  if (!isPolling()) return;
  m_timer.stop();
  emit pollingChanged(false);
}

void DownloadFolderPoller::tick() {
  // Ticks that fall due while an examinee's session runs inside a scan do nothing.
  if (!m_scanning) scan();
}

void DownloadFolderPoller::scan() {
  // The flag stays set for the whole scan, including the sessions that handle runs, so that tick
  // skips any scan that would nest inside it.
  m_scanning = true;
  try {
    const QStringList names = platform::listEntries(downloadDir() + QStringLiteral("*.*"), platform::EntryFilter::Files);
    // A sighting is dropped once its file is no longer listed, so a name that comes back starts
    // its settle wait again.
    for (auto it = m_sightings.begin(); it != m_sightings.end();)
      it = names.contains(it.key()) ? std::next(it) : m_sightings.erase(it);
    for (const QString& name : names) {
      if (hasSettled(name)) handle(name);
    }
  } catch (const core::ProgramTerminated&) {
    stopAfterFailure(QStringLiteral("a station table could not be opened; the station ends"));
    m_scanning = false;
    emit programTerminated();
    return;
  } catch (const platform::FileError& error) {
    // The scan is abandoned; polling resumes only when the administrator starts it again.
    stopAfterFailure(error.message() + QStringLiteral("; polling stopped"));
  } catch (const std::exception& error) {
    stopAfterFailure(QString::fromUtf8(error.what()) + QStringLiteral("; polling stopped"));
  }
  m_scanning = false;
}

bool DownloadFolderPoller::hasSettled(const QString& name) {
  const QFileInfo info(platform::hostPath(downloadDir() + name));
  const qint64 nowMs = platform::Clock::current().elapsedMs();
  const auto seen = m_sightings.constFind(name);
  // When the size and time match the last sighting, the file counts as settled once that sighting
  // is kSettleMs old. For example, a file first seen at 10000 ms is still waiting at 11000 and is
  // taken at 12000.
  if (seen != m_sightings.cend() && seen->size == info.size() && seen->modified == info.lastModified())
    return nowMs - seen->sinceMs >= kSettleMs;
  // A new name or a changed file restarts its wait at now, so a file is never taken on its first
  // sighting.
  m_sightings.insert(name, Sighting{info.size(), info.lastModified(), nowMs});
  return false;
}

void DownloadFolderPoller::handle(const QString& name) {
  // The sighting is forgotten before handling, so a file left in place after a failed session must
  // settle again before it is retried.
  m_sightings.remove(name);
  const QString path = downloadDir() + name;
  // handle writes the full path followed by CRLF into the marker, and markerLine trims that ending
  // off. A match therefore means this exact file was posted already, and only its move remains.
  if (markerLine() == path) {
    moveToBackup(name);
    m_log.write(QStringLiteral("%1: already posted, moved to the backup folder").arg(name));
    return;
  }
  // The extension check ignores case, so ".txt" and ".Txt" both pass.
  if (!name.toUpper().endsWith(QStringLiteral(".TXT"))) {
    moveToBackup(name);
    m_log.write(QStringLiteral("%1: not a results record (.TXT), moved to the backup folder").arg(name));
    return;
  }
  // readRecordBytes throws FileError on an unreadable file, and scan's catch then ends both the
  // scan and polling.
  const RecordParse parse = parseDownloadedRecord(readRecordBytes(path), m_setup.schFlag16());
  if (!parse.record) {
    moveToBackup(name);
    m_log.write(QStringLiteral("%1: set aside in the backup folder, not posted: %2").arg(name, parse.message));
    return;
  }
  const DownloadedRecord& record = *parse.record;
  if (!m_setup.runSession(path, record)) {
    // Left in place for the next start; the rest of this scan still runs.
    stop();
    m_log.write(QStringLiteral("%1: the session of %2 %3 ended without sending the scores; the file stays in the "
                               "download folder, polling stopped")
                    .arg(name, record.examineeId, record.lastName));
    return;
  }
  // The marker first: should the move fail, the next scan only moves the file.
  platform::replaceFileContents(platform::hostPath(markerPath()), (path + QStringLiteral("\r\n")).toLatin1());
  moveToBackup(name);
  m_log.write(QStringLiteral("%1: %2 %3 posted, moved to the backup folder").arg(name, record.examineeId, record.lastName));
}

// The original is deleted only after copyFile returns, so the backup copy exists before the
// delivered file goes.
void DownloadFolderPoller::moveToBackup(const QString& name) {
  const QString target = backupDir() + name;
  platform::copyFile(downloadDir() + name, target);
  platform::deleteFile(downloadDir() + name);
}

QString DownloadFolderPoller::markerLine() const {
  // Without a marker file the result is empty, which never equals a path built from downloadDir.
  if (!platform::fileExists(markerPath())) return {};
  QFile file(platform::hostPath(markerPath()));
  if (!file.open(QIODevice::ReadOnly))
    throw platform::FileError(platform::FileErrorKind::Io,
                              QStringLiteral("cannot read %1: %2").arg(markerPath(), file.errorString()));
  // Only the first line is read, bounded by readLine's 1024 limit, and trimmed() removes the CRLF
  // that handle wrote.
  return QString::fromLatin1(file.readLine(1024)).trimmed();
}

void DownloadFolderPoller::stopAfterFailure(const QString& line) {
  // Polling stops first, so no tick runs while the error box is up. reportError may be empty and
  // is then skipped.
  stop();
  m_log.write(line);
  if (m_setup.reportError) m_setup.reportError(line);
}

}  // namespace autopost
