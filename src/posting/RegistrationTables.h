#pragma once
// Table chores of the registration side of the posting module: making a
// station table from a template, emptying one, and copying the one-record
// tables between StationDir and the examinee's open-session folder. Folders
// are drive texts ending in "\"; tables go through the retrying open.

#include <QDate>
#include <QString>

#include "xbase/value.h"

namespace posting {

// A new empty table folder + file (the file name with its extension) with
// the structure of the template (name without extension) in templateFolder.
void CreateFromTemplate(const QString& templateFolder, const QString& templateName, const QString& folder,
                        const QString& file);

// Opens folder + name exclusively and zaps it.
void EmptyTable(const QString& folder, const QString& name);

// Copies name + ".DBF" (and name + ".FPT" when withMemo and it exists) from one
// folder to the other, replacing what is there. Answers false when the
// data file is missing or a copy fails: checkpoint copies are not reported.
bool CopyTableFiles(const QString& fromFolder, const QString& toFolder, const QString& name, bool withMemo = false);

}  // namespace posting
