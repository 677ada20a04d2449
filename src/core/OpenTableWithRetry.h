#pragma once
// Every table of the station is opened through OpenTableWithRetry: a table that
// another station holds (or that is missing for a moment) is tried again
// silently eleven times, a little longer apart each time, then the
// administrator is asked whether to go on trying. Giving up ends the program;
// callers that cannot go on without the table throw ProgramTerminated, which
// the main window turns into the end of the program.

#include <QString>
#include <memory>
#include <stdexcept>

#include "xbase/table.h"

namespace core {

// A station table as the screens and steps hold it: the folder it lives in (a
// drive text ending in "\"), its name and kind, and how it is opened.
class TableComponent {
 public:
  // name: without extension ("ZOLTTP"); the data file is name + ".DBF" for a
  // CDX table and name + ".ADT" for an ADT table. A name that carries its own
  // extension is taken as it is.
  TableComponent(QString databaseName, QString tableName, xbase::TableKind kind = xbase::TableKind::Cdx);

  const QString& databaseName() const { return m_databaseName; }
  const QString& tableName() const { return m_tableName; }
  xbase::TableKind kind() const { return m_kind; }
  // The drive text of the data file.
  QString fileText() const;

  // Share mode, password (encrypted ADT tables) and lock patience of the next open.
  xbase::OpenOptions& options() { return m_options; }

  // Throws xbase::Error (the engine's failures) and platform::FileError (a
  // drive text the host cannot map).
  void open();
  void close();
  bool isOpen() const { return m_table != nullptr; }

  // REQUIRES: isOpen().
  xbase::Table& table() const { return *m_table; }
  xbase::Table* operator->() const { return m_table.get(); }

 private:
  QString m_databaseName;
  QString m_tableName;
  xbase::TableKind m_kind;
  xbase::OpenOptions m_options;
  std::unique_ptr<xbase::Table> m_table;
};

// Thrown where the station cannot go on and the program is to end (a table the
// administrator gave up on, a refused testing-period check ...). The message
// was shown already.
class ProgramTerminated : public std::runtime_error {
 public:
  ProgramTerminated() : std::runtime_error("the program is terminated") {}
};

// Closes and opens the table until it opens. A database error (xbase::Error)
// counts as a failure: the first eleven are retried with the wait cursor
// showing, each after a RetryPause on the current platform clock; the twelfth
// asks "Unable to open Table: <folder><name>.CDX." (".ADT." for ADT tables)
// "OK to retry?" with OK and Cancel. OK starts a fresh count and fresh
// pauses; Cancel shows "Cancelled.  The program will be terminated." and
// answers false. Any other error is passed on.
bool OpenTableWithRetry(TableComponent& table);

// OpenTableWithRetry for callers that end the program when it gives up:
// throws ProgramTerminated instead of answering false.
void OpenTableOrTerminate(TableComponent& table);

// A table opened shared and read-only through OpenTableOrTerminate.
TableComponent OpenTableReadOnly(const QString& folder, const QString& name,
                                 xbase::TableKind kind = xbase::TableKind::Cdx);

}  // namespace core
