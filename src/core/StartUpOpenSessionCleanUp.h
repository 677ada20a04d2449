#pragma once
// Open-session folders that nobody came back to are removed at start-up:
// every folder directly in OpenDir whose time stamp lies 15 whole days or more
// before the start of today (the difference in days with its fraction
// dropped is above 14). A folder stamped at 10:00 fifteen days ago stays; one
// stamped at 10:00 sixteen days ago goes.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace core {

// openDir: drive text ending in "\"; now: the platform clock's time. A
// folder whose time cannot be read counts as today's; one that cannot be
// removed (it holds a folder of its own) stays for the next start. Answers the
// names of the folders removed.
QStringList DeleteOldOpenSessions(const QString& openDir, const QDateTime& now);

}  // namespace core
