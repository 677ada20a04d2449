#pragma once
// The plain-text log of the automatic download, one dated line per record
// taken, set aside or left, so that the administrator can see afterwards what
// became of every file delivered.

#include <QString>

namespace autopost {

class AutoPostLog {
 public:
  // driveText: the log file, e.g. "C:\ZOLTCPT\AUTOPOST.LOG".
  explicit AutoPostLog(QString driveText);

  // Appends "yyyy-MM-dd hh:mm:ss  line" dated by the current platform clock.
  // A log that cannot be written never stops the download: the failure goes
  // to the program's own warnings.
  void write(const QString& line) const;

  const QString& driveText() const { return m_driveText; }

 private:
  QString m_driveText;
};

}  // namespace autopost
