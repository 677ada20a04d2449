/*
 * Reads a college letter table into an opening list, a closing list and a full list of lines. It
 * picks the SPECIAL1 variant table when one exists and drops the trailing blank lines from each
 * list.
 */
#include "reports/LetterText.h"

#include "core/OpenTableWithRetry.h"
#include "platform/FileOps.h"
#include "reports/TableText.h"

namespace reports {

QStringList WithoutTrailingEmptyLines(QStringList lines) {
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  return lines;
}

LetterText ReadLetterText(const QString& setupFolder, const QString& baseName, const QString& variant) {
  LetterText letter;
  QString name = baseName;
  // The variant is appended only when it is non-empty, is not "1" and its own .dbf exists;
  // otherwise the base name is used.
  if (!variant.isEmpty() && variant != QLatin1String("1") &&
      platform::fileExists(setupFolder + baseName + variant + QStringLiteral(".dbf")))
    name += variant;
  letter.table = name + QStringLiteral(".dbf");
  core::TableComponent table(setupFolder, letter.table);
  if (!platform::fileExists(table.fileText())) return letter;
  letter.found = true;
  table.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(table);
  for (bool more = table->first(); more; more = table->next()) {
    if (table->isDeleted()) continue;
    const QString line = FieldLine(table.table(), "TEXT");
    letter.all << line;
    (FieldNumber(table.table(), "LINE") < 20 ? letter.opening : letter.closing) << line;
  }
  letter.opening = WithoutTrailingEmptyLines(letter.opening);
  letter.closing = WithoutTrailingEmptyLines(letter.closing);
  letter.all = WithoutTrailingEmptyLines(letter.all);
  return letter;
}

}  // namespace reports
