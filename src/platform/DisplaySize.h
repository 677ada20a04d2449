#pragma once
// The size of the display, read at start-up and set for the examinee screens
// (640 x 480, 800 x 600 ...) and back at exit. On X11 the xrandr tool does it
// (XrandrDisplaySize.h); elsewhere, and in tests, RecordingDisplaySize
// (RecordingDisplaySize.h) stands in.

#include <QSize>
#include <memory>
#include <stdexcept>

#include <QString>

namespace platform {

class DisplayError : public std::runtime_error {
 public:
  explicit DisplayError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class DisplaySize {
 public:
  virtual ~DisplaySize() = default;
  // Throw DisplayError when the display cannot be read or cannot take the size.
  virtual QSize current() = 0;
  virtual void set(const QSize& size) = 0;

  // The display in force: made by makeDisplaySize() on first use unless a
  // ScopedDisplaySize replaced it.
  static DisplaySize& instance();

 private:
  friend class ScopedDisplaySize;
  static DisplaySize*& currentSlot();
};

// XrandrDisplaySize when DISPLAY is set and xrandr is on the PATH; otherwise a
// RecordingDisplaySize of 800 x 600 (the size Qt's offscreen platform reports),
// so that size changes are accepted and have no effect.
std::unique_ptr<DisplaySize> makeDisplaySize();

// Makes a display current for its lifetime, then puts the previous one back.
class ScopedDisplaySize {
 public:
  explicit ScopedDisplaySize(DisplaySize& display);
  ~ScopedDisplaySize();
  ScopedDisplaySize(const ScopedDisplaySize&) = delete;
  ScopedDisplaySize& operator=(const ScopedDisplaySize&) = delete;

 private:
  DisplaySize* m_previous;
};

}  // namespace platform
