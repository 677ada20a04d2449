#pragma once
// Where the examinee's 640 x 480 screens stand: at the top left of the
// display, or, when the station draws them larger to fill a bigger display,
// in its middle. The scale is Qt's own device-pixel scale, so texts, lines and
// shapes are drawn at the display's full resolution, not magnified.

#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace widgets {

inline constexpr QSize kExamineeScreenSize(640, 480);

// The largest scale, in quarter steps, at which a 640 x 480 screen fits the
// display; 1 for a display no larger than that.
double examineeScaleFor(const QSize& displayPixels);

// Draws every window of the station at the scale from now on.
// REQUIRES: no window of the station has been shown yet.
void applyExamineeScale(double scale);
double examineeScale();

// The rectangle, in the display's own coordinates, of a 640 x 480 examinee
// screen: the top left, or the middle while the screens are scaled.
QRect examineeArea(const QScreen* screen);

// Centres the window on the window of its parent, or on the display when it
// has none. REQUIRES: the window has its final size.
void centreOnOwner(QWidget* window);

}  // namespace widgets
