/*
 * Loads the two practice items from TU02T00 and runs the item tutorial form with them.
 * readPracticeItems opens the table shared and read-only in ExeTestDir, reads its first rows in
 * Primary order and works out how many choices to show. Any failure shows an error, clears
 * SessionGo and throws core::ProgramTerminated, so the form is never shown without both items.
 */
#include "delivery/ItemTutorial.h"

#include <algorithm>

#include "core/BuildSettings.h"
#include "core/MessageBoxes.h"
#include "core/OpenTableWithRetry.h"
#include "delivery/MDTPMsgForm.h"
#include "platform/FileOps.h"
#include "xbase/index_set.h"

namespace delivery {
namespace {

const QString kPracticeTable = QStringLiteral("TU02T00");

// SessionGo is cleared before the throw, so the session stays stopped once the exception is
// caught.
[[noreturn]] void endTheProgram(core::SessionState& state) {
  state.SessionGo = 0;
  throw core::ProgramTerminated();
}

// The first two rows of the practice table, in item order.
ItemTutorialContent readPracticeItems(core::SessionState& state) {
  core::TableComponent table(state.ExeTestDir, kPracticeTable, xbase::TableKind::Adt);
  if (!platform::fileExists(table.fileText())) {
    core::MessageBoxes::error(QStringLiteral("File: ") + kPracticeTable + QStringLiteral(" is not installed"));
    endTheProgram(state);
  }
  table.options().share = xbase::ShareMode::Shared;
  table.options().access = xbase::AccessMode::ReadOnly;
  table.options().password = core::BuildSettings().contentTablePassword().toStdString();
  if (!core::OpenTableWithRetry(table)) endTheProgram(state);

  ItemTutorialContent content;
  table->indexes().setOrder("Primary");
  // first() fails on an empty table, so the loop reports the missing question before reading
  // anything.
  bool more = table->first();
  for (ItemContent& item : content.practiceItems) {
    if (!more) {
      core::MessageBoxes::error(QStringLiteral("Unable to find question"));
      endTheProgram(state);
    }
    // Reads the row the table stands on; next() then advances for the second item.
    item = readItemContent(table.table());
    more = table->next();
  }
  // The choice count is the largest number of non-null responses in either item, held to 4..5. For
  // example, 3 and 4 pictures give 4, 2 and 2 give 4, and 5 gives 5.
  int choices = 0;
  for (const ItemContent& item : content.practiceItems) {
    const auto shown = std::count_if(item.responses.begin(), item.responses.end(),
                                     [](const QImage& picture) { return !picture.isNull(); });
    choices = std::max(choices, static_cast<int>(shown));
  }
  content.choiceCount = std::clamp(choices, 4, kItemResponseCount);
  return content;
}

}  // namespace

void RunItemTutorial(core::SessionContext& session, const ItemTutorialRequest& request, QWidget* parent) {
  core::SessionState& state = session.state;
  ItemTutorialContent content = readPracticeItems(state);
  // A negative kind means the kind is chosen from the test file. An empty title becomes a blank
  // followed by TestLabel.
  content.kind = request.tutorialKind >= 0 ? request.tutorialKind : TutorialKindForTestFile(state.TestFile);
  content.title = request.title.isEmpty() ? QStringLiteral(" ") + state.TestLabel : request.title;
  content.firstPage = request.firstPage;
  TMDTPMsgForm form(content, readItemTutorialOptions(state, request.testingMode), session, {}, parent);
  form.exec();
}

}  // namespace delivery
