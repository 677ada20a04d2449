#pragma once
// The X11 display size through the xrandr tool: "xrandr --current" to read it,
// "xrandr -s WxH" to set it. A size that the screen has no mode for is refused
// by xrandr and reported as a DisplayError with xrandr's own words.

#include <QString>
#include <optional>

#include "platform/DisplaySize.h"

namespace platform {

class XrandrDisplaySize final : public DisplaySize {
 public:
  // display: the X display to use (":1"); empty means the one in DISPLAY.
  explicit XrandrDisplaySize(QString display = QString()) : m_display(std::move(display)) {}

  QSize current() override;
  void set(const QSize& size) override;

 private:
  QString runXrandr(const QStringList& arguments) const;

  QString m_display;
};

// The current size from xrandr's "Screen 0: minimum ..., current W x H, ..."
// line; nothing when the output has no such line.
std::optional<QSize> parseXrandrCurrentSize(const QString& output);

}  // namespace platform
