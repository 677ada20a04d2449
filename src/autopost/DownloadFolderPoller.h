#pragma once
// The polling of the delivery folder "download\" below the station folder:
// every tick while polling, each record file that has stopped growing is
// taken once, in name order, and its examinee's session run; whatever the
// outcome the file ends in "download\backup\" except when the session did not
// send the scores, which stops polling and leaves the file for the next start.
// "download\Backup\File.dat" names the last record whose session completed, so
// that a file whose removal failed is not posted a second time.

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

#include "autopost/AutoPostLog.h"
#include "autopost/DownloadedRecord.h"
#include "platform/Timer.h"

namespace autopost {

struct PollerSetup {
  QString stationDir;  // drive text ending in "\"
  // Confirms the identity with the examinee, stores the record and runs the
  // unattended session; true exactly when the returned scores were sent.
  std::function<bool(const QString& recordPath, const DownloadedRecord& record)> runSession;
  // The college setup's answer-coding flag, read before each record.
  std::function<int()> schFlag16;
  // The standard error box for a failed file operation; may be empty.
  std::function<void(const QString& text)> reportError;
};

class DownloadFolderPoller : public QObject {
  Q_OBJECT

 public:
  static constexpr int kTickMs = 1000;
  // A file is taken only when its size and time were the same this long.
  static constexpr int kSettleMs = 2000;

  DownloadFolderPoller(PollerSetup setup, AutoPostLog log, QObject* parent = nullptr);

  void start();
  void stop();
  bool isPolling() const { return m_timer.isActive(); }

  // One scan of the delivery folder (what a tick does while polling).
  void scan();

  QString downloadDir() const { return m_setup.stationDir + QStringLiteral("download\\"); }
  QString backupDir() const { return downloadDir() + QStringLiteral("backup\\"); }
  QString markerPath() const { return downloadDir() + QStringLiteral("Backup\\File.dat"); }

 signals:
  void pollingChanged(bool polling);
  // A table the station cannot go on without could not be opened.
  void programTerminated();

 private:
  struct Sighting {
    qint64 size = -1;
    QDateTime modified;
    qint64 sinceMs = 0;
  };

  void tick();
  bool hasSettled(const QString& name);
  void handle(const QString& name);
  void moveToBackup(const QString& name);
  QString markerLine() const;
  void stopAfterFailure(const QString& line);

  PollerSetup m_setup;
  AutoPostLog m_log;
  platform::Timer m_timer;
  bool m_scanning = false;
  QHash<QString, Sighting> m_sightings;
};

}  // namespace autopost
