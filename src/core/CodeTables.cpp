/*
 * Maps code questions to table layouts, reads a table into code-ordered entries, and serves the
 * three lookup kinds: finding a typed code, ordering entries for a list, and checking a typed code
 * through message boxes. ReadCodeTable reports an absent file through missing, and a table lacking
 * a needed field or failing while read through error. Callers can therefore tell a plain-code
 * question from a damaged table.
 */
#include "core/CodeTables.h"

#include <algorithm>

#include "core/MessageBoxes.h"
#include "core/OpenTableWithRetry.h"
#include "platform/FileOps.h"
#include "xbase/error.h"

namespace core {

// The match is exact and case-sensitive, so "q13" gets nothing. Q4 is the only layout read from
// SetDir.
std::optional<CodeTableLayout> CodeTableFor(const QString& questionId) {
  if (questionId == QLatin1String("Q13"))
    return CodeTableLayout{QStringLiteral("HSCODE"), QStringLiteral("HIGHSCHOOL"), QStringLiteral("High School"), 36, false, 30};
  if (questionId == QLatin1String("Q22"))
    return CodeTableLayout{QStringLiteral("MAJORCOD"), QStringLiteral("MAJOR"), QStringLiteral("Major"), 56, false, 50};
  if (questionId == QLatin1String("Q24"))
    return CodeTableLayout{QStringLiteral("TRANCODE"), QStringLiteral("TRANSFER"), QStringLiteral("Transfer College/University"),
                         46, false, 40};
  if (questionId == QLatin1String("Q4"))
    return CodeTableLayout{QStringLiteral("COLLEGID"), QStringLiteral("COLLEGE"), QStringLiteral("Enroll College/University"), 56,
                         true, 50};
  return std::nullopt;
}

CodeTableRead ReadCodeTable(const QString& folder, const CodeTableLayout& layout) {
  CodeTableRead read;
  TableComponent table(folder, layout.table);
  // Existence is checked first, so an absent table never reaches OpenTableOrTerminate, which can
  // end the program.
  if (!platform::fileExists(table.fileText())) {
    read.missing = true;
    return read;
  }
  const QString file = layout.table + QStringLiteral(".DBF");
  table.options().share = xbase::ShareMode::Shared;
  table.options().access = xbase::AccessMode::ReadOnly;
  OpenTableOrTerminate(table);
  const std::string nameField = layout.nameField.toStdString();
  // CODE is checked before the name field, and only the first missing field is named.
  for (const std::string& field : {std::string("CODE"), nameField})
    if (!table->fieldIndex(field)) {
      read.error = QStringLiteral("The code table ") + file + QStringLiteral(" is damaged: it has no field ") +
                   QString::fromStdString(field) + QLatin1Char('.');
      return read;
    }
  // USE is optional. Deleted records are always skipped, and records with USE false are skipped
  // only when the field exists.
  const bool hasUse = table->fieldIndex("USE").has_value();
  try {
    for (bool more = table->first(); more; more = table->next()) {
      if (table->isDeleted() || (hasUse && !table->getLogical("USE"))) continue;
      read.entries.append({QString::fromLatin1(table->getTrimmed("CODE")), QString::fromLatin1(table->getTrimmed(nameField))});
    }
  } catch (const xbase::Error& error) {
    // Entries read before the failure are dropped, so a caller never gets part of a table.
    read.entries.clear();
    read.error = QStringLiteral("The code table ") + file + QStringLiteral(" is damaged: ") + QString::fromLocal8Bit(error.what());
    return read;
  }
  // The sort is stable, so duplicate codes keep file order and FindCode returns the first of them.
  std::stable_sort(read.entries.begin(), read.entries.end(),
                   [](const CodeEntry& a, const CodeEntry& b) { return a.code < b.code; });
  return read;
}

// 0 and negative methods give PlainCode, 1 and 2 TypedCode, and 3, 4 or 7 List.
LookupKind LookupKindOf(int method) {
  if (method == 1 || method == 2) return LookupKind::TypedCode;
  if (method >= 3) return LookupKind::List;
  return LookupKind::PlainCode;
}

// Only the wanted code is trimmed here; table codes were already trimmed when read. The search is
// linear, and the first match wins.
std::optional<CodeEntry> FindCode(const QList<CodeEntry>& entries, const QString& code) {
  const QString wanted = code.trimmed();
  for (const CodeEntry& entry : entries)
    if (entry.code == wanted) return entry;
  return std::nullopt;
}

// Method 3 keeps the given code order. Every other method sorts by name ignoring case, and the
// stable sort leaves equal names in code order.
QList<CodeEntry> ListOrder(const QList<CodeEntry>& entries, int method) {
  QList<CodeEntry> ordered = entries;
  if (method != 3)
    std::stable_sort(ordered.begin(), ordered.end(), [](const CodeEntry& a, const CodeEntry& b) {
      return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
  return ordered;
}

// Any method other than 1 takes the ask-again path, where only No accepts the unknown code. A
// known code that was not changed is accepted without a question. A changed one needs Yes on the
// confirmation that shows its name.
bool CheckTypedCode(int method, const QList<CodeEntry>& entries, const QString& code, bool changed) {
  const std::optional<CodeEntry> found = FindCode(entries, code);
  if (!found) {
    if (method == 1) {
      MessageBoxes::warning(QStringLiteral("You entered an invalid code.\r\n\r\nTry again."));
      return false;
    }
    return MessageBoxes::show(MessageKind::Warning, QStringLiteral("You entered an invalid code.\r\n\r\nDo you want to try again?"),
                              MessageButtons::YesNo) == MessageAnswer::No;
  }
  if (!changed) return true;
  return MessageBoxes::confirm(QStringLiteral("You entered the code for: \r\n\r\n") + found->name +
                               QStringLiteral("\r\n\r\n") + QStringLiteral("Is this correct?")) == MessageAnswer::Yes;
}

}  // namespace core
