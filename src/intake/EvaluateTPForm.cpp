/*
 * Shows the given lines read-only in a fixed 400 by 300 dialog that stays on top, with one OK
 * button that accepts it; the lines are joined with newlines into a plain-text memo above the
 * centred button.
 */
#include "intake/EvaluateTPForm.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/ForegroundClaim.h"

namespace intake {

TEvaluateTPForm::TEvaluateTPForm(const QStringList& lines, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("EvaluateTPForm"));
  setWindowTitle(QStringLiteral("Testing Options and Branching Profile Information"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  setFixedSize(400, 300);
  new widgets::ForegroundClaim(this);

  auto* memo = new QPlainTextEdit(this);
  memo->setObjectName(QStringLiteral("Memo1"));
  memo->setReadOnly(true);
  // Each entry of lines becomes one line of the memo; an empty list leaves the memo empty.
  memo->setPlainText(lines.join(QLatin1Char('\n')));
  auto* close = new QPushButton(QStringLiteral("&OK"), this);
  close->setObjectName(QStringLiteral("btnOK"));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(memo);
  layout->addWidget(close, 0, Qt::AlignHCenter);
}

}  // namespace intake
