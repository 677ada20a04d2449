#pragma once
// Rich text on a page: HTML laid out in a column of a given width, measured
// and drawn at any resolution so that its height on paper does not depend on
// the device.

#include <QRectF>
#include <QString>

class QPainter;

namespace reports {

// Height in inches of the HTML laid out in a column that many inches wide;
// 0 for text with nothing to show.
double RichTextHeight(const QString& html, double width);

// Draws the HTML in the box (inches) on a painter whose device has that many
// dots per inch.
void PaintRichText(QPainter& painter, const QString& html, const QRectF& box, double dotsPerInch);

// The HTML of rich text as a college's setup table stores it (RTF, or plain text).
QString HtmlOfRichText(const QByteArray& stored);

}  // namespace reports
