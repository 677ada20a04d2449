#include "core/StartUpOpenSessionCleanUp.h"

#include "core/FolderHelpers.h"
#include "platform/FileError.h"
#include "platform/FileOps.h"

namespace core {
namespace {

constexpr qint64 kKeptWholeDays = 14;

// Whole days on the calendar and the wall clock from the stamp to the start of
// today, the fraction dropped (a change to or from summer time moves nothing).
qint64 wholeDaysBefore(const QDateTime& stamp, const QDate& today) {
  const qint64 days = stamp.date().daysTo(today);
  return days > 0 && stamp.time() > QTime(0, 0) ? days - 1 : days;
}

}  // namespace

QStringList DeleteOldOpenSessions(const QString& openDir, const QDateTime& now) {
  QStringList removed;
  for (const QString& name : platform::listEntries(openDir + QStringLiteral("*.*"), platform::EntryFilter::Folders)) {
    const QString folder = openDir + name;
    try {
      if (wholeDaysBefore(platform::fileTime(folder), now.date()) <= kKeptWholeDays) continue;
      DeleteFolderFiles(folder);
      removed.append(name);
    } catch (const platform::FileError&) {
      // Unreadable stamp: today's. Not removable: tried again at the next start.
    }
  }
  return removed;
}

}  // namespace core
