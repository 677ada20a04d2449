/*
 * Opens one folder table read-only and sorts the outcome into Missing, Damaged or Open instead of
 * letting an error end the program.
 */
#include "maintenance/FolderTable.h"

#include "platform/FileError.h"
#include "platform/FileOps.h"
#include "xbase/error.h"

namespace maintenance {

FolderTable OpenFolderTable(const QString& folder, const QString& name) {
  FolderTable result;
  if (!platform::fileExists(folder + name + QStringLiteral(".DBF"))) return result;
  core::TableComponent table(folder, name);
  table.options().access = xbase::AccessMode::ReadOnly;
  try {
    table.open();
  } catch (const xbase::Error& e) {
    // Only a lock goes on to the shared open-with-retry path; every other table error, and any
    // file error, is answered as Damaged.
    if (e.kind() != xbase::ErrorKind::Locked) {
      result.state = FolderTableState::Damaged;
      return result;
    }
    core::OpenTableOrTerminate(table);
  } catch (const platform::FileError&) {
    result.state = FolderTableState::Damaged;
    return result;
  }
  result.state = FolderTableState::Open;
  // The table is moved into the result only after a successful open.
  result.table.emplace(std::move(table));
  return result;
}

}  // namespace maintenance
