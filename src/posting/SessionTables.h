#pragma once
// The session response tables of StationDir and the name table that pairs
// each with its period master and with the two ".asc" exchange files that the
// station's erase option deletes. The rows keep the order in which the station
// walks the set.

#include <QString>
#include <QStringList>
#include <vector>

#include "core/StationTables.h"

namespace posting {

// The eleven session response tables, in walking order: STUDENT ... PLAC_PRN.
using core::SessionTableNames;

struct SessionTableNameRow {
  QString master;      // in the period master folder ("STUDMAST")
  QString session;     // in StationDir ("STUDENT")
  QString exportFile;  // ".asc" file the station writes for the college ("RSTUDENT")
  QString importFile;  // ".asc" file handed back to the station ("STUDENTR")
};

// One row per session table, in the order of SessionTableNames().
const std::vector<SessionTableNameRow>& SessionTableNameTable();

// The row of a session table (case-insensitive); nullptr when it is none.
const SessionTableNameRow* SessionTableRow(const QString& session);

}  // namespace posting
