/*
 * Builds the retest-check screen on DuplicateScreen. It shows lines naming the login and counting
 * the found records and the searched periods, then the records list, then a Details button that
 * opens TEvaluateTPForm modally over this dialog with the given lines.
 */
#include "intake/DuplTestForm.h"

#include <QPushButton>

#include "intake/DuplicateSearches.h"
#include "intake/EvaluateTPForm.h"

namespace intake {

TDuplTestForm::TDuplTestForm(const core::SessionState& state, const QStringList& rows, int periodCount,
                             const QStringList& details, QWidget* parent)
    : DuplicateScreen("DuplTestForm", QStringLiteral("Retest Check"), parent) {
  addLine("lblLoggedIn", QStringLiteral("The student logged-in as:"));
  addLine("lblName", LoginName(state));
  addLine("lblID", DashedExamineeId(state));
  addLine("lblTestDate", state.TestDate.toString(QStringLiteral("MM/dd/yyyy")));
  addLine("lblFound", QStringLiteral("The following test/score records (") + QString::number(rows.size()) +
                          QStringLiteral(" records) were found for this student"));
  addLine("lblSearched", QStringLiteral("in the testing period(s) searched (") + QString::number(periodCount) +
                             QStringLiteral(" testing period(s))"));
  // The stops 90, 240 and 290 give the first three columns widths of 90, 150 and 50, and the score
  // column takes the rest.
  addList("lbTests", QStringLiteral("Test Date\tTest Taken\tCode\tScore"), {90, 240, 290}, rows);

  QPushButton* detailsButton = makeButton("btnDetails", QStringLiteral("&Details"));
  // The lambda captures details by value, so the lines outlive the constructor's argument.
  connect(detailsButton, &QPushButton::clicked, this, [this, details] { TEvaluateTPForm(details, this).exec(); });
  addButtons({detailsButton});
  okButton()->setDefault(true);
}

}  // namespace intake
