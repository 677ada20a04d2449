#pragma once
// A page description drawn: on any painter (the printer, a PDF file, an
// image for the screen preview).

#include <QImage>
#include <QString>

#include "reports/PageDocument.h"

class QPainter;

namespace reports {

// The painter's origin is the page's top-left corner; its device has that
// many dots per inch.
void PaintPage(const Page& page, QPainter& painter, double dotsPerInch);

// One page on white, for the screen.
QImage RenderPage(const PageDocument& document, int pageIndex, double dotsPerInch);

// Every page on the station printer, under the document's title. Answers the
// PDF file written, or empty for a real printer.
QString PrintDocument(const PageDocument& document);

}  // namespace reports
