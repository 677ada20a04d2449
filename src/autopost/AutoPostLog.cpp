/*
 * Appends one clock-stamped line per call to a text file, and opens the file in append mode each
 * time so that no handle is held between records.
 */
#include "autopost/AutoPostLog.h"

#include <QFile>
#include <QtDebug>

#include "platform/Clock.h"
#include "platform/DrivePath.h"
#include "platform/FileError.h"

namespace autopost {

AutoPostLog::AutoPostLog(QString driveText) : m_driveText(std::move(driveText)) {}

void AutoPostLog::write(const QString& line) const {
  const QString stamped =
      platform::Clock::current().now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QStringLiteral("  ") + line;
  try {
    QFile file(platform::hostPath(m_driveText));
    if (file.open(QIODevice::Append | QIODevice::Text) && file.write((stamped + u'\n').toUtf8()) >= 0 && file.flush())
      return;
    qWarning().noquote() << "cannot write" << m_driveText << ":" << file.errorString() << "-" << stamped;
  } catch (const platform::FileError& error) {
    qWarning().noquote() << error.message() << "-" << stamped;
  }
}

}  // namespace autopost
