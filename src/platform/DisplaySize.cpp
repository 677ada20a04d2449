/*
 * Picks and holds the display-size backend: makeDisplaySize chooses xrandr or a recording backend,
 * currentSlot builds and owns one on first use, and ScopedDisplaySize swaps the pointer for its
 * lifetime.
 */
#include "platform/DisplaySize.h"

#include <QStandardPaths>

#include "platform/RecordingDisplaySize.h"
#include "platform/XrandrDisplaySize.h"

namespace platform {

std::unique_ptr<DisplaySize> makeDisplaySize() {
  if (!qEnvironmentVariableIsEmpty("DISPLAY") &&
      !QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty()) {
    return std::make_unique<XrandrDisplaySize>();
  }
  return std::make_unique<RecordingDisplaySize>(QSize(800, 600));
}

DisplaySize*& DisplaySize::currentSlot() {
  static std::unique_ptr<DisplaySize> made;
  static DisplaySize* current = nullptr;
  // A ScopedDisplaySize made before first use still builds the default here and saves it as the
  // previous display.
  if (!current) {
    made = makeDisplaySize();
    current = made.get();
  }
  return current;
}

DisplaySize& DisplaySize::instance() { return *currentSlot(); }

ScopedDisplaySize::ScopedDisplaySize(DisplaySize& display) : m_previous(DisplaySize::currentSlot()) {
  DisplaySize::currentSlot() = &display;
}

ScopedDisplaySize::~ScopedDisplaySize() { DisplaySize::currentSlot() = m_previous; }

}  // namespace platform
