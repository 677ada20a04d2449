#pragma once
// Maintenance / Display Resolution: the administrator picks one of six display
// sizes; it is set at once and becomes the size the station restores when it
// closes.

#include <QDialog>
#include <QSize>
#include <optional>

class QButtonGroup;

namespace core {

struct SessionState;

// The six sizes the station offers, index 0 to 5: 640 x 480, 800 x 600,
// 1024 x 768, 1152 x 864, 1280 x 960, 1600 x 1024 (also the remote setting
// "Display Resolution Size").
std::optional<QSize> DisplayResolutionSize(int index);
constexpr int kDisplayResolutionCount = 6;

class TDisplayResolutionForm : public QDialog {
  Q_OBJECT

 public:
  // Selects the entry equal to the display's current size (none when no entry is).
  explicit TDisplayResolutionForm(SessionState& state, QWidget* parent = nullptr);

  // The chosen index, -1 when none is chosen.
  int selectedIndex() const;
  void setSelectedIndex(int index);

  // OK: the chosen size becomes OriginalScreenWidth x OriginalScreenHeight and
  // the display is switched to it.
  void accept() override;

 private:
  SessionState& m_state;
  QButtonGroup* m_sizes;
};

}  // namespace core
