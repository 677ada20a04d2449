#pragma once
// The printer reports go to, as the host settings choose (QEX_PRINTER): the
// system's default printer, a named printer, or PDF files in a folder (one
// file per printed document, numbered so that nothing is overwritten).

#include <QString>
#include <memory>

class QPrinter;

namespace widgets {

// documentName: what the print queue or the PDF file is named after
// ("Score Report" gives "Score Report 001.pdf", "Score Report 002.pdf" ...).
std::unique_ptr<QPrinter> makeStationPrinter(const QString& documentName);

// The PDF file the printer writes, or empty for a real printer.
QString pdfFileOf(const QPrinter& printer);

}  // namespace widgets
