/*
 * Builds the hold message dialog and keeps it up until the administrator chord: Ctrl+Shift with
 * virtual key 49 calls the administrator check against the work folder, and only a passed check
 * accepts.
 */
#include "delivery/OpenErrForm.h"

#include <QKeyEvent>
#include <QLabel>

#include "core/screens/PWForm.h"
#include "widgets/ExamineeKey.h"
#include "widgets/TitlePanel.h"

namespace delivery {
namespace {

constexpr int kHeight = 217;
constexpr int kPanelHeight = 139;
// Virtual key 49 is the top-row '1' key.
constexpr int kVirtualKey1 = 49;

}  // namespace

TOpenErrForm::TOpenErrForm(const QString& workDir, QWidget* parent)
    : TestDialogFrame(QStringLiteral("Message"), kHeight, kPanelHeight, parent), m_workDir(workDir) {
  setObjectName(QStringLiteral("OpenErrForm"));
  titlePanel()->setFrameShape(QFrame::NoFrame);
  QLabel* label = makeLabel("Label1", QStringLiteral("Please contact the test administrator."), messagePanel());
  QFont bold = label->font();
  bold.setPixelSize(11);
  bold.setBold(true);
  label->setFont(bold);
  label->move(62, 56);
  label->adjustSize();
  titlePanel()->setFocus();
}

bool TOpenErrForm::dialogKey(const QKeyEvent& event) {
  const widgets::ExamineeKey key = widgets::ExamineeKey::fromEvent(event);
  if (key.virtualKey == kVirtualKey1 && key.has(Qt::ControlModifier) && key.has(Qt::ShiftModifier) &&
      core::CheckAdministratorCombination(m_workDir, this)) {
    accept();
  }
  // Every key is the screen's: none reaches a control, and none is warned about.
  return true;
}

// Left empty so Escape and close requests cannot dismiss the dialog.
void TOpenErrForm::reject() {}

void ShowOpenErrForm(core::SessionContext& session, QWidget* parent) {
  TOpenErrForm form(session.state.WorkDir, parent);
  form.exec();
}

}  // namespace delivery
