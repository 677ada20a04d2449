/*
 * Writes a prompt table in one pass. It creates the table with the shared field layout, then
 * appends, fills and posts one record per row in the order given. Only after all rows are posted
 * does it add the Page and Number index tags and close the table.
 */
#include "delivery/EssayPromptTable.h"

#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/table.h"

namespace delivery {

void writeEssayPrompts(const QString& hostPath, const std::vector<EssayPromptRow>& rows) {
  auto table = xbase::Table::create(hostPath.toStdString(), xbase::parseFieldList(kEssayPromptFieldList));
  for (const EssayPromptRow& row : rows) {
    table->append();
    table->setInteger("Page", row.page);
    table->setInteger("Number", row.number);
    table->setMemo("Prompt", row.text.toStdString());
    table->post();
  }
  table->indexes().createTag("Page", "Page");
  table->indexes().createTag("Number", "Number");
  table->close();
}

}  // namespace delivery
