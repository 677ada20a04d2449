/*
 * Shows two centred bold lines and locks the station. Every key goes to administratorKey, which
 * swallows it; only the Ctrl+Shift key matching kVirtualKey1 opens the combination dialog, and a
 * matching combination accepts the screen.
 */
#include "intake/DuplForm.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/ZoltTaSettings.h"
#include "core/screens/ExamineeConduct.h"
#include "core/screens/PWForm.h"

namespace intake {
namespace {

// Compared with the key's virtualKey, together with the Ctrl and Shift modifiers.
constexpr int kVirtualKey1 = 49;

QLabel* line(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPointSize(14);
  font.setBold(true);
  label->setFont(font);
  return label;
}

}  // namespace

// An entry that is empty or only blanks never matches, whatever combination is configured.
bool IsInterruptCombination(const QString& entry, const QString& workDir) {
  const QString trimmed = entry.trimmed();
  return !trimmed.isEmpty() && trimmed == core::ZoltTaSettings::in(workDir).administratorCombination().trimmed();
}

TDuplForm::TDuplForm(DuplicateKind kind, const QString& firstLine, core::SessionContext& session, QWidget* parent)
    : ExamineeScreen(core::examineeConduct(session.state,
                                           [this](const widgets::ExamineeKey& key) { return administratorKey(key); }),
                     parent),
      m_kind(kind),
      m_workDir(session.state.WorkDir) {
  setObjectName(QStringLiteral("DuplForm"));
  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  layout->addWidget(
      line("Label1", firstLine.isEmpty() ? QStringLiteral("Possible duplicate records.") : firstLine, this));
  layout->addWidget(line("Label2", QStringLiteral("Please contact test administrator."), this));
  layout->addStretch();
}

bool TDuplForm::administratorKey(const widgets::ExamineeKey& key) {
  if (key.virtualKey == kVirtualKey1 && key.has(Qt::ControlModifier) && key.has(Qt::ShiftModifier)) {
    core::TPWForm combination(this);
    // A cancelled dialog or a wrong combination leaves the screen open and locked.
    if (combination.exec() == QDialog::Accepted && IsInterruptCombination(combination.combination(), m_workDir)) {
      accept();
    }
  }
  // The station stays locked: no other key reaches the screen.
  return true;
}

}  // namespace intake
