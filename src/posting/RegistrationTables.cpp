/*
 * Table chores built on the retrying open and the platform file calls. They copy a template's
 * structure to a new file, zap a table under an exclusive open, and copy a table's .DBF and
 * optional .FPT between folders.
 */
#include "posting/RegistrationTables.h"

#include "core/OpenTableWithRetry.h"
#include "platform/DrivePath.h"
#include "platform/FileError.h"
#include "platform/FileOps.h"

namespace posting {

void CreateFromTemplate(const QString& templateFolder, const QString& templateName, const QString& folder,
                        const QString& file) {
  // The template opens read-only; its structure is written to the host path of folder + file.
  core::TableComponent source = core::OpenTableReadOnly(templateFolder, templateName);
  source->copyStructureTo(platform::hostPath(folder + file).toStdString());
}

void EmptyTable(const QString& folder, const QString& name) {
  core::TableComponent table(folder, name);
  // The table is opened exclusively before it is zapped.
  table.options().share = xbase::ShareMode::Exclusive;
  core::OpenTableOrTerminate(table);
  table->zap();
}

bool CopyTableFiles(const QString& fromFolder, const QString& toFolder, const QString& name, bool withMemo) {
  const QString data = name + QStringLiteral(".DBF");
  if (!platform::fileExists(fromFolder + data)) return false;
  try {
    // The data file is copied first.
    platform::copyFile(fromFolder + data, toFolder + data);
    const QString memo = name + QStringLiteral(".FPT");
    // A missing memo file is no error. A failing memo copy answers false although the .DBF was
    // already replaced.
    if (withMemo && platform::fileExists(fromFolder + memo)) platform::copyFile(fromFolder + memo, toFolder + memo);
  } catch (const platform::FileError&) {
    return false;
  }
  return true;
}

}  // namespace posting
