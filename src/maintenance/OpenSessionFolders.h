#pragma once
// What the Open Sessions dialog shows of the open-session folders under
// OpenDir: one row per folder (who, the ID, the registration date, the status)
// and the review of one folder (the options in force, what is completed and
// where the visit stopped). A folder whose settings or tables are missing or
// damaged still gets its row and review, with a note in place of what could
// not be read, so that one bad folder never hides the others.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/SessionState.h"

namespace maintenance {

// 1 "Active", 0 "Inactive", anything else "Unknown".
QString OpenSessionStatusWord(int active);

// The folder of an examinee ID ("123456789"), with a trailing backslash.
QString OpenSessionFolder(const core::SessionState& state, const QString& id);

struct OpenSessionRow {
  QString id;    // decimal, as the folder name reads
  QString text;  // name, ID, date and status separated by TAB
};

// The row of one folder. Without a registration record: no name, the ID
// formatted and no date. A registration table that cannot be read gives the
// name "(registration record damaged)".
OpenSessionRow OpenSessionRowFor(const core::SessionState& state, const QString& id);

// Every open-session folder in folder-list order, each ID once.
QList<OpenSessionRow> ListOpenSessionRows(const core::SessionState& state);

// The review of the folder as lines; "\t" stands for TAB.
QStringList ReviewOpenSession(const core::SessionState& state, const QString& id);

}  // namespace maintenance
