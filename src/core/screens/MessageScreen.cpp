/*
 * Looks up a page in the college's message table and shows it in a modal message form; fixed-text
 * pages skip the lookup entirely.
 */
#include "core/screens/MessageScreen.h"

#include "core/OpenTableWithRetry.h"
#include "core/screens/KeyGuard.h"
#include "platform/FileOps.h"

namespace core {

std::optional<QByteArray> FindMessagePage(const QString& setDir, int number, bool after) {
  TableComponent table(setDir, QStringLiteral("ZOLTMsg"), xbase::TableKind::Adt);
  // A missing table is not an error: the page is simply not shown.
  if (!platform::fileExists(table.fileText())) return std::nullopt;
  table.options().access = xbase::AccessMode::ReadOnly;
  OpenTableOrTerminate(table);
  for (bool more = table->first(); more; more = table->next()) {
    if (table->getInteger("Number") != number) continue;
    // Only the first record with the number is used; if that page is switched off, later records
    // with the same number are not tried.
    if (!table->getLogical(after ? "AfterUse" : "BeforeUse")) return std::nullopt;
    const std::string memo = table->getMemo(after ? "AfterMsg" : "BeforeMsg");
    return QByteArray(memo.data(), static_cast<qsizetype>(memo.size()));
  }
  return std::nullopt;
}

bool ShowMessageScreen(MessagePage page, SessionContext& context, QWidget* parent) {
  if (page.kind == MessageScreenKind::TablePage) {
    std::optional<QByteArray> text = FindMessagePage(context.state.SetDir, page.number, page.after);
    // When the table offers nothing to show, no screen appears and the answer is false.
    if (!text) return false;
    page.richText = std::move(*text);
  }
  TMessageForm form(page, context.state, makeKeyGuard(context), parent);
  form.exec();
  return true;
}

}  // namespace core
