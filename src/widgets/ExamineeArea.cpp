/*
 * Keeps the examinee scale in a file-wide value and sets Qt's global high-DPI factor from it
 * through a private Qt header. It also places the 640 x 480 area, and windows that have an owner,
 * in display coordinates.
 */
#include "widgets/ExamineeArea.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <algorithm>
#include <cmath>

namespace widgets {
namespace {

double g_scale = 1.0;

const QScreen* screenOf(const QWidget* window) {
  const QScreen* screen = window->screen();
  return screen ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

double examineeScaleFor(const QSize& displayPixels) {
  // A 1920 x 1080 display gives min(3.0, 2.25), so 2.25. A 1366 x 768 display gives 1.6, floored
  // to 1.5. Displays smaller than 640 x 480 still give 1.
  const double fit = std::min(static_cast<double>(displayPixels.width()) / kExamineeScreenSize.width(),
                              static_cast<double>(displayPixels.height()) / kExamineeScreenSize.height());
  // Quarter steps keep the lines of the 640 x 480 layout on whole pixels often
  // enough to look even.
  return std::max(1.0, std::floor(fit * 4.0) / 4.0);
}

void applyExamineeScale(double scale) {
  g_scale = scale;
  QHighDpiScaling::setGlobalFactor(scale);
}

double examineeScale() { return g_scale; }

QRect examineeArea(const QScreen* screen) {
  const QRect display = screen ? screen->geometry() : QRect(QPoint(0, 0), kExamineeScreenSize);
  // Unscaled, the area sits at the display's top left; scaled, it is centred on the display.
  if (g_scale == 1.0) return QRect(display.topLeft(), kExamineeScreenSize);
  QRect area(QPoint(0, 0), kExamineeScreenSize);
  area.moveCenter(display.center());
  return area;
}

void centreOnOwner(QWidget* window) {
  const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  // With no parent, the window is centred on its screen, or on the primary screen when it has
  // none.
  const QRect around = owner ? owner->frameGeometry() : screenOf(window)->geometry();
  QRect placed(QPoint(0, 0), window->size());
  placed.moveCenter(around.center());
  window->move(placed.topLeft());
}

}  // namespace widgets
