/*
 * Opens station tables with patience: TableComponent knows the data file's drive text and open
 * options and owns the open xbase::Table, while OpenTableWithRetry loops over open(), pausing
 * silently between failures and then asking the administrator. OpenTableOrTerminate and
 * OpenTableReadOnly wrap that loop for callers that must end the program when the administrator
 * gives up.
 */
#include "core/OpenTableWithRetry.h"

#include "core/Interaction.h"
#include "core/MessageBoxes.h"
#include "core/RetryPause.h"
#include "platform/Clock.h"
#include "platform/DrivePath.h"
#include "xbase/error.h"

namespace core {
namespace {

constexpr int kSilentAttempts = 11;

// The wait cursor while the silent retries run; put back before any question
// and when the open finally succeeds.
class WaitCursor {
 public:
  ~WaitCursor() { restore(); }
  void show() {
    if (m_shown) return;
    Interaction::current().setBusy(true);
    m_shown = true;
  }
  void restore() {
    if (!m_shown) return;
    Interaction::current().setBusy(false);
    m_shown = false;
  }

 private:
  bool m_shown = false;
};

}  // namespace

TableComponent::TableComponent(QString databaseName, QString tableName, xbase::TableKind kind)
    : m_databaseName(std::move(databaseName)), m_tableName(std::move(tableName)), m_kind(kind) {
  m_options.kind = kind;
}

QString TableComponent::fileText() const {
  // Example: folder "C:\ZOLTCPT\" and name "ZOLTTP" give "C:\ZOLTCPT\ZOLTTP.DBF" for a CDX table
  // and "C:\ZOLTCPT\ZOLTTP.ADT" for an ADT table; "ZOLTTP.DAT" is used as it is.
  if (m_tableName.contains(u'.')) return m_databaseName + m_tableName;
  return m_databaseName + m_tableName + (m_kind == xbase::TableKind::Adt ? QStringLiteral(".ADT") : QStringLiteral(".DBF"));
}

void TableComponent::open() {
  // Closing first means a reopen never keeps the previous table open alongside the new one.
  close();
  m_table = xbase::Table::open(platform::hostPath(fileText()).toStdString(), m_options);
}

void TableComponent::close() {
  if (!m_table) return;
  // A failed close must still let go of the files.
  std::unique_ptr<xbase::Table> table = std::move(m_table);
  table->close();
}

bool OpenTableWithRetry(TableComponent& table) {
  WaitCursor cursor;
  RetryPause pause;
  int failures = 0;
  for (;;) {
    try {
      table.open();
      return true;
    } catch (const xbase::Error&) {
      cursor.show();
      if (++failures <= kSilentAttempts) {
        platform::Clock::current().pause(pause.next());
        continue;
      }
    }
    // The wait cursor goes off before the box so the administrator answers with a normal pointer.
    cursor.restore();
    const QString question = QStringLiteral("Unable to open Table: ") + table.databaseName() + table.tableName() +
                             (table.kind() == xbase::TableKind::Adt ? QStringLiteral(".ADT.") : QStringLiteral(".CDX.")) +
                             QStringLiteral("\r\nOK to retry?");
    if (core::MessageBoxes::show(core::MessageKind::Error, question, core::MessageButtons::OkCancel) ==
        core::MessageAnswer::Ok) {
      failures = 0;
      pause.restart();
      continue;
    }
    core::MessageBoxes::error(QStringLiteral("Cancelled.  The program will be terminated."));
    return false;
  }
}

void OpenTableOrTerminate(TableComponent& table) {
  if (!OpenTableWithRetry(table)) throw ProgramTerminated();
}

TableComponent OpenTableReadOnly(const QString& folder, const QString& name, xbase::TableKind kind) {
  TableComponent table(folder, name, kind);
  table.options().access = xbase::AccessMode::ReadOnly;
  OpenTableOrTerminate(table);
  return table;
}

}  // namespace core
