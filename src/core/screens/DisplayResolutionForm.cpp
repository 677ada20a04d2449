/*
 * Lets the administrator pick one of a fixed list of display sizes and preselects the one matching
 * the current display. On OK the choice is recorded in the session state and the platform is asked
 * to switch to it. DisplayResolutionSize is the one table linking a radio button's id to its size.
 */
#include "core/screens/DisplayResolutionForm.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/MessageBoxes.h"
#include "core/SessionState.h"
#include "platform/DisplaySize.h"
#include "widgets/OkCancelButtons.h"

namespace core {

// Maps an index to a size. Any index outside 0 to kDisplayResolutionCount - 1 gives nullopt,
// including the -1 an unchecked group reports.
std::optional<QSize> DisplayResolutionSize(int index) {
  static const QSize sizes[kDisplayResolutionCount] = {{640, 480},  {800, 600},  {1024, 768},
                                                       {1152, 864}, {1280, 960}, {1600, 1024}};
  if (index < 0 || index >= kDisplayResolutionCount) return std::nullopt;
  return sizes[index];
}

TDisplayResolutionForm::TDisplayResolutionForm(SessionState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_sizes(new QButtonGroup(this)) {
  setObjectName(QStringLiteral("DisplayResolutionForm"));
  setWindowTitle(QStringLiteral("Display Resolution"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* group = new QGroupBox(QStringLiteral("Display Resolution"), this);
  group->setObjectName(QStringLiteral("rgDisplayResolution"));
  auto* groupLayout = new QVBoxLayout(group);
  // Button id i is the table index, so checkedId() maps straight back to a size.
  for (int i = 0; i < kDisplayResolutionCount; ++i) {
    const QSize size = *DisplayResolutionSize(i);
    auto* button = new QRadioButton(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()), group);
    button->setObjectName(QStringLiteral("rbResolution%1").arg(i));
    m_sizes->addButton(button, i);
    groupLayout->addWidget(button);
  }

  QDialogButtonBox* buttons = widgets::makeOkCancelButtons(this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // If the current size matches no entry, or cannot be read, no button is checked.
  try {
    const QSize current = platform::DisplaySize::instance().current();
    for (int i = 0; i < kDisplayResolutionCount; ++i)
      if (*DisplayResolutionSize(i) == current) setSelectedIndex(i);
  } catch (const platform::DisplayError&) {
    // Nothing chosen: the administrator picks a size.
  }
}

int TDisplayResolutionForm::selectedIndex() const { return m_sizes->checkedId(); }

void TDisplayResolutionForm::setSelectedIndex(int index) {
  if (QAbstractButton* button = m_sizes->button(index)) button->setChecked(true);
}

// With nothing chosen, OK closes without changing the state or the display. The state is set
// before the switch, so it holds the chosen size even when switching fails; the error is shown and
// the dialog still closes.
void TDisplayResolutionForm::accept() {
  if (const std::optional<QSize> size = DisplayResolutionSize(selectedIndex())) {
    m_state.OriginalScreenWidth = size->width();
    m_state.OriginalScreenHeight = size->height();
    try {
      platform::DisplaySize::instance().set(*size);
    } catch (const platform::DisplayError& e) {
      core::MessageBoxes::error(QString::fromLocal8Bit(e.what()));
    }
  }
  QDialog::accept();
}

}  // namespace core
