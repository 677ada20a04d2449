#pragma once
// A table of an open-session folder or a day log, opened for reading where a
// damaged file must not end the program: a table held by another station goes
// through the usual open-with-retry question, a missing or damaged one is
// answered as such for the caller to report and go on.

#include <QString>
#include <optional>

#include "core/OpenTableWithRetry.h"

namespace maintenance {

enum class FolderTableState { Missing, Damaged, Open };

struct FolderTable {
  FolderTableState state = FolderTableState::Missing;
  std::optional<core::TableComponent> table;  // set when Open
};

// folder: a drive text ending in "\"; name without extension.
FolderTable OpenFolderTable(const QString& folder, const QString& name);

}  // namespace maintenance
